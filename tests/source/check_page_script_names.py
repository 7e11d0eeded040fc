"""Checks the names the page scripts share through the picture kit
(src/services/plot/apply/scripts/picture_kit.js, and its ink and plot box
sections, src/services/plot/html/scripts/picture_ink.js and plot_box.js,
which the page background's scripts and the page as built share): every `tw*` function a page script calls is defined by that
script itself or taken from the kit (`twX = K.twX`), every name taken from the
kit, or named on it (`K.twX`, `window.__twKit__.twX`), is one the kit hands
out, and the kit hands out only functions it defines. A name missing from
both would throw on the page, where nothing shows it until a person sees the
chart left as drawn.

A method step (src/services/plot/apply/page_steps.cpp) sends the kit's shared
sections (`KIT_SECTION_NAMES` of kit_sections.h beside it, in the order a
page runs them) that hand out
the names its scripts take, and those these take in turn, as the build works
them out; a name a step or one of its sections takes must be handed out by a
section the step sends, and by one the page runs before the section taking it.
"""
import re
from pathlib import Path

from source_check import planted_faults_found, run

SCRIPTS = "services/plot/apply/scripts"
KIT = "picture_kit.js"
# The page shell's scripts, the kit's ink section among them.
SHELL_SCRIPTS = "services/plot/html/scripts"
INK = "picture_ink.js"
BOX = "plot_box.js"
CALL = re.compile(r"(?<![\w.$])(tw[A-Z]\w*)\s*\(")
DEFINED = re.compile(r"\bfunction\s+(tw[A-Z]\w*)\s*\(|\b(tw[A-Z]\w*)\s*=\s*(?:function\b|\()")
TAKEN = re.compile(r"\b(tw[A-Z]\w*)\s*=\s*K\.(tw[A-Z]\w*)\b")
NAMED = re.compile(r"(?:(?<![\w.$])K|\b__twKit__)\.(tw[A-Z]\w*)\b")
HANDED = re.compile(r"Object\.assign\(K,\s*\{([^}]*)\}\)")
PAIR = re.compile(r"(tw[A-Z]\w*)\s*:\s*(tw[A-Z]\w*)")
SECTION = re.compile(r"(?=/\*tw-picture-kit:)")
SECTION_NAME = re.compile(r"/\*tw-picture-kit:(\w+)\*/")
STEPS = "services/plot/apply/page_steps.cpp"
SECTIONS = "services/plot/apply/kit_sections.h"
SHARED = re.compile(r"KIT_SECTION_NAMES\[\]\s*=\s*\{([^}]*)\}")
PARTS = re.compile(r"constexpr\s+StepPart\s+(\w+)\[\]\s*=\s*\{(.*?)\};", re.S)
PART_SCRIPT = re.compile(r"\b([A-Z][A-Z0-9_]*)_JS\b")
STEP_ROW = re.compile(r'\{Step::\w+,\s*"(\w+)",\s*(\w+)\b')


def code_of(text):
    """The text without its comments and string literals, whose words are no calls."""
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    text = re.sub(r"'(?:\\.|[^'\\\n])*'|\"(?:\\.|[^\"\\\n])*\"", "''", text)
    return re.sub(r"//[^\n]*", " ", text)


def handed_by(section):
    """The names a section hands out."""
    return {name for block in HANDED.findall(section) for name, _ in PAIR.findall(block)}


def taken_by(code):
    """The names a text takes from the kit, or names on it."""
    return {name for _, name in TAKEN.findall(code)} | set(NAMED.findall(code))


def taken_now(code):
    """The names a text takes from the kit as it runs (`twX = K.twX`)."""
    return {name for _, name in TAKEN.findall(code)}


def step_faults(src, sections):
    """What the method steps take that the sections they send do not hand out."""
    steps_file = src / STEPS
    if not steps_file.exists():
        return []
    where = f"src/{STEPS}"
    # The table without its comments (its strings name the sections and parts),
    # and the sections' names where they are kept beside it.
    text = steps_file.read_text(encoding="utf-8")
    if (src / SECTIONS).exists():
        text += (src / SECTIONS).read_text(encoding="utf-8")
    table = re.sub(r"/\*.*?\*/|(?<!\S)//[^\n]*", " ", text, flags=re.S)
    shared = SHARED.search(table)
    if not shared:
        return [f"{where}: names no shared sections of the kit (KIT_SECTION_NAMES)"]
    order = re.findall(r'"(\w+)"', shared.group(1))
    by_name = {SECTION_NAME.match(s).group(1): code_of(s) for _, s in sections}
    faults = [f"{where}: shares section {name}, which the kit does not hold" for name in order if name not in by_name]
    order = [name for name in order if name in by_name]
    hands = {name: handed_by(by_name[name]) for name in order}
    parts = {array: PART_SCRIPT.findall(body) for array, body in PARTS.findall(table)}
    for method, array in STEP_ROW.findall(table):
        # (who, what it takes as it runs, what it names when called, the
        # sections the page runs before it)
        takers = []
        for script in parts.get(array, []):
            file = src / SCRIPTS / f"{script.lower()}.js"
            if file.exists():
                code = code_of(file.read_text(encoding="utf-8"))
                takers.append((f"src/{SCRIPTS}/{file.name}", taken_now(code), taken_by(code), order))
        sent, pending = set(), [names for _, _, names, _ in takers]
        while pending:
            for name in pending.pop():
                for section in order:
                    if name in hands[section] and section not in sent:
                        sent.add(section)
                        pending.append(taken_by(by_name[section]))
        for s in order:
            if s in sent:
                code = by_name[s]
                takers.append((f"section {s}", taken_now(code), taken_by(code), order[:order.index(s) + 1]))
        every = set().union(*(hands[s] for s in sent))
        for who, now, named, before in takers:
            earlier = set().union(*(hands[s] for s in before if s in sent))
            for name in sorted(now - earlier):
                faults.append(f"{where}: step {method}: {who} takes {name}, which the sections it sends "
                              "before it do not hand out")
            for name in sorted(named - now - every):
                faults.append(f"{where}: step {method}: {who} names {name}, which the sections it sends "
                              "do not hand out")
    return faults


def check(src):
    faults = []
    folder = src / SCRIPTS
    kit_files = [folder / KIT, src / SHELL_SCRIPTS / INK, src / SHELL_SCRIPTS / BOX]
    missing = [f"src/{f.relative_to(src)}: missing" for f in kit_files[:2] if not f.exists()]
    kit_files = [f for f in kit_files if f.exists()]
    if missing:
        return missing
    # The kit's sections: those of the kit's file, then the ink and the plot box.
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
    handed = HANDED.findall(kit)
    if not handed:
        return [f"src/{SCRIPTS}/{KIT}: hands out nothing (no Object.assign(K, {{...}}))"]
    offered = set()
    for block in handed:
        for name, value in PAIR.findall(block):
            if name != value or value not in kit_defined:
                faults.append(f"src/{SCRIPTS}/{KIT}: hands out {name} as {value}, which it does not define")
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
    scripts = sorted(folder.glob("*.js")) + sorted((src / SHELL_SCRIPTS).glob("*.js"))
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
    return faults + step_faults(src, sections)


def self_test():
    """The check finds each kind of fault in a small tree made for it."""
    kit = (
        "/* twGone( in a comment */\n"
        "/*tw-picture-kit:one*/\n(function () {\nvar K = window.__twKit__ = window.__twKit__ || {};\n"
        "function twA(x) { return twB(x); }\nfunction twB(x) { return x; }\n"
        "Object.assign(K, {\n    twA: twA,\n    twB: twB,\n    twZ: twZ\n});\n})();\n"
        "/*tw-picture-kit:two*/\n(function () {\nvar K = window.__twKit__, twA = K.twA, twY = K.twY;\n"
        "function twC(x) { return twA(x) + twY(x) + twB(x) + K.twI(x) + K.twX(x); }\n"
        "Object.assign(K, {\n    twC: twC\n});\n})();\n"
        # A section the steps do not share.
        "/*tw-picture-kit:three*/\n(function () {\nvar K = window.__twKit__;\nfunction twT(x) { return x; }\n"
        "Object.assign(K, {twT: twT});\n})();\n"
    )
    # The ink section, kept in the page shell's folder: what it hands out the
    # other sections and the scripts of both folders take.
    ink = (
        "// twWord( in a line comment\n/*tw-picture-kit:ink*/\n(function () {\n"
        "var K = window.__twKit__ = window.__twKit__ || {};\nfunction twI(c) { return c; }\n"
        "Object.assign(K, {twI: twI});\n})();\n"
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
        # The steps share the kit's sections two, one and the ink, in that
        # order: a step taking twT (handed out by section three only) or
        # twC (section two, which takes twA from section one, run after it)
        # is sent a kit that cannot answer it.
        STEPS: 'constexpr std::string_view KIT_SECTION_NAMES[] = {"two", "one", "ink"};\n'
               'constexpr StepPart GOOD_PARTS[] = {{"good", GOOD_JS}};\n'
               "constexpr StepPart HIDDEN_PARTS[] = {{{}, HIDDEN_JS}};\n"
               'constexpr StepPart LATE_PARTS[] = {{"late", LATE_JS}, {"good", GOOD_JS}};\n'
               "constexpr MethodStep STEPS[] = {\n"
               '    {Step::Good, "good", GOOD_PARTS, {}, {}, kit_of(GOOD_PARTS), Reach::Every},\n'
               '    {Step::Hidden, "hidden", HIDDEN_PARTS, {}, {}, kit_of(HIDDEN_PARTS), Reach::Own},\n'
               '    {Step::Late, "late", LATE_PARTS, {}, {}, kit_of(LATE_PARTS), Reach::Own},\n'
               "};\n",
        f"{SCRIPTS}/hidden.js": "var K = window.__twKit__, twT = K.twT;\ntwT(1);\n",
        f"{SCRIPTS}/late.js": "var K = window.__twKit__, twC = K.twC;\ntwC(1);\n",
    }
    expected = [
        f"src/{SCRIPTS}/{KIT}: hands out twZ as twZ, which it does not define",
        f"src/{SCRIPTS}/{KIT}: takes twY, which no section hands out",
        f"src/{SCRIPTS}/{KIT}: names K.twX, which no section hands out",
        f"src/{SCRIPTS}/{KIT}: section two calls twB, which it neither defines nor takes",
        f"src/{SCRIPTS}/absent.js: takes twD, which the kit does not hand out",
        f"src/{SCRIPTS}/unknown.js: calls twMissing, which neither it nor the kit defines",
        f"src/{SHELL_SCRIPTS}/reads.js: names K.twE, which the kit does not hand out",
        f"src/{STEPS}: step hidden: src/{SCRIPTS}/hidden.js takes twT, which the sections it sends before it",
        f"src/{STEPS}: step late: section two takes twA, which the sections it sends before it",
        f"src/{STEPS}: step late: section two takes twY, which the sections it sends before it",
        f"src/{STEPS}: step late: section two names twX, which the sections it sends do not hand out",
    ]
    return planted_faults_found(check, files, expected)


if __name__ == "__main__":
    run(check, self_test, "every tw* function a page script calls is its own or the picture kit's")
