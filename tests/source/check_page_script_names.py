"""Checks the names the page scripts share through the picture kit, whose
sections are the modules of the kit's folders (src/**/scripts/kit/NAME.js:
the plot box and the ink beside the page shell's scripts, the rest beside
the layout methods'): every `tw*` function a page script or a module calls
is defined by it or imported (`import {twX} from "./kit/NAME.js"`), every
name imported is one the module named exports (`export function twX`,
`export var twX =`), no two modules export one name, and a name read off the
kit by hand (`window.__twKit__.twX`, in a script the kit does not build or one
the library writes in C++) is one some module exports. A name missing would throw on the page, where
nothing shows it until a person sees the chart left as drawn.

An overlay's steps (a script a file including apply/overlay_kit.h embeds and
does not send with sections of its own, `kit_of_imports(NAME_KIT)`) reach the
page with the overlay kit's element, which brings the sections the overlay
kit imports and those these import: a module the steps import beyond them
would be missing wherever no other script of the page sent it.

Which sections a script sends, and in what order a page runs them, the build
works out from the imports (cmake/embed_script.cmake writes what each script
imports, services/plot/apply/kit_sections.h orders them); it stops on a
module that is no file and on modules importing each other in a circle.
"""
import posixpath
import re
from pathlib import Path

from source_check import planted_faults_found, run

CALL = re.compile(r"(?<![\w.$])(tw[A-Z]\w*)\s*\(")
DEFINED = re.compile(r"\bfunction\s+(tw[A-Z]\w*)\s*\(|\b(tw[A-Z]\w*)\s*=\s*(?:function\b|\()")
IMPORT = re.compile(r"^[ \t]*import[ \t\n]*\{([^}]*)\}[ \t\n]*from[ \t\n]*[\"']([^\"'\n]*)[\"']", re.M)
EXPORT = re.compile(r"^export\s+(?:function|var|let|const)\s+(tw[A-Z]\w*)\b", re.M)
NAMED = re.compile(r"\b__twKit__\.(tw[A-Z]\w*)\b")


def code_of(text):
    """The text without its comments and string literals, whose words are no calls."""
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    text = re.sub(r"'(?:\\.|[^'\\\n])*'|\"(?:\\.|[^\"\\\n])*\"", "''", text)
    return re.sub(r"//[^\n]*", " ", text)


def imports_of(text):
    """(name taken, local name, module path) for each name a script imports."""
    out = []
    for names, path in IMPORT.findall(text):
        for spec in names.split(","):
            parts = spec.split()
            if parts:
                out.append((parts[0], parts[-1], path))
    return out


def check(src):
    faults = []
    scripts = sorted(p for p in src.rglob("*.js") if p.is_file())
    modules = {p.relative_to(src).as_posix(): p for p in scripts if p.parent.name == "kit"}
    if not modules:
        return ["src: no module of the picture kit (a file of a folder scripts/kit)"]
    exported, owner = {}, {}
    for rel, path in modules.items():
        names = EXPORT.findall(path.read_text(encoding="utf-8"))
        if not names:
            faults.append(f"src/{rel}: exports no tw* name")
        exported[rel] = set(names)
        for name in names:
            if name in owner:
                faults.append(f"src/{rel}: exports {name}, which src/{owner[name]} exports as well")
            owner.setdefault(name, rel)
    for path in scripts:
        rel = path.relative_to(src).as_posix()
        text = path.read_text(encoding="utf-8")
        code = code_of(text)
        taken = set()
        for name, local, module in imports_of(text):
            target = posixpath.normpath(posixpath.join(posixpath.dirname(rel), module))
            if target not in modules:
                faults.append(f"src/{rel}: imports {name} from {module}, which is no module of the kit")
            elif name not in exported[target]:
                faults.append(f"src/{rel}: imports {name} from {module}, which does not export it")
            taken.add(local)
        own = {a or b for a, b in DEFINED.findall(code)}
        for name in sorted(set(CALL.findall(code)) - own - taken):
            faults.append(f"src/{rel}: calls {name}, which it neither defines nor imports")
        for name in sorted(set(NAMED.findall(code)) - set(owner)):
            faults.append(f"src/{rel}: names __twKit__.{name}, which no module of the kit exports")
    # The scripts the library writes itself read the kit by hand.
    for path in sorted(p for p in src.rglob("*") if p.suffix in (".cpp", ".h") and p.is_file()):
        rel = path.relative_to(src).as_posix()
        for name in sorted(set(NAMED.findall(path.read_text(encoding="utf-8"))) - set(owner)):
            faults.append(f"src/{rel}: names __twKit__.{name}, which no module of the kit exports")
    faults += overlay_steps_sent(src, modules)
    return faults


OVERLAY_KIT = "services/plot/apply/scripts/overlay_kit.js"
INCLUDE = re.compile(r'^#include\s+"([\w/]+)_js\.inc"', re.M)


def modules_of(rel, text):
    """The modules of the kit a script at `rel` imports, as paths under src."""
    return {posixpath.normpath(posixpath.join(posixpath.dirname(rel), m)) for _, _, m in imports_of(text)}


def overlay_steps_sent(src, modules):
    """Faults of overlay steps importing a module the overlay kit does not bring."""
    kit = src / OVERLAY_KIT
    if not kit.is_file():
        return []
    sent, todo = set(), list(modules_of(OVERLAY_KIT, kit.read_text(encoding="utf-8")))
    while todo:
        m = todo.pop()
        if m in sent or m not in modules:
            continue
        sent.add(m)
        todo += modules_of(m, modules[m].read_text(encoding="utf-8"))
    faults = []
    for path in sorted(src.rglob("*.cpp")):
        text = path.read_text(encoding="utf-8")
        if '#include "services/plot/apply/overlay_kit.h"' not in text:
            continue
        for stem in INCLUDE.findall(text):
            script = stem + ".js"
            constant = Path(stem).name.upper() + "_JS_KIT"
            if script == OVERLAY_KIT or not (src / script).is_file() or f"kit_of_imports({constant})" in text:
                continue
            for m in sorted(modules_of(script, (src / script).read_text(encoding="utf-8")) - sent):
                faults.append(f"src/{path.relative_to(src).as_posix()}: puts {Path(script).name} on a page with "
                              f"the overlay kit, which does not bring src/{m} it imports")
    return faults


def self_test():
    """The check finds each kind of fault in a small tree made for it."""
    kit = "services/plot/apply/scripts/kit"
    files = {
        f"{kit}/one.js": "/* twGone( in a comment */\nexport function twA(x) { return twB(x); }\n"
                         "export function twB(x) { return x; }\n",
        # Takes from a module beside it; calls one it neither defines nor imports.
        f"{kit}/two.js": 'import {twA} from "./one.js";\nexport var twC = (x) => twA(x) + twZ(x);\n',
        # Exports what another module does; one that exports nothing.
        f"{kit}/three.js": "export function twA(x) { return x; }\n",
        f"{kit}/four.js": "function own(x) { return x; }\n",
        f"services/plot/html/scripts/kit/ink.js": "// twWord( in a line comment\nexport function twI(c) { return c; }\n",
        # Imports what the kit exports, defines one of its own, names others only in words.
        "services/plot/apply/scripts/good.js":
            'import {twA} from "./kit/one.js";\nimport {twI as ink} from "../../html/scripts/kit/ink.js";\n'
            "function twOwn() { return twA(1) + ink(2); }\n// twNothing( is a word\nvar s = 'twQuoted(';\ntwOwn();\n",
        "services/plot/apply/scripts/unknown.js": 'import {twB} from "./kit/one.js";\ntwB(1);\ntwMissing(2);\n',
        "services/plot/apply/scripts/absent.js": 'import {twD} from "./kit/one.js";\ntwD(1);\n',
        "services/plot/apply/scripts/nowhere.js": 'import {twA} from "./kit/none.js";\ntwA(1);\n',
        # A script the kit does not build reads a name off the kit by hand.
        "services/plot/html/scripts/reads.js": "function on() { return window.__twKit__.twI(1) + window.__twKit__.twE(2); }\n",
        "services/plot/apply/writes.cpp": 'auto s = "window.__twKit__.twA(1);window.__twKit__.twGone(2)";\n',
        # The overlay kit brings module two and, through it, module one.
        "services/plot/apply/scripts/overlay_kit.js": 'import {twC} from "./kit/two.js";\ntwC(1);\n',
        "services/plot/apply/scripts/steps_brought.js": 'import {twA} from "./kit/one.js";\ntwA(1);\n',
        "services/plot/apply/scripts/steps_apart.js": 'import {twA} from "./kit/three.js";\ntwA(1);\n',
        "services/plot/apply/scripts/steps_own.js": 'import {twA} from "./kit/three.js";\ntwA(1);\n',
        "services/plot/apply/overlays.cpp":
            '#include "services/plot/apply/overlay_kit.h"\n#include "services/plot/apply/scripts/overlay_kit_js.inc"\n'
            '#include "services/plot/apply/scripts/steps_brought_js.inc"\n'
            '#include "services/plot/apply/scripts/steps_apart_js.inc"\n'
            '#include "services/plot/apply/scripts/steps_own_js.inc"\n'
            'constexpr unsigned OWN = kit_of_imports(STEPS_OWN_JS_KIT);\n',
        # A file without the overlay kit sends what its scripts import itself.
        "services/plot/apply/other.cpp": '#include "services/plot/apply/scripts/steps_apart_js.inc"\n',
    }
    expected = [
        f"src/{kit}/three.js: exports twA, which src/{kit}/one.js exports as well",
        f"src/{kit}/four.js: exports no tw* name",
        f"src/{kit}/two.js: calls twZ, which it neither defines nor imports",
        "src/services/plot/apply/scripts/absent.js: imports twD from ./kit/one.js, which does not export it",
        "src/services/plot/apply/scripts/nowhere.js: imports twA from ./kit/none.js, which is no module of the kit",
        "src/services/plot/apply/scripts/unknown.js: calls twMissing, which it neither defines nor imports",
        "src/services/plot/html/scripts/reads.js: names __twKit__.twE, which no module of the kit exports",
        "src/services/plot/apply/writes.cpp: names __twKit__.twGone, which no module of the kit exports",
        "src/services/plot/apply/overlays.cpp: puts steps_apart.js on a page with the overlay kit, which does not "
        f"bring src/{kit}/three.js it imports",
    ]
    return planted_faults_found(check, files, expected)


if __name__ == "__main__":
    run(check, self_test, "every tw* function a page script calls is its own or imported from the picture kit")
