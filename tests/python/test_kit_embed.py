"""The embed step (cmake/embed_script.cmake) turns the kit's modules into its
sections and a script's imports into reads of the kit: a module hands out
what it exports and reads what it imports off the kit, its edition a hash of
the section as embedded; a script reads what it imports off the kit as it
starts; each names the modules it imports beside its text (`NAME_KIT`), which
the library sends before it."""
import json
import re
import shutil
import subprocess
from pathlib import Path

import pytest

ROOT = Path(__file__).resolve().parents[2]
CMAKE, ESBUILD, NODE = shutil.which("cmake"), shutil.which("esbuild"), shutil.which("node")
pytestmark = pytest.mark.skipif(not (CMAKE and ESBUILD), reason="the embed step needs cmake and esbuild")

MODULE = (
    "// words before\n"
    'import {twTaken, twAlso} from "./base.js";\n'
    "export function twFirst(x) {\n    function twInner() { return x; }\n    return twInner() + twTaken(x) + twTaken(1);\n}\n"
    "export var twSecond = (x) => twAlso(x) + 1;\n"
    "var twPrivate = 2;\n"
)


def embed(tmp_path, rel, js, **flags):
    source = tmp_path / rel
    source.parent.mkdir(parents=True, exist_ok=True)
    source.write_text(js)
    (tmp_path / "kit").mkdir(exist_ok=True)
    for base in ("kit/base.js", "kit/other.js"):
        if not (tmp_path / base).exists():
            (tmp_path / base).write_text("export var twTaken = (x) => x;\n")
    out = tmp_path / "out_js.inc"
    args = [f"-D{k}={v}" for k, v in flags.items()]
    run = subprocess.run([CMAKE, f"-DIN={source}", f"-DOUT={out}", "-DNAME=ONE_JS", f"-DESBUILD={ESBUILD}", *args,
                          "-P", str(ROOT / "cmake" / "embed_script.cmake")], capture_output=True, text=True)
    return run, (out.read_text() if run.returncode == 0 else "")


def constant(inc, name):
    m = re.search(r"constexpr std::string_view " + name + r' = (?:R"TWJS\((.*?)\)TWJS"|"([^"]*)");', inc, re.S)
    return None if m is None else (m.group(1) if m.group(1) is not None else m.group(2))


def test_a_module_hands_out_what_it_exports_and_carries_a_hash_of_itself(tmp_path):
    run, inc = embed(tmp_path, "kit/one.js", MODULE)
    assert run.returncode == 0, run.stderr
    text = constant(inc, "ONE_JS")
    assert text.startswith("\n/*tw-picture-kit:one*/\n") and "import" not in text and "export" not in text
    handed = re.findall(r"Object\.assign\(\w+,\{([^}]*)\}\)", text)
    assert [re.findall(r"(\w+):", h) for h in handed] == [["twFirst", "twSecond"]]
    assert constant(inc, "ONE_JS_KIT") == "base"
    edition = re.findall(r'(\w)\.one===\(\1\.one="([0-9a-f]{6})"\)', text)
    assert len(edition) == 1
    # The same module gets the same edition; any change of it another one.
    assert embed(tmp_path, "kit/one.js", MODULE)[1] == inc
    changed = constant(embed(tmp_path, "kit/one.js", MODULE.replace("+ 1", "+ 2"))[1], "ONE_JS")
    assert re.findall(r'\.one="([0-9a-f]{6})"', changed) != [edition[0][1]]


@pytest.mark.skipif(not NODE, reason="runs the embedded script in node")
@pytest.mark.parametrize("rel, js, flags", [
    ("take.js", '// A script.\nimport {twTaken, twAlso as also} from "./kit/base.js";\n'
                "(function () {\nvar twOwn = 1;\nout.push(twTaken(2), also(3), also(4), twOwn);\n})();\n", {}),
    ("take.js", 'import {twTaken} from "./kit/base.js";\nimport {twAlso as also} from "./kit/other.js";\n'
                "var twOwn = 1;\nout.push(twTaken(2), also(3), also(4), twOwn);\n", {"BODY": "ON"}),
    ("deep/er/take.js", 'import {twTaken, twAlso as also} from "../../kit/base.js";\n/*tw-mark*/\n'
                        "out.push(twTaken(2), also(3), also(4), 1);\n", {}),
    # A name read where it is called, right after a word (`return`), and a
    # guard that runs the script once, which stays first.
    ("take.js", 'import {twTaken, twAlso as also} from "./kit/base.js";\n(function () {\n'
                "if (window.__twOnce__) return;\nfunction f() { return twTaken(2); }\n"
                "out.push(f(), also(3), also(4), 1);\n})();\n", {}),
], ids=["function-it-opens-with", "body-two-modules", "after-a-mark", "return-and-guard"])
def test_a_script_reads_what_it_imports_off_the_kit_and_names_the_modules(tmp_path, rel, js, flags):
    run, inc = embed(tmp_path, rel, js, **flags)
    assert run.returncode == 0, run.stderr
    text = constant(inc, "ONE_JS")
    assert "import" not in text and "twAlso" in text
    assert constant(inc, "ONE_JS_KIT") in ("base", "base other")
    program = "var out = [], window = {__twKit__: {twTaken: (x) => x * 10, twAlso: (x) => x + 0.5}};\n"
    program += ("(function(){" + text + "})();" if flags.get("BODY") else text) + "\nconsole.log(JSON.stringify(out));"
    ran = subprocess.run([NODE, "-e", program], capture_output=True, text=True)
    assert ran.returncode == 0, ran.stderr
    assert json.loads(ran.stdout) == [20, 3.5, 4.5, 1]
    # A script keeps no name of the kit's at the page's top level.
    if not flags and rel == "take.js":
        assert re.match(r"\n\(function\(\)\{(if\(window\.__twOnce__\)return;)?var ", text)


@pytest.mark.parametrize("rel, js, said", [
    ("take.js", 'import {twA} from "./lib/base.js";\ntwA();\n', "imports only modules of the kit"),
    ("take.js", 'import {twA} from "./kit/gone.js";\ntwA();\n', "which is no file"),
    ("take.js", 'import {helper} from "./kit/base.js";\nhelper();\n', "`tw*` names only"),
    ("take.js", 'import {twA} from "./kit/base.js";\nvar K = 2;\ntwA(K);\n', "other than the kit"),
    ("kit/one.js", "var local = 1;\n", "exports no `tw*` name"),
    ("kit/one.js", "export default function twA() {}\nexport var twB = 1;\n", "exports by"),
    ("kit/one.js", 'import {twA} from "./one.js";\nexport var twB = 1;\n', "imports itself"),
], ids=["not-the-kit", "no-such-module", "not-a-kit-name", "own-k", "exports-nothing", "default-export",
        "imports-itself"])
def test_what_the_embed_step_cannot_read_stops_the_build(tmp_path, rel, js, said):
    run, _ = embed(tmp_path, rel, js)
    assert run.returncode != 0 and said in run.stderr
