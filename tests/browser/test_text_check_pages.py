"""The text check (scripts/text_check.py) on a folder of one's own: the dark
variant of a page no builder of the gallery writes is built from the page
itself, and a variant that cannot be built is said, not checked."""
import json
import sys
from pathlib import Path

import pytest

import tarnwick
from tarnwick import Chart

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "scripts"))
import text_check  # noqa: E402

pytestmark = pytest.mark.usefixtures("clean_config")

DARK_PAGE = "background:#0f172a"  # what the dark theme lays on a page


@pytest.fixture
def own_folder(tmp_path):
    folder = tmp_path / "mine"
    folder.mkdir()
    chart = Chart(tarnwick._tarn_call_fast("bar", "Crates sold", labels=["apples", "pears", "plums"],
                                           values=[42, 17, 29]))
    (folder / "my_own_crates.html").write_text(chart.html, encoding="utf-8")
    # Saved in another encoding: it cannot be read as a page.
    (folder / "latin1_page.html").write_bytes("<html><body>crème brûlée</body></html>".encode("latin-1"))
    return folder


def test_the_dark_variant_of_a_page_of_ones_own_is_built_from_the_page(own_folder, tmp_path):
    stems = ["latin1_page", "my_own_crates"]
    loads = [(s, b) for s in stems for b in ("built", "theme_dark")]
    themed = tmp_path / "themed"
    themed.mkdir()
    pages, unbuilt = text_check.build_variants(own_folder, stems, loads, themed, gallery=False)
    own = (own_folder / "my_own_crates.html").read_text(encoding="utf-8")
    dark = (pages["theme_dark"] / "my_own_crates.html").read_text(encoding="utf-8")
    assert DARK_PAGE not in own and DARK_PAGE in dark and "Crates sold" in dark
    assert list(unbuilt) == [("latin1_page", "theme_dark")] and "utf-8" in unbuilt[("latin1_page", "theme_dark")]


def test_the_check_runs_over_a_folder_of_ones_own_and_says_what_it_could_not_build(own_folder, tmp_path, capsys):
    report = tmp_path / "texts.json"
    text_check.main(["--pages", str(own_folder), "--backgrounds", "built,theme_dark,void_bg", "--jobs", "1",
                     "--report", str(report)])
    written = json.loads(report.read_text(encoding="utf-8"))
    # Every variant of the page of one's own is checked; the page that cannot
    # be read is a finding as built, and its variants are said, not checked.
    assert written["loads"] == 4
    assert [(n["page"], n["background"]) for n in written["not_built"]] == [("latin1_page", "theme_dark"),
                                                                          ("latin1_page", "void_bg")]
    assert [(f["page"], f["background"], f["check"]) for f in written["findings"]
            if f["page"] == "latin1_page"] == [("latin1_page", "built", "load")]
    assert not any(f["check"] == "load" for f in written["findings"] if f["page"] == "my_own_crates")
    out = capsys.readouterr().out
    assert "latin1_page [theme_dark] not built, not checked:" in out and "2 variants not built" in out
