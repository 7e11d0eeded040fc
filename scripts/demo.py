"""Renders a small gallery of bar, box, violin and line charts, and the fast
canvas pages for large inputs, into out/*.html and prints their paths.

Run with the package installed (`make demo`), or with PYTHONPATH pointing at a
build directory that holds the tarnwick module.
"""
import json
from pathlib import Path

import tarnwick
from demo_rows import demo_pages

OUT = Path(__file__).resolve().parent.parent / "out"

FRUIT = ["apples", "pears", "plums", "cherries", "figs", "quinces"]
SALES = [42, 17, 29, 55, 8, 23]

# (file name, builder, request)
GALLERY = [
    ("bar_basic", "build_bar", {
        "title": "Fruit sold this week",
        "labels": FRUIT, "values": SALES,
        "x_label": "fruit", "y_label": "crates",
    }),
    ("bar_horizontal", "build_hbar", {
        "title": "Fruit sold this week (horizontal)",
        "labels": FRUIT, "values": SALES, "x_label": "crates",
    }),
    ("bar_sorted", "build_bar", {
        "title": "Best sellers first",
        "labels": FRUIT, "values": SALES, "sort_order": "desc",
        "show_values": True, "gridlines": True,
    }),
    ("bar_palette", "build_bar_chart", {
        "title": "Grouped by season, own palette",
        "labels": FRUIT, "values": SALES,
        "color_groups": ["autumn", "autumn", "summer", "summer", "summer", "autumn"],
        "legend_position": "right",
        "palette": [0xE76F51, 0x2A9D8F],
    }),
    ("bar_annotations", "build_bar", {
        "title": "Target line and a note",
        "labels": FRUIT, "values": SALES, "gridlines": True,
        "annotations": [
            {"kind": "hline", "y": 0.35, "frac": True, "color": "#e11d48", "dash": "4 3"},
            {"kind": "text", "x": 0.62, "y": 0.12, "frac": True, "text": "cherries peak"},
        ],
        "hover_json": json.dumps([{"title": f, "kv": [["crates", str(v)]]} for f, v in zip(FRUIT, SALES)]),
    }),
    ("bar_distribution", "build_bar", {
        "title": "Crates per delivery, by fruit",
        "variant": "distribution",
        "labels": ["apples", "pears", "plums"],
        "series": [[42, 38, 45, 51, 40, 47], [17, 22, 15, 19, 30, 18], [29, 26, 33, 24, 31, 70]],
        "y_label": "crates", "gridlines": True,
    }),
    ("bar_diverging", "build_bar", {
        "title": "Change on last week",
        "variant": "diverging",
        "labels": FRUIT, "values": [6, -4, 3, -9, 1, -2], "sort_order": "desc",
        "error_low": [1, 1, 0.5, 2, 0.5, 1], "error_high": [1.5, 1, 0.5, 2, 1, 1],
    }),
    ("bar_pictogram", "build_bar", {
        "title": "Crates sold, one icon per five",
        "variant": "pictogram",
        "labels": FRUIT, "values": SALES, "units_per_icon": 5,
        "unit_description": "crates", "show_values": True,
    }),
    ("bar_population_pyramid", "build_bar", {
        "title": "Orchard staff by age",
        "variant": "population_pyramid",
        "labels": ["16-24", "25-34", "35-44", "45-54", "55+"],
        "series": [[12, 18, 15, 9, 4], [10, 16, 17, 11, 6]],
        "series_names": ["Pickers", "Packers"],
    }),
    ("bar_deluxe", "build_bar", {
        "title": "Fruit sold this week (deluxe theme)",
        "labels": FRUIT, "values": SALES, "theme": "deluxe",
        "show_values": True, "gridlines": True,
    }),
    ("bar_prism", "build_bar", {
        "title": "Fruit sold this week (prism theme)",
        "labels": FRUIT, "values": SALES, "theme": "prism", "show_values": True,
    }),
    ("bar_hostile_labels", "build_bar", {
        "title": "</script><b>not bold</b>",
        "labels": ["</script><b>", "<img src=x onerror=alert(1)>", "A & B", "\"quoted\" 'single'"],
        "values": [3, 1, 4, 1.5],
        "hover_json": json.dumps([{"title": "</script><script>alert(1)</script>"}]),
        "x_label": "<i>x</i>", "show_values": True,
    }),
]


# The multi-series line chart and the generic plot entry, beside the line
# family's demo rows.
LINE_GALLERY = [
    ("multiline_orders", "build_multiline_chart", {
        "title": "Crates sold per month",
        "x_labels": ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"],
        "series": [[42, 38, 45, 51, 60, 72, 80, 77, 64, 52, 44, 40],
                   [17, 22, 15, 19, 30, 35, 41, 38, 29, 21, 18, 16],
                   [29, 26, 33, 24, 31, 40, 46, 44, 37, 30, 27, 25]],
        "series_names": ["apples", "pears", "plums"], "y_label": "crates", "gridlines": True,
    }),
    ("plot_chart_line", "plot_chart", {
        "title": "Temperature by hour", "x": [0, 3, 6, 9, 12, 15, 18, 21],
        "y": [4.5, 3.9, 5.2, 9.8, 14.1, 15.6, 11.2, 7.4], "x_label": "hour", "y_label": "\u00b0C",
    }),
]


def every_bar_variant():
    """One page per variant of the bar family, as the variant catalogue lists
    them, each drawn from the variant's own demo row."""
    family = json.loads(tarnwick._chart_variants_json())["bar"]
    shown = {stem.removeprefix("bar_") for stem, _, _ in GALLERY}
    rows = {stem.removeprefix("bar_demo_"): request for stem, _, request in demo_pages(["bar"])}
    for entry in family["variants"]:
        key = entry["key"]
        if key in shown:
            continue
        request = {**rows[key], **BAR_VARIANT_EXTRAS.get(key, {}), "title": f"Bar variant: {key}", "variant": key}
        yield f"bar_variant_{key}", "build_bar", request


# What the gallery adds to a demo row to show a variant's options: the names
# and rings of the circular bars, the colour groups of the grouped ones.
BAR_VARIANT_EXTRAS = {
    "circular": {"show_values": True, "gridlines": True},
    "circular_grouped": {"show_values": True, "color_groups": ["Weekday"] * 5 + ["Weekend"] * 2},
    "grouped": {"show_values": True, "legend_position": "right"},
    "stacked": {"legend_position": "right"},
    "relative": {"legend_position": "right"},
    "marimekko": {"show_values": True},
}


# The two builders of series over categories: the flat values hold one run
# of values per series name.
SERIES_BUILDERS = [
    (f"{name}_builder", name, {
        "title": f"{name.replace('_', ' ').capitalize()} builder",
        "labels": ["Q1", "Q2", "Q3", "Q4"], "series_names": ["Product A", "Product B", "Product C"],
        "values": [120, 135, 150, 170, 98, 110, 125, 140, 80, 95, 105, 118],
        "x_label": "quarter", "y_label": "units", "show_values": name == "grouped_bar",
    })
    for name in ("grouped_bar", "stacked_bar")
]


# The deluxe chart theme draws every histogram variant as one gradient histogram.
HISTOGRAM_DELUXE = ("histogram_deluxe", "histogram", {
    "title": "Latency, deluxe theme",
    "theme": "deluxe", "show_counts": True,
    "values": [12.1, 14.3, 15.2, 15.9, 16.4, 17.0, 17.3, 17.8, 18.2, 18.6, 19.0, 19.3, 19.7, 20.1, 20.4,
               20.8, 21.2, 21.5, 21.9, 22.4, 22.8, 23.3, 23.9, 24.6, 25.4, 26.3, 27.5, 29.0, 31.2, 34.8],
})


# The deluxe and prism chart themes draw every bubble variant with renderers of
# their own: glass spheres and glowing plasma.
BUBBLE_COUNTRIES = {
    "x": [2.1, 2.2, 12.6, 30.1, 51.4, 93.3, 4.9, 18.7, 7.8, 65.0],
    "y": [53.9, 61.4, 78.2, 83.3, 80.6, 83.8, 67.6, 76.5, 75.8, 77.2],
    "sizes": [218, 54, 1412, 48, 84, 8.8, 276, 37, 215, 333],
    "labels": ["Nigeria", "Kenya", "China", "Spain", "Germany", "Switzerland", "Indonesia", "Poland", "Brazil",
               "United States"],
    "x_label": "GDP per head, k$", "y_label": "Life expectancy, years", "gridlines": True,
}
BUBBLE_THEMES = [
    ("bubble_deluxe", "bubble", {**BUBBLE_COUNTRIES, "title": "Countries, deluxe theme", "theme": "deluxe"}),
    ("bubble_plasma", "bubble", {**BUBBLE_COUNTRIES, "title": "Countries, prism theme", "theme": "prism"}),
]


# The deluxe chart theme draws every parallel-coordinates variant as one dark
# page of glowing lines.
PARALLEL_DELUXE = ("parallel_deluxe", "build_parallel", {
    "title": "Cars, deluxe theme", "theme": "deluxe",
    "axes": ["Speed", "Power", "Range", "Cost"], "series": [[80, 65, 70, 40], [60, 80, 55, 60], [40, 70, 90, 75]],
    "series_names": ["A", "B", "C"],
})


def scene_pages():
    """One 3D scatter page per 3D scene: a wavy surface of points resampled by the scene."""
    import math
    xs, ys, zs = [], [], []
    for i in range(15):
        for j in range(15):
            xs.append(i)
            ys.append(j)
            zs.append(round(math.sin(i / 3) * math.cos(j / 4) * 10 + 12, 2))
    for entry in json.loads(tarnwick._scenes3d_json())["scenes"]:
        key = entry["key"]
        yield f"scatter_3d_scene_{key}", "build_scatter3d_chart", {
            "title": f"3D scene: {key}", "scene": key, "x": xs, "y": ys, "z": zs,
            "color_values": [i // 75 for i in range(len(xs))], "color_labels": ["low rows", "middle rows", "high rows"],
            "x_label": "column", "y_label": "row", "background": "#0e1117",
        }


def shape_pages():
    """A cone field (a swirl around the z axis rising with height), a height
    grid as a surface and as a wireframe, and a voxel staircase, all on the
    mesh page."""
    import math
    cones = {"x": [], "y": [], "z": [], "u": [], "v": [], "w": []}
    for i in range(5):
        for j in range(5):
            for k in range(3):
                x, y, z = i - 2, j - 2, k
                cones["x"].append(x)
                cones["y"].append(y)
                cones["z"].append(z)
                cones["u"].append(round(-y * 0.3, 3))
                cones["v"].append(round(x * 0.3, 3))
                cones["w"].append(round(0.2 + 0.1 * k, 3))
    yield "cone_field", "build_cone_chart", {"title": "Swirl around the z axis", **cones, "cone_size": 0.9,
                                             "x_label": "x", "y_label": "y"}
    cubes = {"x": [], "y": [], "z": []}
    for i in range(6):
        for j in range(6):
            for k in range(max(1, 6 - i - j // 2)):
                cubes["x"].append(i)
                cubes["y"].append(j)
                cubes["z"].append(k)
    hills = [[round(math.sin(i / 4) * math.cos(j / 5) * 3 + math.exp(-((i - 12) ** 2 + (j - 12) ** 2) / 30) * 4, 3)
              for j in range(30)] for i in range(30)]
    yield "surface_hills", "build_surface3d_chart", {"title": "Hills and a peak", "matrix": hills,
                                                     "x_label": "column", "y_label": "row", "z_label": "height"}
    yield "wireframe_hills", "build_wireframe3d_chart", {"title": "Hills and a peak, wireframe", "matrix": hills,
                                                         "x_label": "column", "y_label": "row", "z_label": "height"}
    yield "voxels_staircase", "build_voxels_chart", {"title": "Voxel staircase", **cubes, "voxel_size": 0.9,
                                                     "z_label": "level"}


def request_pages():
    """(file name, builder, request) of every gallery page drawn straight from
    one request."""
    return [*GALLERY, *every_bar_variant(), *SERIES_BUILDERS, *demo_pages(), HISTOGRAM_DELUXE,
            *BUBBLE_THEMES, PARALLEL_DELUXE, *LINE_GALLERY, *scene_pages(), *shape_pages()]


def save_gallery(out, served=True):
    """Writes every gallery page into `out` and gives their paths: the pages
    of one request each, then those made through the chart object, the data
    classes, the chart methods, dashboards, canvas pages, clusters, the C
    interface and the web app (`served=False` leaves out the one page that
    needs a running server)."""
    out.mkdir(parents=True, exist_ok=True)
    paths = []
    for stem, builder, request in request_pages():
        page = tarnwick._tarn_call(builder, json.dumps(request))
        path = out / f"{stem}.html"
        path.write_text(page, encoding="utf-8")
        paths.append(path)
    # One chart object saved the three ways a user keeps a chart.
    import demo_chart
    demo_chart.save_examples(out)
    # A bar chart from a CSV file through the Table class.
    import demo_table
    paths.append(demo_table.save_examples(out))
    # A line chart from a long CSV file through TarnDFrame.to_chart_data, a
    # bar chart of a group-by mean and a resampled series beside its rolling mean.
    import demo_dframe
    paths += [demo_dframe.save_examples(out), demo_dframe.save_group_means(out), demo_dframe.save_resampled(out)]
    # One chart restyled by a chain of chart methods; a chart to sketch on and
    # rank bars of, and charts ranked against each other; the fast canvas
    # pages for large inputs; the cluster charts (a million points by k-means,
    # DBSCAN in 2-D and 3-D); pages made through the C interface.
    import demo_canvas
    import demo_c_export
    import demo_clusters
    import demo_dashboard
    import demo_methods
    for save in (demo_methods.save_examples, demo_methods.save_interaction, demo_methods.save_interaction_examples,
                 demo_methods.save_tool_examples, demo_dashboard.save_examples, demo_canvas.save_examples,
                 demo_clusters.save_examples, demo_c_export.save_examples):
        paths += save(out)
    # A live stream's snapshot and the page of a served web app.
    import demo_webapp
    paths += demo_webapp.save_examples(out) if served else [demo_webapp.live_stream_snapshot(out)]
    return paths


def main():
    for path in save_gallery(OUT):
        print(path)


if __name__ == "__main__":
    main()
