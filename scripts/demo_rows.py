"""Demo step: one page per demo row of the named charts (by default every chart
of the demo catalogue but the bar family, which the gallery shows), as the
demo catalogue lists them (`_params_json`), each drawn with its own variant,
and the rows below of charts the catalogue leaves out.

Called from the demo script as ``demo_pages(charts)``; yields (file stem,
call name, request) like the gallery rows.
"""
import json

import tarnwick


# Demo requests the catalogue does not hold, in its keyword form: the two world
# maps, and the basic word cloud in one of its mask shapes.
WC_WORDS = ('words=["data","python","chart","cloud","numpy","plot","graph","model","table","query","index",'
            '"frame","vector","token","layout"]')
UNLISTED_ROWS = {
    "bubble_map": {"basic": 'labels=["FR","Germany","BR","jp","AU","ZA","CA","IN"], '
                            'values=[67.8,84.4,216.4,124.5,26.6,62.0,40.1,1429.0], title="Population in millions"'},
    "choropleth": {"basic": 'labels=["US","CA","MX","BR","AR","FR","DE","ES","IT","GB","RU","CN","IN","AU","ZA",'
                            '"EG","NG","JP"], values=[76.4,81.7,75.0,72.8,76.1,82.3,80.6,83.0,82.7,80.7,69.4,78.2,67.7,'
                            '83.1,62.3,70.2,52.7,84.5], title="Life expectancy in years"'},
    "wordcloud": {"shape": WC_WORDS + ', frequencies=[42,38,30,28,25,22,18,15,12,10,9,8,7,6,5], shape="heart"'},
}


def demo_pages(charts=None):
    rows = json.loads(tarnwick._params_json())
    for chart, variants in UNLISTED_ROWS.items():
        rows[chart] = dict(sorted({**rows.get(chart, {}), **variants}.items()))
    # Charts and variants in byte order, as the catalogue lists them.
    rows = dict(sorted(rows.items()))
    if charts is None:
        charts = [chart for chart in rows if chart != "bar"]
    for chart in charts:
        for variant, kwargs in rows.get(chart, {}).items():
            request = eval(f"dict({kwargs})", {"__builtins__": {"dict": dict, "True": True, "False": False}})
            request.setdefault("variant", variant)
            request.setdefault("title", f"{chart.capitalize()} demo: {variant}")
            yield f"{chart}_demo_{variant}", chart, request
