"""Reads the `#include` lines under src/ and fails on an include that runs up
a layer or on a loop of includes, printing each offending line.

The layers, lowest first. A file belongs to the layer of the longest path
prefix that matches it; a file no prefix matches is a fault too, so a new
folder is placed here on purpose. A file may include its own layer and the
layers below it; across folders within one layer the includes must still not
loop (a loop is found between modules: a header and its source count as one).
Only the binding layer and the module entry may include Python.h.
"""
import re
import sys
from pathlib import Path

from source_check import planted_faults_found, run

LAYERS = [
    ("kit", ["kit/"]),
    ("core", ["core/"]),
    ("registry records", ["services/records/"]),
    ("data services", ["services/data/"]),
    ("request model", ["services/plot/chart_input/", "services/plot/controller/", "services/plot/utils/style_defaults."]),
    ("page shell", ["services/plot/html/", "services/plot/config/", "services/plot/decimate/"]),
    ("drawing kit", ["services/plot/statistical/common/", "services/plot/statistical/theme/",
                     "services/plot/statistical/chart_registry.", "services/plot/scene3d/"]),
    # The page functions of the chart methods sit below the rows that name
    # them and the post-pass that runs them.
    ("page functions", ["services/plot/apply/"]),
    ("page finish", ["services/plot/post_pass/", "services/plot/methods/"]),
    ("families", ["services/plot/statistical/", "services/plot/utils/", "services/plot/default/",
                  "services/plot/canvas_points/", "services/plot/map/", "services/plot/seaborn/",
                  "services/plot/dashboard/", "services/ml/"]),
    ("registries and catalogues", ["bindings/"]),
    ("web app", ["webapp/"]),
    ("C interface", ["c_api/"]),
    ("binding layer", ["_py/", "webapp/py."]),
    ("module entry", ["lib.cpp"]),
]

# Includes that run up a layer on purpose until the code they reach moves
# down: (including file, included file).
TEMPORARY = {
}

PYTHON_LAYERS = {"binding layer", "module entry"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def layer_of(path):
    best = None
    for rank, (name, prefixes) in enumerate(LAYERS):
        for prefix in prefixes:
            if path.startswith(prefix) and (best is None or len(prefix) > best[0]):
                best = (len(prefix), rank, name)
    return None if best is None else (best[1], best[2])


def module_of(path):
    return path.rsplit(".", 1)[0]


def read_includes(src):
    """(file, line number, line text, included path or None, is Python.h) per include."""
    found = []
    for file in sorted(src.rglob("*")):
        if file.suffix not in (".h", ".cpp", ".def", ".inc") or not file.is_file():
            continue
        rel = file.relative_to(src).as_posix()
        for number, text in enumerate(file.read_text(encoding="utf-8").splitlines(), 1):
            m = INCLUDE.match(text)
            if not m:
                continue
            quoted, target = m.group(1) == '"', m.group(2)
            python = target in ("Python.h", "_py/python.h")
            found.append((rel, number, text.strip(), target if quoted else None, python))
    return found


def find_loops(edges):
    """Strongly connected components with more than one module (Tarjan)."""
    index, low, on_stack, stack, loops = {}, {}, set(), [], []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in sorted(edges.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1:
                loops.append(sorted(component))

    sys.setrecursionlimit(10000)
    for v in sorted(edges):
        if v not in index:
            visit(v)
    return loops


def check(src):
    faults = []
    includes = read_includes(src)
    files = sorted({f.relative_to(src).as_posix() for f in src.rglob("*")
                    if f.is_file() and f.suffix in (".h", ".cpp", ".def", ".inc")})
    for rel in files:
        if layer_of(rel) is None:
            faults.append(f"src/{rel}: no layer holds this file; place its folder in tests/source/check_layers.py")

    edges, where = {}, {}
    for rel, number, text, target, python in includes:
        here = layer_of(rel)
        if python and (here is None or here[1] not in PYTHON_LAYERS):
            faults.append(f"src/{rel}:{number}: {text}  (only the binding layer and the module entry talk to Python)")
            continue
        if target is None or not (src / target).is_file():
            continue  # a system or library header
        there = layer_of(target)
        if here is not None and there is not None and there[0] > here[0] and (rel, target) not in TEMPORARY:
            faults.append(f"src/{rel}:{number}: {text}  ({here[1]} includes {there[1]}, a layer above it)")
        a, b = module_of(rel), module_of(target)
        if a != b:
            edges.setdefault(a, set()).add(b)
            where.setdefault((a, b), f"src/{rel}:{number}: {text}")

    for loop in find_loops(edges):
        members = set(loop)
        lines = sorted(where[(a, b)] for a in loop for b in edges.get(a, ()) if b in members)
        faults.append("includes loop between " + ", ".join(loop) + ":\n    " + "\n    ".join(lines))

    for rel, target in sorted(TEMPORARY):
        if not any(r == rel and t == target for r, _, _, t, _ in includes):
            faults.append(f"src/{rel}: no longer includes {target}; drop its temporary allowance")
    return faults


def self_test():
    """The check finds each kind of fault in a small tree made for it."""
    files = {
        "kit/text.h": '#include "services/plot/html/page_edit.h"\n',           # up a layer
        "services/plot/html/page_edit.h": '#include "services/plot/html/page_shell.h"\n',
        "services/plot/html/page_shell.cpp": '#include "services/plot/html/page_edit.h"\n',  # loop
        "services/plot/html/page_shell.h": "",
        "services/plot/statistical/bar/build.cpp": "#include <Python.h>\n",      # Python outside
        "services/elsewhere/thing.h": "",                                          # no layer
        "bindings/fn_registry.cpp": '#include "kit/text.h"\n#include <vector>\n',  # fine
        # A page function reaching up to the rows of its method.
        "services/plot/apply/titles.cpp": '#include "services/plot/methods/frame.h"\n#include "kit/text.h"\n',
        "services/plot/methods/frame.h": '#include "kit/text.h"\n',
        "services/plot/methods/table.cpp": '#include "services/plot/apply/titles.h"\n',  # fine
        "services/plot/apply/titles.h": "",
    }
    expected = [
        "src/services/elsewhere/thing.h: no layer holds this file",
        "src/kit/text.h:1: #include \"services/plot/html/page_edit.h\"  (kit includes page shell",
        "src/services/plot/statistical/bar/build.cpp:1: #include <Python.h>  (only the binding layer",
        "includes loop between services/plot/html/page_edit, services/plot/html/page_shell:",
        "src/services/plot/apply/titles.cpp:1: #include \"services/plot/methods/frame.h\"  (page functions includes page finish",
    ]
    # The tree holds none of the allowed includes, so each allowance is stale.
    expected += [f"src/{rel}: no longer includes {target}" for rel, target in sorted(TEMPORARY)]
    return planted_faults_found(check, files, expected)


if __name__ == "__main__":
    run(check, self_test, "layers hold")
