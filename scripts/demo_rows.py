"""Demo step: one page per demo row of the named charts (by default every chart
of the demo catalogue but the bar family, which the gallery shows), as the
demo catalogue lists them (`_params_json`), each drawn with its own variant.

Called from the demo script as ``demo_pages(charts)``; yields (file stem,
call name, request) like the gallery rows.
"""
import json

import tarnwick


def demo_pages(charts=None):
    rows = json.loads(tarnwick._params_json())
    if charts is None:
        charts = [chart for chart in rows if chart != "bar"]
    for chart in charts:
        for variant, kwargs in rows.get(chart, {}).items():
            request = eval(f"dict({kwargs})", {"__builtins__": {"dict": dict, "True": True, "False": False}})
            request.setdefault("variant", variant)
            request.setdefault("title", f"{chart.capitalize()} demo: {variant}")
            yield f"{chart}_demo_{variant}", chart, request
