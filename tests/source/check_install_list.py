"""Checks the list of installs (src/bindings/install_list.def) against the
folders: every chart family folder with an install is listed once as
FAMILY(name), every other module with an install once as MODULE(name), and
every listed name has its install. A family whose line is missing would keep
its rows without a body; a line without its folder would not link.
"""
import re
from pathlib import Path

from source_check import planted_faults_found, run

LINE = re.compile(r"^(FAMILY|MODULE)\((\w+)\)\s*$")
FAMILIES = "services/plot/statistical"


def check(src):
    faults, listed = [], {}
    list_file = src / "bindings/install_list.def"
    for number, text in enumerate(list_file.read_text(encoding="utf-8").splitlines(), 1):
        stripped = text.strip()
        if not stripped or stripped.startswith("//"):
            continue
        m = LINE.match(stripped)
        if not m:
            faults.append(f"src/bindings/install_list.def:{number}: {stripped}  (not FAMILY(name) or MODULE(name))")
            continue
        kind, name = m.groups()
        if name in listed:
            faults.append(f"src/bindings/install_list.def:{number}: {stripped}  (listed twice)")
        listed[name] = (kind, number)

    installs = {}
    for file in sorted(src.rglob("install.cpp")):
        rel = file.relative_to(src).as_posix()
        folder = file.parent.relative_to(src).as_posix()
        name = file.parent.name
        kind = "FAMILY" if file.parent.parent.relative_to(src).as_posix() == FAMILIES else "MODULE"
        text = file.read_text(encoding="utf-8")
        if f"namespace tarn::{name} {{" not in text or "void install(records::Installer& in)" not in text:
            faults.append(f"src/{rel}: defines no tarn::{name}::install(records::Installer& in)")
        if name in installs:
            faults.append(f"src/{rel}: a second module named {name} (also src/{installs[name][1]})")
        installs[name] = (kind, folder)

    for name, (kind, folder) in sorted(installs.items()):
        if name not in listed:
            faults.append(f"src/{folder}/install.cpp: not in src/bindings/install_list.def (add {kind}({name}))")
        elif listed[name][0] != kind:
            faults.append(f"src/bindings/install_list.def:{listed[name][1]}: {listed[name][0]}({name})  "
                          f"(src/{folder} is {'a chart family' if kind == 'FAMILY' else 'no chart family'}: {kind}({name}))")
    for name, (kind, number) in sorted(listed.items()):
        if name not in installs:
            faults.append(f"src/bindings/install_list.def:{number}: {kind}({name})  (no {name}/install.cpp)")
    return faults


def self_test():
    """The check finds each kind of fault in a small tree made for it."""
    files = {
        "bindings/install_list.def": "// comment\nMODULE(utils)\nFAMILY(bar)\nFAMILY(bar)\nFAMILY(gone)\nFAMILY(utils2)\n",
        "services/plot/utils/install.cpp": "namespace tarn::utils {\nvoid install(records::Installer& in) {}\n}",
        "services/plot/statistical/bar/install.cpp": "namespace tarn::bar {\nvoid install(records::Installer& in) {}\n}",
        "services/plot/statistical/line/install.cpp": "namespace tarn::line {\nvoid install(records::Installer& in) {}\n}",
        "services/plot/utils2/install.cpp": "namespace tarn::utils2 {\nvoid install(records::Installer& in) {}\n}",
    }
    expected = [
        "src/bindings/install_list.def:4: FAMILY(bar)  (listed twice)",
        "src/services/plot/statistical/line/install.cpp: not in src/bindings/install_list.def (add FAMILY(line))",
        "src/bindings/install_list.def:6: FAMILY(utils2)  (src/services/plot/utils2 is no chart family: MODULE(utils2))",
        "src/bindings/install_list.def:5: FAMILY(gone)  (no gone/install.cpp)",
    ]
    return planted_faults_found(check, files, expected)


if __name__ == "__main__":
    run(check, self_test, "every install is listed once")
