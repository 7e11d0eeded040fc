"""Chart pages for the browser tests, built by the library itself."""
import json

import tarnwick


def build(name, request):
    page = tarnwick._tarn_call(name, json.dumps(request))
    assert isinstance(page, str) and page, f"{name} returned no page"
    return page
