"""The embed step completes each section of the picture kit from its own text
(cmake/embed_script.cmake): it hands out every `tw*` name the section declares
at its top level but those it takes from the kit, and writes the section's
edition as a hash of the section as embedded."""
import re
import shutil
import subprocess
from pathlib import Path

import pytest

ROOT = Path(__file__).resolve().parents[2]
CMAKE, ESBUILD = shutil.which("cmake"), shutil.which("esbuild")
pytestmark = pytest.mark.skipif(not (CMAKE and ESBUILD), reason="the embed step needs cmake and esbuild")

HEAD = "(function () {\nvar K = window.__twKit__ ||= {};\nif (K.one === (K.one = 0)) return;\n"
BODY = (
    "var twTaken = K.twTaken, twAlso = K.twAlso;\n"
    "function twFirst(x) {\n    function twInner() { return x; }\n    return twInner() + twTaken(x);\n}\n"
    "var twSecond = (x) => twAlso(x) + 1;\n"
    "var local = 2;\n"
)


def embed(tmp_path, js):
    source, out = tmp_path / "kit.js", tmp_path / "kit_js.inc"
    source.write_text(js)
    run = subprocess.run([CMAKE, f"-DIN={source}", f"-DOUT={out}", "-DNAME=KIT_JS", f"-DESBUILD={ESBUILD}",
                          "-P", str(ROOT / "cmake" / "embed_script.cmake")], capture_output=True, text=True)
    return run, (out.read_text() if run.returncode == 0 else "")


def section(body, name="one"):
    return f"// words before\n/*tw-picture-kit:{name}*/\n{HEAD.replace('one', name)}{body}}})();\n"


def test_a_section_hands_out_what_it_declares_and_carries_a_hash_of_itself(tmp_path):
    run, text = embed(tmp_path, section(BODY))
    assert run.returncode == 0, run.stderr
    handed = re.findall(r"Object\.assign\(\w+,\{([^}]*)\}\)", text)
    assert [re.findall(r"(\w+):", h) for h in handed] == [["twFirst", "twSecond"]]
    edition = re.findall(r'(\w)\.one===\(\1\.one="([0-9a-f]{6})"\)', text)
    assert len(edition) == 1
    # The same section gets the same edition; any change of it another one.
    assert embed(tmp_path, section(BODY))[1] == text
    changed = embed(tmp_path, section(BODY.replace("+ 1", "+ 2")))[1]
    assert re.findall(r'\.one="([0-9a-f]{6})"', changed) != [edition[0][1]]


@pytest.mark.parametrize("js, said", [
    (section("var local = 1;\n"), "declares no `tw*` name"),
    (section(BODY).replace("if (K.one === (K.one = 0)) return;\n", "if (K.one) return;\n"), "does not begin"),
    (section(BODY).replace("(K.one = 0)", "(K.two = 0)"), "does not begin"),
    (section(BODY).replace("})();\n", "});\n"), "does not end"),
], ids=["hands-out-nothing", "no-edition", "edition-of-another-section", "no-close"])
def test_a_section_the_step_cannot_complete_stops_the_build(tmp_path, js, said):
    run, _ = embed(tmp_path, js)
    assert run.returncode != 0 and said in run.stderr
