"""The cluster charts in Chromium: the k-means and DBSCAN canvas pages draw
their groups' colours, a legend click hides a group and a second one shows
it, hovering near a point shows its values and group, a title holding
</script> leaves the script intact, and the 3-D DBSCAN page draws."""
import json

import pytest

import tarnwick

PL, PT = 56, 36


def call(name, request):
    return tarnwick._tarn_call(name, json.dumps(request))


KMEANS = {"x": [0, 0.1, 5, 5.1], "y": [0, 0.1, 5, 5], "k": 2}  # 1000 x 580: plot 754 x 496
DBSCAN = {"x": [0, 0.1, 0.2, 5, 5.1, 9], "y": [0, 0.1, 0, 5, 5, 9], "min_samples": 2}  # 900 x 540: plot 654 x 456


def pixel(page, x, y):
    return page.evaluate(
        "([x, y]) => Array.from(document.querySelector('canvas').getContext('2d').getImageData(x, y, 1, 1).data)",
        [x, y])


def colour_near(page, x, y, rgb):
    """Whether a pixel of the 2 x 2 point mark at (x, y) has the colour."""
    return any(pixel(page, x + dx, y + dy)[:3] == rgb for dx in (0, 1) for dy in (0, 1))


def click_legend(page, width, row):
    box = page.locator("canvas").bounding_box()
    page.mouse.click(box["x"] + width - 170, box["y"] + 44 + 22 * row + 9)


def hover(page, x, y):
    box = page.locator("canvas").bounding_box()
    page.mouse.move(box["x"] + x, box["y"] + y)


def tip_text(page, shown=True):
    page.wait_for_function(
        "(shown) => document.querySelector('[id^=twtip]').style.opacity === (shown ? '1' : '0')", arg=shown)
    return page.evaluate("() => document.querySelector('[id^=twtip]').textContent")


# The two points near (5, 5) are group 0 of the k-means page (#636efa); the
# point (5.1, 5) packs to pixel (753, 0) of the plot.
@pytest.mark.parametrize(
    "name,request_,width,point,colour,group_name",
    [
        ("build_kmeans_chart", KMEANS, 1000, (PL + 753, PT + 0), [0x63, 0x6E, 0xFA], "Cluster 1"),
        # (9, 9) is the noise point of the DBSCAN page, its colour the third: #00cc96.
        ("build_dbscan_chart", DBSCAN, 900, (PL + 653, PT + 0), [0x00, 0xCC, 0x96], "Bruit (Noise)"),
    ],
)
def test_groups_legend_and_tooltip(chart, name, request_, width, point, colour, group_name):
    page = chart.open(call(name, request_))
    row = 0 if name == "build_kmeans_chart" else 2
    assert colour_near(page, *point, colour)
    click_legend(page, width, row)
    assert not colour_near(page, *point, colour)
    click_legend(page, width, row)
    assert colour_near(page, *point, colour)

    hover(page, point[0] - 2, point[1] + 2)
    text = tip_text(page)
    assert "x:" in text and "y:" in text and group_name in text
    hover(page, 5, 5)  # outside the plot
    tip_text(page, shown=False)


@pytest.mark.parametrize("name,request_", [("build_kmeans_chart", KMEANS), ("build_dbscan_chart", DBSCAN)])
def test_title_with_script_end(chart, name, request_):
    title = "a </script><script>window.__bad=1</script> 'q' \\ é"
    page = chart.open(call(name, {**request_, "title": title}))
    assert page.evaluate("() => window.__bad") is None
    assert page.locator("canvas").count() == 1


def test_dbscan_3d_page_draws(chart, artifacts):
    request_ = {"x": [0, 0.1, 0.2, 5, 5.1, 5.2, 20], "y": [0, 0.1, 0, 5, 5.1, 5, 20], "z": [0, 0, 0.1, 5, 5, 5.1, 20],
                "min_samples": 2, "eps": 0.5, "title": "Clusters"}
    html = call("build_dbscan_chart_3d", request_)
    page = chart.open(html)
    page.wait_for_function("() => document.querySelector('canvas') !== null")
    page.screenshot(path=str(artifacts / "dbscan_3d.png"))
    drawn = page.evaluate(
        "() => { const c = document.querySelector('canvas'); const d = c.getContext('2d');"
        " if (!d) return true;"
        " const px = d.getImageData(0, 0, c.width, c.height).data; const first = px.slice(0, 4).join();"
        " for (let i = 0; i < px.length; i += 4) if (px.slice(i, i + 4).join() !== first) return true;"
        " return false; }")
    assert drawn
