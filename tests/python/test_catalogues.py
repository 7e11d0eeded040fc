"""The catalogues the Python layer lists: demos, parameter lists, variants,
chart themes, 3D scenes, documentation records and the chart summary."""
import json

import pytest

import tarnwick

CATALOGUE_FUNCTIONS = [
    tarnwick._params_json,
    tarnwick._required_params_json,
    tarnwick._true_required_params_json,
]


def compact(text):
    """No white space outside texts: re-serialising compactly changes nothing."""
    return json.dumps(json.loads(text), ensure_ascii=False, separators=(",", ":")) == text


def sorted_objects(value):
    """Every object of a decoded JSON value has its members in byte order."""
    if isinstance(value, dict):
        keys = [k.encode() for k in value]
        return keys == sorted(keys) and all(sorted_objects(v) for v in value.values())
    if isinstance(value, list):
        return all(sorted_objects(v) for v in value)
    return True


# ---- demos -------------------------------------------------------------------------

def test_demos_lists_chart_names_in_byte_order():
    names = tarnwick._demos()
    assert names == sorted(set(names), key=str.encode)
    assert "bar" in names


# The demo table's charts and their variants, both in byte order: 67 charts,
# 377 rows.
DEMO_VARIANTS = {chart: variants.split() for chart, variants in {
    "arc_diagram": "basic bilateral directed minimal weighted",
    "area": "basic gradient percent ribbon spline stacked step wave",
    "bar": "basic circular circular_grouped distribution diverging grouped grouped_stacked hedgehog horizontal "
           "marimekko multicategory pictogram population_pyramid radial_flow relative spiral stacked",
    "bar_3d": "basic",
    "boxplot": "basic grouped horizontal letter_value notched outliers points strip swarm violin",
    "bubble": "basic burst categorical labeled negative outlined radial_rows split",
    "bubble3d": "basic",
    "bullet": "basic compare dot minimal progress segmented stacked thermo",
    "candlestick": "basic heikin hollow indicators line milestone mountain ohlc outlined range volume",
    "candlestick3d": "basic",
    "chord": "arc basic bipartite directed mono ribbon",
    "circle_pack": "basic bubble flat leaf_focus matrix outlined swarm",
    "circos": "basic",
    "correlogram": "circle circle_legend ellipse heatmap mixed pie_square text",
    "dendrogram": "bloom compact elegant genealogy horizontal radial triangular vertical",
    "dumbbell": "arrow barbell basic delta dotted glow ranked",
    "dumbbell3d": "basic",
    "eventplot": "basic connected density",
    "facet": "basic faceted_histogram faceted_lineplot many_facets multiple_conditional_kde "
             "three_variable_histogram",
    "funnel": "basic chevron compare conversion grouped inverted pyramid rounded stepped",
    "funnel3d": "basic",
    "gantt": "basic milestone progress",
    "gauge": "arc270 basic concentric glow radial segmented sleek sparkline tick",
    "globe": "basic",
    "heatmap": "annotated basic bubble categorical cluster confusion contour correlation density discrete hex_grid "
               "horizon log marginal moods pivot polar radial_cluster temporal unequal",
    "heatmap3d": "basic",
    "hexbin": "basic bloom dotted highlight log_counts marginals mincnt nested neural outlined spaced voronoi "
              "weighted",
    "histogram": "basic cumulative horizontal normalized overlay stacked step",
    "hive": "basic curved directed minimal weighted",
    "icicle": "basic gapped horizontal radial rank",
    "isosurface": "basic",
    "joint": "basic hexbin_kde hexbin_outlined_kde kde_histogram layered_bivariate scatter_bar",
    "kde": "basic contour cumulative fill histogram levels normalized outline rug stack stepped",
    "kde3d": "basic",
    "line": "band basic connected_scatter dashed filled gapped multi sparkline spline stepped",
    "line_3d": "basic",
    "lollipop": "basic circular cleveland conditional_color custom diverging duel office trend",
    "lollipop3d": "basic",
    "mesh3d": "basic",
    "orbita": "basic bubble classic delta glow minimal trail",
    "parallel": "arc basic categorical chronicle density highlight lineage ribbon smooth",
    "parcats": "basic highlight",
    "pie": "basic donut exploded kpi nested nightingale pattern proportional semi subplots waffle",
    "pie3d": "basic",
    "plot_web": "radial scatter",
    "pulse": "dot filled outlined radial wave",
    "radar": "band basic dashed filled lines markers petal polar_bar stacked",
    "radar3d": "basic",
    "ridgeline": "basic heatmap lines mean quartiles rug spaced",
    "ridgeline3d": "basic",
    "sankey": "basic beacon gapped hourglass matrix minimal ribbon sorted",
    "scatter": "basic categorical continuous_hue dual_style facet labeled regression residual rug sized symbols "
               "wide_form",
    "scatter_3d": "basic",
    "scatterternary": "basic bubble labeled",
    "slope": "basic bumps curved diverging highlighted monochrome stepped thick",
    "splom": "basic correlation density regression",
    "stacked_bar3d": "basic",
    "stackplot": "basic normalized radial ribbon streamgraph",
    "streamtube": "basic",
    "sunburst": "basic depth_fade donut gapped mono outlined zoomable",
    "sunburst3d": "basic",
    "treemap": "basic flat gapped heat mono nested outlined trend voronoi",
    "venn": "basic euler exclusive filled minimal",
    "violin": "basic box half horizontal mean points quartile split strip with_box",
    "violin3d": "basic",
    "waterfall": "arrowed basic delta horizontal lollipop stepped trend",
    "wordcloud": "basic bubble context cosmos image labelmap network neuron",
}.items()}

# Demo pairs without a parameter row, and the parameter row without a demo.
NO_PARAMETER_ROW = {
    ("bar", "spiral"), ("facet", "faceted_histogram"), ("facet", "faceted_lineplot"), ("facet", "many_facets"),
    ("facet", "multiple_conditional_kde"), ("facet", "three_variable_histogram"), ("joint", "hexbin_kde"),
    ("joint", "hexbin_outlined_kde"), ("joint", "kde_histogram"), ("joint", "layered_bivariate"),
    ("joint", "scatter_bar"), ("sankey", "sorted"),
}
NO_DEMO = {("wordcloud", "shape")}
# Parameter rows without a truly-required row: whole charts, then single pairs.
NOT_TRULY_REQUIRED_CHARTS = set(
    "bar_3d bubble3d candlestick3d dumbbell3d facet funnel3d globe heatmap3d isosurface joint kde3d line_3d "
    "lollipop3d mesh3d pie3d radar3d ridgeline3d scatter_3d stacked_bar3d streamtube sunburst3d violin3d".split())
NOT_TRULY_REQUIRED_PAIRS = {
    ("bar", "circular"), ("bar", "circular_grouped"), ("boxplot", "notched"), ("boxplot", "outliers"),
    ("boxplot", "points"), *[("gauge", v) for v in DEMO_VARIANTS["gauge"] if v != "sparkline"],
}


def pairs(table):
    return {(chart, variant) for chart, variants in table.items() for variant in variants}


def test_demo_table_charts_and_rows():
    every = json.loads(tarnwick._params_json())
    assert tarnwick._demos() == list(DEMO_VARIANTS) == list(every)
    assert {chart: list(variants) for chart, variants in every.items()} == DEMO_VARIANTS
    assert len(DEMO_VARIANTS) == 67 and len(pairs(DEMO_VARIANTS)) == 377


def test_parameter_tables_charts_and_rows():
    required = json.loads(tarnwick._required_params_json())
    truly = json.loads(tarnwick._true_required_params_json())
    assert list(required) == list(DEMO_VARIANTS)
    assert pairs(required) == pairs(DEMO_VARIANTS) - NO_PARAMETER_ROW | NO_DEMO
    assert pairs(truly) == {(chart, variant) for chart, variant in pairs(required) - NOT_TRULY_REQUIRED_PAIRS
                            if chart not in NOT_TRULY_REQUIRED_CHARTS}
    assert len(pairs(required)) == 366
    assert len(truly) == 45 and len(pairs(truly)) == 331


# Which tables hold a row for the pair: demo, parameter list, truly required.
@pytest.mark.parametrize(
    "chart,variant,rows",
    [
        ("choropleth", "basic", (False, False, False)),
        ("bubble_map", "basic", (False, False, False)),
        ("wordcloud", "shape", (False, True, True)),
        ("wordcloud", "neuron", (True, True, True)),
        ("joint", "basic", (True, True, False)),
        ("joint", "scatter_bar", (True, False, False)),
        ("facet", "many_facets", (True, False, False)),
        ("bar", "spiral", (True, False, False)),
        ("sankey", "sorted", (True, False, False)),
        ("lollipop", "duel", (True, True, True)),
        ("gauge", "glow", (True, True, False)),
        ("gauge", "sparkline", (True, True, True)),
    ],
)
def test_pairs_with_and_without_rows(chart, variant, rows):
    tables = [tarnwick._params_json, tarnwick._required_params_json, tarnwick._true_required_params_json]
    assert tuple(variant in (json.loads(fn()).get(chart) or {}) for fn in tables) == rows


def test_lollipop_parameter_rows():
    names = ["title", "yl", "srt", "hj", "labels", "values", "color_groups", "pal", "w", "h", "color_hex",
             "variant", "grid", "show_values"]
    required = json.loads(tarnwick._required_params_json("lollipop"))
    assert list(required) == list(json.loads(tarnwick._params_json("lollipop")))
    assert all(row == names for row in required.values())
    assert json.loads(tarnwick._true_required_params_json("lollipop", "office")) == ["labels", "values",
                                                                                       "color_groups"]


ARC_DEMO = 'labels=["A","B","C","D","E","F"], edges_i=[0,0,1,2,3,4], edges_j=[1,2,3,4,5,0], edges_w=[3,5,2,4,6,1]'
CHORD_DEMO = 'labels=["A","B","C","D"], matrix=[[0,10,5,8],[10,0,7,3],[5,7,0,12],[8,3,12,0]]'


@pytest.mark.parametrize(
    "chart,variant,kwargs",
    [
        *[("arc_diagram", v, ARC_DEMO) for v in ["basic", "bilateral", "directed", "minimal", "weighted"]],
        *[("chord", v, CHORD_DEMO) for v in ["basic", "ribbon", "arc"]],
        ("chord", "directed", 'labels=["A","B","C","D"], matrix=[[0,15,3,6],[4,0,9,2],[8,5,0,11],[7,3,4,0]]'),
        ("chord", "mono", 'labels=["P","Q","R","S"], matrix=[[0,8,4,6],[8,0,5,2],[4,5,0,9],[6,2,9,0]]'),
    ],
)
def test_network_demo_texts_leave_the_variant_to_the_snippet(chart, variant, kwargs):
    assert json.loads(tarnwick._params_json(chart, variant)) == kwargs
    tail = "\n)\n" if variant == "basic" else f',\n    variant="{variant}"\n)\n'
    assert tarnwick._demo(chart, variant) == f"import tarnwick as tw\n\nc = tw.{chart}(\n" \
        f'    "{variant.capitalize()} demo",\n    {kwargs}' + tail


def test_hive_variants_share_one_demo_text():
    texts = json.loads(tarnwick._params_json("hive"))
    assert list(texts) == ["basic", "curved", "directed", "minimal", "weighted"]
    assert len(set(texts.values())) == 1 and "variant=" not in texts["basic"]


def test_demo_of_bar_without_variant():
    assert tarnwick._demo("bar") == (
        "import tarnwick as tw\n"
        "\n"
        "c = tw.bar(\n"
        '    "Basic demo",\n'
        '    labels=["Alpha","Beta","Gamma","Delta","Epsilon"], values=[24,38,17,42,29]\n'
        ")\n"
    )


@pytest.mark.parametrize(
    "variant,title,tail",
    [
        ("stacked", "Stacked", 'variant="stacked"\n)\n'),
        ("terrain", "Terrain", 'values=[24,38,17,42,29],\n    scene="terrain"\n)\n'),
        ("default", "Default", "values=[24,38,17,42,29]\n)\n"),
        ("hedgehog", "Hedgehog", ',\n    variant="hedgehog"\n)\n'),
    ],
)
def test_demo_snippets(variant, title, tail):
    snippet = tarnwick._demo("bar", variant)
    assert snippet.splitlines()[3] == f'    "{title} demo",'
    assert snippet.endswith(tail)


@pytest.mark.parametrize("chart,variant", [("Bar", None), ("bar", "Stacked"), ("bar", "nothing"), ("nothing", None)])
def test_demo_of_unknown_names_is_none(chart, variant):
    assert tarnwick._demo(chart, variant) is None


def test_demo_snippet_breaks_long_lists():
    snippet = tarnwick._demo(chart="bar", variant="stacked")
    lines = snippet.split("\n")
    assert lines[5].startswith("        ")
    assert len(lines[4]) >= 4 + 111


def test_params_json():
    assert json.loads(tarnwick._params_json("bar", "basic")) == (
        'labels=["Alpha","Beta","Gamma","Delta","Epsilon"], values=[24,38,17,42,29]'
    )
    assert '\\"Alpha\\"' in tarnwick._params_json("bar", "basic")
    assert tarnwick._params_json("nothing") == "null"
    assert tarnwick._params_json("bar", "nothing") == "null"
    every = json.loads(tarnwick._params_json())
    assert set(every) == set(tarnwick._demos())
    assert json.loads(tarnwick._params_json("bar")) == every["bar"]
    assert json.loads(tarnwick._params_json(None, "basic")) == every


def demo_rows():
    return [(c, v, kw) for c, vs in json.loads(tarnwick._params_json()).items() for v, kw in vs.items()]


@pytest.mark.parametrize("chart,variant,kwargs", demo_rows(), ids=lambda x: x if len(x) < 40 else "")
def test_every_demo_row_renders(chart, variant, kwargs):
    request = eval(f"dict({kwargs})")  # the row is Python keyword syntax
    request.setdefault("variant", variant)
    page = tarnwick._tarn_call(chart, json.dumps(request))
    # A flat chart is an SVG picture; a 3D chart a canvas its viewer draws on.
    # (Facet and joint pages hold their cells' pages escaped: test_facet.py
    # and test_splom_joint.py read them.)
    if chart not in ("facet", "joint"):
        assert page.startswith("<") and ("<svg" in page or 'class="c3w"' in page)
        # (The mood matrix writes the levels of its "::" labels apart; the
        # compact dendrogram folds its leaves away, the genealogy demo draws
        # its 792 names without labels, and the 3D stacked bars and 3D bars
        # count their categories by their labels and show none.)
        unlabelled = (chart, variant) in (("dendrogram", "compact"), ("dendrogram", "genealogy")) or \
            chart in ("stacked_bar3d", "bar_3d")
        for label in [] if unlabelled else request.get("labels", []):
            assert all(level in page for level in label.split("::"))
    # The snippet runs as written, up to the module name.
    snippet = tarnwick._demo(chart, variant)
    calls = []
    exec(snippet.replace("import tarnwick as tw", ""), {"tw": type("TW", (), {chart: staticmethod(
        lambda *a, **k: calls.append((a, k)))})})
    (args, keywords), = calls
    assert args == (f"{variant[0].upper()}{variant[1:]} demo",)
    # A facet row's variant is the one of the family drawn in its cells, a
    # joint row's the family of its centre panel.
    assert keywords.get("variant", variant) == variant or variant == "basic" or chart in ("facet", "joint")


# ---- parameter lists ---------------------------------------------------------------

@pytest.mark.parametrize(
    "fn,chart,variant,answer",
    [
        (tarnwick._true_required_params_json, "bar", "circular", ["values", "labels"]),
        (tarnwick._true_required_params_json, "gauge", "glow", []),
        (tarnwick._true_required_params_json, "gauge", None, {"sparkline": ["history"]}),
        (tarnwick._true_required_params_json, "nothing", None, {}),
        (tarnwick._true_required_params_json, "bar", "diverging",
         ["series", "values", "labels", "labels", "error_low", "error_high", "overlay_line"]),
        (tarnwick._required_params_json, "bar", "circular", ["show_text", "grid"]),
        (tarnwick._required_params_json, "bar", "spiral",
         ["values", "labels", "title", "w", "h", "hj", "color_groups", "show_text",
          "xl", "yl", "pal", "color_hex", "grid", "srt", "lp"]),
        (tarnwick._required_params_json, "nothing", "basic", []),
        (tarnwick._required_params_json, "nothing", None, {}),
    ],
)
def test_parameter_lists(fn, chart, variant, answer):
    assert json.loads(fn(chart, variant)) == answer


def test_required_diverging_holds_labels_twice():
    assert json.loads(tarnwick._required_params_json("bar", "diverging")).count("labels") == 2


def test_true_required_is_complete_and_within_required():
    truly = json.loads(tarnwick._true_required_params_json())
    assert len(truly) == 45
    assert sum(len(v) for v in truly.values()) == 331
    every = json.loads(tarnwick._required_params_json())
    for chart, variants in every.items():
        for variant, names in variants.items():
            for name in truly.get(chart, {}).get(variant, []):
                assert name in names, (chart, variant, name)


@pytest.mark.parametrize("fn", CATALOGUE_FUNCTIONS)
def test_whole_catalogues_are_compact_and_sorted(fn):
    text = fn()
    assert compact(text)
    assert sorted_objects(json.loads(text))


@pytest.mark.parametrize("fn", [*CATALOGUE_FUNCTIONS, tarnwick._demo])
@pytest.mark.parametrize("bad", [1, b"bar", ["bar"]])
def test_names_must_be_text(fn, bad):
    with pytest.raises(TypeError, match="argument 'chart'"):
        fn(bad)
    with pytest.raises(TypeError, match="argument 'variant'"):
        fn("bar", bad)


def test_demo_needs_a_chart():
    with pytest.raises(TypeError):
        tarnwick._demo()
    with pytest.raises(TypeError, match="argument 'chart'"):
        tarnwick._demo(None)


# ---- variants, chart themes, scenes -----------------------------------------------

def test_chart_variants():
    text = tarnwick._chart_variants_json()
    assert compact(text)
    catalogue = json.loads(text)
    assert sorted_objects(catalogue)
    assert catalogue["radar3d"] == {
        "default": "default",
        "variants": [{"aliases": ["default", "classic", "categorical"], "key": "default"}],
    }
    assert [v["key"] for v in catalogue["bar_3d"]["variants"]] == ["default", "terrain", "tower", "radial", "podium"]
    bar = catalogue["bar"]
    assert bar["default"] == "basic"
    assert bar["variants"][0] == {"aliases": [], "key": "basic"}
    assert bar["variants"][1] == {"aliases": ["h", "hbar"], "key": "horizontal"}
    assert len(bar["variants"]) == 17
    for name in ["line_3d", "plot_3d_types", "funnel3d", "globe", "sunburst3d"]:
        assert name in catalogue


def test_chart_themes():
    text = tarnwick._chart_themes_json()
    assert text.startswith(
        '{"default":"none","themes":[{"aliases":["default","standard","light"],"key":"none"},'
        '{"aliases":["retro","dark","premium"],"key":"deluxe"},'
    )
    themes = json.loads(text)["themes"]
    assert len(themes) == 10
    assert themes[-1] == {"aliases": ["universe", "nebula", "galaxy", "space"], "key": "cosmic"}
    assert compact(text)


def test_scenes():
    text = tarnwick._scenes3d_json()
    assert compact(text)
    scenes = json.loads(text)
    assert scenes["default"] == "default"
    assert [s["key"] for s in scenes["scenes"]] == ["default", "terrain", "tower", "radial", "podium"]
    for scene in scenes["scenes"]:
        assert list(scene) == ["aliases", "en", "fr", "key"]
    assert "réinterpolées" in text and "\\u" not in text


@pytest.mark.parametrize("fn", [tarnwick._chart_variants_json, tarnwick._chart_themes_json,
                                tarnwick._scenes3d_json, tarnwick._docs_json, tarnwick._demos])
def test_catalogues_without_parameters_take_no_arguments(fn):
    with pytest.raises(TypeError):
        fn(1)


# ---- documentation records ---------------------------------------------------------

def test_docs_json():
    text = tarnwick._docs_json()
    docs = json.loads(text)
    names = [d["name"] for d in docs]
    assert names == sorted(names, key=str.encode)
    for d in docs:
        assert list(d) == ["name", "category", "module", "file", "en", "fr", "params", "aliases"]
        for p in d["params"]:
            assert list(p) == ["name", "ty", "en", "fr"]
    assert (
        '{"name":"themes","category":"theme","module":"","file":"theme/theme.md",'
        '"en":"Returns a list of all available theme names.",'
        '"fr":"Retourne la liste de tous les noms de thèmes disponibles.","params":[],"aliases":[]}'
    ) in text
    assert "label→color" in text
    config = next(d for d in docs if d["name"] == "config")
    assert len(config["params"]) == 31
    assert config["params"][0]["name"] == "font" and config["params"][-1]["name"] == "shadow_color"
    demo = next(d for d in docs if d["name"] == "demo")
    assert [(p["name"], p["ty"]) for p in demo["params"]] == [("chart", "str"), ("variant", "str | None")]
    module_names = {"bind_colors", "clear_color_bindings", "theme", "config", "hw", "docs", "doc", "models"}
    for name in module_names:
        assert names.count(name) == 1
        record = next(d for d in docs if d["name"] == name)
        assert record["module"] == "" and record["aliases"] == []


# What the records document, and how many records each part of the module has:
# the module functions, the chart methods, the live stream, the table, the
# dataset, the data frame and the machine-learning entries. Chart builders are
# described by the variant, demo and parameter catalogues instead.
DOC_GROUPS = [
    ("module functions", lambda d: d["category"] in {"config", "theme", "performance", "telemetry", "utility"}, 28),
    ("chart methods", lambda d: d["category"] == "chart_method" and not d["name"].startswith("LiveStream"), 166),
    ("live stream", lambda d: d["name"].startswith("LiveStream"), 5),
    ("table", lambda d: d["file"] == "canvas/table.md", 23),
    ("dataset", lambda d: d["file"] == "api/dataset.md", 3),
    ("data frame", lambda d: d["file"] == "canvas/dframe.md", 172),
    ("machine learning", lambda d: d["name"].startswith("ml_"), 41),
]


def test_docs_json_documents_no_chart_builder():
    docs = json.loads(tarnwick._docs_json())
    counts = {group: sum(1 for d in docs if belongs(d)) for group, belongs, _ in DOC_GROUPS}
    assert counts == {group: count for group, _, count in DOC_GROUPS}
    assert len(docs) == sum(counts.values()) == 438  # every record in one group
    names = {d["name"] for d in docs}
    assert len(names) == len(docs)
    # Of the function table only the machine-learning entries have records.
    table = set(tarnwick._tarn_list())
    assert names & table == {name for name in table if name.startswith("ml_")}
    assert not any(d["file"] in ("charts/3d.md", "charts/maps.md") for d in docs)


# ---- chart summary -----------------------------------------------------------------

needs_chart = pytest.mark.skipif(not hasattr(tarnwick, "Chart"), reason="the Chart class is not in the module yet")


@needs_chart
@pytest.mark.parametrize(
    "page,counts",
    [
        ("", {"circles": 0, "has_svg": False, "paths": 0, "rects": 0}),
        ("<svg><path/><path/><script>'<circle'</script>", {"circles": 1, "has_svg": True, "paths": 2, "rects": 0}),
        ("é<rect", {"circles": 0, "has_svg": False, "paths": 0, "rects": 1}),
    ],
)
def test_chart_info(page, counts):
    chart = tarnwick.Chart(page)
    held = chart.html  # the constructor may add its settings to the page
    text = tarnwick.chart_info(chart)
    assert list(json.loads(text)) == ["circles", "has_svg", "paths", "rects", "size"]
    assert json.loads(text) == {**counts, "size": len(held.encode())}
    assert chart.html == held  # only read


@needs_chart
def test_chart_info_of_a_bar_chart():
    page = tarnwick._tarn_call("bar", json.dumps({"labels": ["a", "b"], "values": [1, 2]}))
    chart = tarnwick.Chart(page)
    info = json.loads(tarnwick.chart_info(chart=chart))
    assert info["size"] == len(chart.html.encode()) and info["has_svg"] and info["rects"] >= 2


@pytest.mark.parametrize("bad", ["<svg>", None, 1])
def test_chart_info_needs_a_chart(bad):
    with pytest.raises(TypeError, match="argument 'chart'"):
        tarnwick.chart_info(bad)
