"""Files the module reads or writes on the caller's behalf: a PNG path with a
NUL byte is refused like every other save, and an alias file that never ends
is refused before it is read."""
import json
import os

import pytest

import tarnwick
from tarnwick import Chart


@pytest.fixture
def bar_chart():
    return Chart(tarnwick._tarn_call("build_bar", json.dumps({"labels": ["a", "b"], "values": [1, 2]})))


def test_png_path_with_nul_is_refused_like_save(tmp_path, monkeypatch, bar_chart):
    monkeypatch.chdir(tmp_path)
    with pytest.raises(ValueError) as saved:
        bar_chart.save("a\x00b")
    with pytest.raises(ValueError) as exported:
        bar_chart.export_png("a\x00b")
    assert str(exported.value) == str(saved.value) == "path contains a NUL byte"
    assert list(tmp_path.iterdir()) == []


@pytest.fixture
def user_aliases():
    tarnwick._alias_reset()
    yield
    tarnwick._alias_reset()


@pytest.mark.skipif(not os.path.exists("/dev/zero"), reason="no /dev/zero")
def test_endless_alias_file_is_refused_unread(user_aliases):
    tarnwick._alias_add("build_bar", "b")
    before = tarnwick._alias_list_json()
    with pytest.raises(OSError, match=r"^cannot read '/dev/zero': not a regular file \(a character device\)$"):
        tarnwick._alias_load("/dev/zero")
    assert tarnwick._alias_list_json() == before
