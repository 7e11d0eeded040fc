"""Checks the names the page scripts share through the picture kit
(src/services/plot/apply/scripts/picture_kit.js, and its ink and plot box
sections, src/services/plot/html/scripts/picture_ink.js and plot_box.js,
which the page background's scripts and the page as built share): every `tw*`
function a page script calls is defined by that script itself or taken from
the kit (`twX = K.twX`), and every name taken from the kit, or named on it
(`K.twX`, `window.__twKit__.twX`), is one the kit hands out. A section hands
out every `tw*` name it declares at its top level (`function twX`, `var twX
=` at the start of a line) but those it takes from the kit, as the build
writes its hand-out (cmake/embed_script.cmake). A name missing from both
would throw on the page, where nothing shows it until a person sees the chart
left as drawn.

Which sections a method step sends, and in what order a page runs them, the
build works out from the names taken (services/plot/apply/kit_sections.h);
it stops on a name no section hands out and on sections taking from each
other in a circle.
"""
import re
from pathlib import Path

from source_check import planted_faults_found, run

SCRIPTS = "services/plot/apply/scripts"
KIT = "picture_kit.js"
# The page shell's scripts, the kit's ink section among them.
SHELL_SCRIPTS = "services/plot/html/scripts"
INK = "picture_ink.js"
CALL = re.compile(r"(?<![\w.$])(tw[A-Z]\w*)\s*\(")
DEFINED = re.compile(r"\bfunction\s+(tw[A-Z]\w*)\s*\(|\b(tw[A-Z]\w*)\s*=\s*(?:function\b|\()")
TAKEN = re.compile(r"\b(tw[A-Z]\w*)\s*=\s*K\.(tw[A-Z]\w*)\b")
NAMED = re.compile(r"(?:(?<![\w.$])K|\b__twKit__)\.(tw[A-Z]\w*)\b")
# What a section hands out: its top-level declarations of `tw*` names, save
# those it takes from the kit.
HANDED = re.compile(r"^(?:function\s+|(?:var|let|const)\s+)(tw[A-Z]\w*)\b(?!\s*=\s*K\.)", re.M)
SECTION = re.compile(r"(?=/\*tw-picture-kit:)")
SECTION_NAME = re.compile(r"/\*tw-picture-kit:(\w+)\*/")
SECTION_LINE = re.compile(r"^/\*tw-picture-kit:\w+\*/[ \t]*$", re.M)


def code_of(text):
    """The text without its comments and string literals, whose words are no calls."""
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    text = re.sub(r"'(?:\\.|[^'\\\n])*'|\"(?:\\.|[^\"\\\n])*\"", "''", text)
    return re.sub(r"//[^\n]*", " ", text)


def check(src):
    faults = []
    folder = src / SCRIPTS
    scripts = sorted(folder.glob("*.js")) + sorted((src / SHELL_SCRIPTS).glob("*.js"))
    # The kit's sections: those of every script that holds one (a line
    # `/*tw-picture-kit:NAME*/`), as the build reads them.
    kit_files = [f for f in scripts if SECTION_LINE.search(f.read_text(encoding="utf-8"))]
    if not kit_files:
        return [f"src/{SCRIPTS}: no script holds a section of the picture kit"]
    sections = []
    for kit_file in kit_files:
        where = f"src/{kit_file.relative_to(src)}"
        sections += [(where, s) for s in SECTION.split(kit_file.read_text(encoding="utf-8"))[1:]]
    kit = code_of("".join(s for _, s in sections))
    kit_defined = {a or b for a, b in DEFINED.findall(kit)}
    # Each section is a scope of its own: what it calls it defines or takes.
    for where, section in sections:
        code = code_of(section)
        name = SECTION_NAME.match(section).group(1)
        known = {a or b for a, b in DEFINED.findall(code)} | {local for local, _ in TAKEN.findall(code)}
        for called in sorted(set(CALL.findall(code)) - known):
            faults.append(f"{where}: section {name} calls {called}, which it neither defines nor takes")
    offered = set()
    for where, section in sections:
        names = HANDED.findall(section)
        if not names:
            faults.append(f"{where}: section {SECTION_NAME.match(section).group(1)} hands out nothing "
                          "(declares no tw* name at its top level)")
        for name in names:
            if name in offered:
                faults.append(f"{where}: hands out {name}, which another section hands out as well")
            offered.add(name)
    # A section takes and names what another one hands out.
    for local, name in TAKEN.findall(kit):
        if local != name or name not in offered:
            faults.append(f"src/{SCRIPTS}/{KIT}: takes {name}, which no section hands out")
    for name in sorted(set(NAMED.findall(kit)) - offered - {name for _, name in TAKEN.findall(kit)}):
        faults.append(f"src/{SCRIPTS}/{KIT}: names K.{name}, which no section hands out")
    taken_by_kit = {local for local, _ in TAKEN.findall(kit)}
    for name in sorted(set(CALL.findall(kit)) - kit_defined - taken_by_kit):
        faults.append(f"src/{SCRIPTS}/{KIT}: calls {name}, which it does not define")
    for file in scripts:
        if file in kit_files:
            continue
        where = f"src/{file.relative_to(src)}"
        code = code_of(file.read_text(encoding="utf-8"))
        taken = {}
        for local, name in TAKEN.findall(code):
            if local != name:
                faults.append(f"{where}: takes K.{name} as {local}")
            taken[local] = name
        own = {a or b for a, b in DEFINED.findall(code)} - set(taken)
        for local, name in sorted(taken.items()):
            if name not in offered:
                faults.append(f"{where}: takes {name}, which the kit does not hand out")
        for name in sorted(set(NAMED.findall(code)) - set(taken.values()) - offered):
            faults.append(f"{where}: names K.{name}, which the kit does not hand out")
        for name in sorted(set(CALL.findall(code)) - own - set(taken)):
            faults.append(f"{where}: calls {name}, which neither it nor the kit defines")
    return faults


def self_test():
    """The check finds each kind of fault in a small tree made for it."""
    kit = (
        "/* twGone( in a comment */\n"
        "/*tw-picture-kit:one*/\n(function () {\nvar K = window.__twKit__ = window.__twKit__ || {};\n"
        "function twA(x) { return twB(x); }\nfunction twB(x) { return x; }\n})();\n"
        "/*tw-picture-kit:two*/\n(function () {\nvar K = window.__twKit__, twA = K.twA, twY = K.twY;\n"
        "var twC = (x) => twA(x) + twY(x) + twB(x) + K.twI(x) + K.twX(x);\n})();\n"
        # A section that hands out what another does, and one that hands out nothing.
        "/*tw-picture-kit:three*/\n(function () {\nvar K = window.__twKit__;\nfunction twA(x) { return x; }\n})();\n"
        "/*tw-picture-kit:four*/\n(function () {\nvar K = window.__twKit__;\nfunction own(x) { return x; }\n})();\n"
    )
    # The ink section, kept in the page shell's folder: what it hands out the
    # other sections and the scripts of both folders take.
    ink = (
        "// twWord( in a line comment\n/*tw-picture-kit:ink*/\n(function () {\n"
        "var K = window.__twKit__ = window.__twKit__ || {};\nfunction twI(c) { return c; }\n})();\n"
    )
    files = {
        f"{SCRIPTS}/{KIT}": kit,
        f"{SHELL_SCRIPTS}/{INK}": ink,
        # Takes what the kit hands out, defines one of its own, names others only in words.
        f"{SCRIPTS}/good.js": "var K = window.__twKit__, twA = K.twA, twI = K.twI;\n"
                              "function twOwn() { return twA(1) + twI(2); }\n"
                              "// twNothing( is a word\nvar s = 'twQuoted(';\ntwOwn();\n",
        f"{SCRIPTS}/unknown.js": "var K = window.__twKit__, twB = K.twB;\ntwB(1);\ntwMissing(2);\n",
        f"{SCRIPTS}/absent.js": "var K = window.__twKit__, twD = K.twD;\ntwD(1);\n",
        # A script of the page shell reads the kit when the page is drawn.
        f"{SHELL_SCRIPTS}/reads.js": "function on() { return window.__twKit__.twI(1) + window.__twKit__.twE(2); }\n",
    }
    expected = [
        f"src/{SCRIPTS}/{KIT}: hands out twA, which another section hands out as well",
        f"src/{SCRIPTS}/{KIT}: section four hands out nothing",
        f"src/{SCRIPTS}/{KIT}: takes twY, which no section hands out",
        f"src/{SCRIPTS}/{KIT}: names K.twX, which no section hands out",
        f"src/{SCRIPTS}/{KIT}: section two calls twB, which it neither defines nor takes",
        f"src/{SCRIPTS}/absent.js: takes twD, which the kit does not hand out",
        f"src/{SCRIPTS}/unknown.js: calls twMissing, which neither it nor the kit defines",
        f"src/{SHELL_SCRIPTS}/reads.js: names K.twE, which the kit does not hand out",
    ]
    return planted_faults_found(check, files, expected)


if __name__ == "__main__":
    run(check, self_test, "every tw* function a page script calls is its own or the picture kit's")
