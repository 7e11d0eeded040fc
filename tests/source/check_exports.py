"""Checks that a built library exports exactly the functions the C header
declares (and the module entry, for the extension module), and that it leaves
no Python symbol undefined unless it is the extension module.

    check_exports.py HEADER LIBRARY [--module]
"""
import re
import subprocess
import sys
from pathlib import Path

DECLARED = re.compile(r"\b(tarn_\w+)\s*\(")


def declared_names(header):
    return set(DECLARED.findall(Path(header).read_text()))


def dynamic_symbols(library):
    out = subprocess.run(["nm", "-D", library], check=True, capture_output=True, text=True).stdout
    defined, undefined = set(), set()
    for line in out.splitlines():
        parts = line.split()
        if len(parts) == 2 and parts[0] in ("U", "w", "v"):
            undefined.add(parts[1].split("@")[0])
        elif len(parts) == 3 and parts[1].isupper():  # lower case: local to the library
            defined.add(parts[2].split("@")[0])
    return defined, undefined


def faults(header, library, module):
    expected = declared_names(header) | ({"PyInit_tarnwick"} if module else set())
    defined, undefined = dynamic_symbols(library)
    found = []
    for name in sorted(expected - defined):
        found.append(f"missing export: {name}")
    for name in sorted(defined - expected):
        found.append(f"unexpected export: {name}")
    if not module:
        for name in sorted(n for n in undefined if n.startswith("Py") or n.startswith("_Py")):
            found.append(f"undefined Python symbol: {name}")
    return found


def main(argv):
    if len(argv) < 3:
        print(__doc__)
        return 2
    found = faults(argv[1], argv[2], "--module" in argv[3:])
    for f in found:
        print(f)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
