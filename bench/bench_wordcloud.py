"""Word-cloud page speed: tarnwick against the `wordcloud` package and
matplotlib, in one run, every call as a user makes it (the request text built
by `json.dumps` inside the timed call).

- 200 words with Zipf frequencies on 900 x 500 against
  `WordCloud(width=900, height=500).generate_from_frequencies(...).to_svg()`:
  the basic variant in each of the seven shapes, the image variant with a
  90 x 50 ellipse mask (against `WordCloud(mask=...)` with the same ellipse
  drawn at 900 x 500, one mask cell per 10 x 10 pixels, since the package
  takes the mask as the picture itself), the bubbles and the neuron net
  (goal: 50x), the keyword network with 400 links and the star map (goal:
  100x) and the context layout with 400 links (goal: 30x).
- A label map of 10,000 points in 20 categories against matplotlib `scatter`
  with 20 `annotate` labels saved as SVG, through `_tarn_call` with
  `json.dumps` and through `_tarn_call_fast` with NumPy arrays. Goal: 100x.
- Hostile requests, each to finish within 2 s: 200,000 words basic, 50,000
  words as bubbles, star map and neuron net (Zipf, and all of one frequency;
  the neuron net also with every node on one point), 20,000 linked words in
  the context layout (past its simulation limit) and 2,000 (at it), with the
  candidate limit that bounds the spiral searches.

Timings are the best of a few repeats (the machine is shared; the least
disturbed run counts). Needs wordcloud and matplotlib (the bench extras).
"""
import io
import json
import sys

import numpy as np

try:
    import matplotlib

    matplotlib.use("svg")
    import matplotlib.pyplot as plt
    from wordcloud import WordCloud
except ImportError as missing:  # reported by main()
    MISSING = missing
else:
    MISSING = None

import tarnwick
from _timing import best_of

W, H = 900, 500
SHAPES = ["rect", "circle", "heart", "bird", "glasses", "diamond", "star"]


def zipf_words(n):
    return [f"word{i}" for i in range(n)], [round(10000 / (i + 1), 3) for i in range(n)]


def ellipse_mask(cols, rows):
    """1 inside the ellipse filling a cols x rows grid, row-major."""
    r, c = np.mgrid[0:rows, 0:cols]
    inside = ((c - (cols - 1) / 2) / (cols / 2)) ** 2 + ((r - (rows - 1) / 2) / (rows / 2)) ** 2 <= 1
    return inside.astype(np.int32)


def tarnwick_page(request):
    return lambda: tarnwick._tarn_call("build_wordcloud", json.dumps(request))


def wordcloud_page(words, freqs, mask=None):
    frequencies = dict(zip(words, freqs))
    if mask is None:
        return lambda: WordCloud(width=W, height=H).generate_from_frequencies(frequencies).to_svg()
    # The package draws inside the pixels of value 0 of its mask.
    picture = np.where(np.kron(mask, np.ones((10, 10), dtype=np.int32)) > 0, 0, 255).astype(np.uint8)
    return lambda: WordCloud(mask=picture).generate_from_frequencies(frequencies).to_svg()


def links(n, m, seed=7):
    """m random word links among n words, with weights."""
    rng = np.random.default_rng(seed)
    return {"edges_i": rng.integers(0, n, m).tolist(), "edges_j": rng.integers(0, n, m).tolist(),
            "edges_w": rng.uniform(0.5, 5, m).round(3).tolist()}


def label_points(n=10_000, k=20, seed=4):
    rng = np.random.default_rng(seed)
    centres = rng.uniform(0, 100, size=(k, 2))
    cats = rng.integers(0, k, n)
    xy = centres[cats] + rng.normal(scale=4.0, size=(n, 2))
    return xy[:, 0].tolist(), xy[:, 1].tolist(), cats.tolist(), [f"Topic {i}" for i in range(k)]


def matplotlib_labelmap(x, y, cats, labels):
    x, y, cats = np.asarray(x), np.asarray(y), np.asarray(cats)

    def draw():
        fig, ax = plt.subplots(figsize=(9, 5))
        ax.scatter(x, y, c=cats, s=3, cmap="tab20", alpha=0.55)
        for k, label in enumerate(labels):
            sel = cats == k
            ax.annotate(label, (x[sel].mean(), y[sel].mean()), xytext=(20, 0), textcoords="offset points",
                        arrowprops={"arrowstyle": "-", "lw": 0.6}, fontweight="bold")
        out = io.StringIO()
        fig.savefig(out, format="svg")
        plt.close(fig)
        return out.getvalue()

    return draw


def row(name, tw, ref, goal, page):
    ratio = ref / tw
    verdict = "ok" if ratio >= goal else "below goal"
    print(f"{name:<26} {tw * 1e3:>10.2f} {ref * 1e3:>11.1f} {ratio:>8.1f}x {goal:>5}x {verdict:>11} {len(page):>11,}")


def main():
    if MISSING is not None:
        print(f"bench_wordcloud: needs the bench extras (pip install wordcloud matplotlib): {MISSING}",
              file=sys.stderr)
        return
    words, freqs = zipf_words(200)
    base = {"words": words, "frequencies": freqs, "width": W, "height": H}
    print(f"word clouds, 200 Zipf words on {W} x {H} (best of 5; references best of 2; ms)")
    print(f"{'case':<26} {'tarnwick':>10} {'reference':>11} {'ratio':>9} {'goal':>6} {'':>11} {'page bytes':>11}")
    reference = best_of(wordcloud_page(words, freqs), 2)
    for shape in SHAPES:
        request = {**base, "shape": shape}
        page = tarnwick_page(request)()
        row(f"basic {shape}", best_of(tarnwick_page(request), 5), reference, 50, page)
    mask = ellipse_mask(90, 50)
    request = {**base, "variant": "image", "mask": mask.ravel().tolist(), "mask_width": 90, "mask_height": 50}
    page = tarnwick_page(request)()
    row("image, 90 x 50 mask", best_of(tarnwick_page(request), 5), best_of(wordcloud_page(words, freqs, mask), 2),
        50, page)
    request = {**base, "variant": "bubble"}
    page = tarnwick_page(request)()
    row("bubble", best_of(tarnwick_page(request), 5), reference, 50, page)
    for name, extra, goal in [("network, 400 links", {"variant": "network", **links(200, 400)}, 100),
                              ("cosmos", {"variant": "cosmos"}, 100),
                              ("context, 400 links", {"variant": "context", **links(200, 400)}, 30),
                              ("neuron", {"variant": "neuron"}, 50)]:
        request = {**base, **extra}
        page = tarnwick_page(request)()
        row(name, best_of(tarnwick_page(request), 5), reference, goal, page)

    print()
    x, y, cats, labels = label_points()
    request = {"words": ["map"], "frequencies": [1], "variant": "labelmap", "points_x": x, "points_y": y,
               "category_indices": cats, "cluster_labels": labels}
    page = tarnwick_page(request)()
    arrays = {**request, "points_x": np.asarray(x), "points_y": np.asarray(y),
              "category_indices": np.asarray(cats, dtype=np.int32)}
    mpl = best_of(matplotlib_labelmap(x, y, cats, labels), 2)
    print(f"{'label map, 10,000 points':<26} {'tarnwick':>10} {'matplotlib':>11}")
    row("20 categories, json", best_of(tarnwick_page(request), 5), mpl, 100, page)
    row("20 categories, NumPy", best_of(lambda: tarnwick._tarn_call_fast("wordcloud", **arrays), 5), mpl, 100, page)
    print("(json: the request written by json.dumps inside the timed call, most of it Python writing 20,000"
          " floats; NumPy: _tarn_call_fast with the coordinate arrays)")

    print()
    print(f"{'hostile request':<40} {'seconds':>8} {'words drawn':>12} {'within 2 s':>11}")
    big_words, big_freqs = zipf_words(200_000)
    hostile = [
        ("basic, 200,000 words", {"words": big_words, "frequencies": big_freqs}),
        ("bubble, 50,000 words", {"words": big_words[:50_000], "frequencies": big_freqs[:50_000],
                                  "variant": "bubble"}),
        ("bubble, 50,000 words of one value", {"words": big_words[:50_000], "frequencies": [5] * 50_000,
                                               "variant": "bubble"}),
        ("cosmos, 50,000 words", {"words": big_words[:50_000], "frequencies": big_freqs[:50_000],
                                  "variant": "cosmos"}),
        ("cosmos, 50,000 words of one value", {"words": big_words[:50_000], "frequencies": [5] * 50_000,
                                               "variant": "cosmos"}),
        ("neuron, 50,000 words", {"words": big_words[:50_000], "frequencies": big_freqs[:50_000],
                                  "variant": "neuron"}),
        ("neuron, 50,000 words of one value", {"words": big_words[:50_000], "frequencies": [5] * 50_000,
                                               "variant": "neuron"}),
        # Boxes of negative size never overlap: every word stays on the centre.
        ("neuron, 50,000 words on one point", {"words": big_words[:50_000], "frequencies": big_freqs[:50_000],
                                               "min_font": -40, "max_font": -40, "variant": "neuron"}),
        ("context, 20,000 words, 40,000 links", {"words": big_words[:20_000], "frequencies": big_freqs[:20_000],
                                                 "variant": "context", **links(20_000, 40_000)}),
        ("context, 2,000 words, 4,000 links", {"words": big_words[:2_000], "frequencies": big_freqs[:2_000],
                                               "variant": "context", **links(2_000, 4_000)}),
    ]
    for name, request in hostile:
        page = tarnwick_page(request)()
        seconds = best_of(tarnwick_page(request), 2)
        drawn = page.count("data-idx=")
        print(f"{name:<40} {seconds:>8.3f} {drawn:>12,} {'yes' if seconds <= 2 else 'NO':>11}")


if __name__ == "__main__":
    main()
