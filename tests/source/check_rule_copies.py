"""Finds private copies of the page rules that have one home each: a page
script (src/**/*.js) or a C++ file (the page scripts it writes, the texts it
searches) that spells a rule out instead of taking it from its home.

- What draws nothing: the list of undrawn tags (two of them joined by a comma
  or a bar, `defs,clipPath`, `clipPath|mask`) lives in the picture kit's plot
  box section (kit/box.js: twUndrawn, twInUndrawn).
- What a bar is: a selector of bars (`rect[data-idx][data-v]`,
  `rect[data-idx][data-kv-count]`, a quoted `'rect[data-idx]'`) lives in the
  plot box section (kit/box.js: twBarRule) and the C++ kit
  (kit/plot_box.cpp: bar_rule, is_bar).
- The rotation: a `rotate(` written out with its numbers (`'rotate(' + a`,
  `"rotate(" + ...`; a fixed style such as `rotate(45)` is no writer) lives in the plot box section (kit/box.js: twRotate,
  twRotateStyle) and the C++ writers (statistical/common/svg_attr.cpp:
  write_rotate, attr_rotate, put_rotate_style).

Each rule's table of cases under tests/data/ holds its homes to it; this
check holds the rest of the tree to the homes.
"""
import re
from pathlib import Path

from source_check import planted_faults_found, run

UNDRAWN_TAGS = ("defs", "clipPath", "mask", "pattern", "marker", "symbol", "linearGradient", "radialGradient")
_TAG = "(?:" + "|".join(UNDRAWN_TAGS) + ")"

# (what the rule is, the pattern of a copy, the files allowed to hold it)
RULES = [
    ("a list of the tags that draw nothing (take twUndrawn or twInUndrawn from the picture kit)",
     re.compile(rf"\b{_TAG}\s*[,|]\s*{_TAG}\b"),
     {"services/plot/html/scripts/kit/box.js"}),
    ("a selector of bars (take twBarRule from the picture kit, or kit::bar_rule / kit::is_bar)",
     re.compile(r"rect\[data-idx\]\[data-(?:v|y|kv-count)\]|(?<=['\"])(?:svg )?rect\[data-idx\](?=['\"])"),
     {"services/plot/html/scripts/kit/box.js", "kit/plot_box.cpp"}),
    ("a rotation written by hand (take twRotate from the picture kit, or common::write_rotate / attr_rotate)",
     re.compile(r"(?<![\w.-])rotate\((?=\s*['\"])"),
     {"services/plot/html/scripts/kit/box.js", "services/plot/statistical/common/svg_attr.cpp",
      # The page shell lies below the drawing kit (tests/source/check_layers.py):
      # its one turn, of a whole picture, writes its own style.
      "services/plot/html/rotation.cpp"}),
]


def sources(src):
    for path in sorted(src.rglob("*")):
        if path.is_file() and path.suffix in (".js", ".cpp", ".h"):
            yield path.relative_to(src).as_posix(), path.read_text(encoding="utf-8", errors="replace")


def check(src):
    faults = []
    for rel, text in sources(src):
        for what, pattern, homes in RULES:
            if rel in homes:
                continue
            lines = set()
            for m in pattern.finditer(text):
                line = text.count("\n", 0, m.start()) + 1
                if line not in lines:
                    lines.add(line)
                    faults.append(f"src/{rel}:{line}: {what}: {m.group(0)!r}")
    return faults


def self_test():
    """Each kind of copy is found outside its home, and the homes and the
    texts that only look alike are left alone."""
    files = {
        "services/plot/apply/scripts/own_list.js": "if (e.closest('defs,clipPath,mask')) return;\n",
        "services/plot/html/own_list.cpp": 'constexpr auto SKIP = "pattern | marker";\n',
        # One tag alone, and a writer of definitions, are no list.
        "services/plot/apply/scripts/fine.js": "var d = document.createElementNS(NS, 'defs');\n",
        "services/plot/apply/fine.cpp": 'page += "<defs><clipPath id=\\"c\\"></clipPath></defs>";\n',
        "services/plot/html/scripts/kit/box.js": "var UNDRAWN = /^(defs|clipPath|mask)$/;\n"
                                                  "var R = 'rect[data-idx][data-v]', M = 'rect[data-idx]';\n"
                                                  "function twRotate(a) { return 'rotate(' + a + ')'; }\n",
        "kit/plot_box.cpp": 'return "rect[data-idx][data-kv-count]";\n',
        "services/plot/apply/scripts/own_bars.js": "var b = svg.querySelectorAll('rect[data-idx][data-y]');\n"
                                                   "var m = svg.querySelectorAll('svg rect[data-idx]');\n",
        "services/plot/apply/own_bars.cpp": '"var h=q(\'rect[data-idx][data-kv-count]\');"\n',
        # A style rule for every mark, and marks of any shape, are no bar rule.
        "services/plot/html/styles.cpp": '"svg rect[data-idx]{transform-box:fill-box}"\n',
        "services/plot/apply/scripts/marks.js": "var m = all(svg, '[data-idx][data-v],[data-idx][data-y]');\n",
        "services/plot/apply/scripts/own_turn.js": "t.setAttribute('transform', 'rotate(' + a + ',' + x + ',' + y + ')');\n"
                                                   "t.style.transform = 'rotate(' + -90 + 'deg)';\n",
        "services/plot/statistical/pie/own_turn.cpp": '"if(q)t.setAttribute(\'transform\',\'rotate(\'+m+\')\');"\n',
        # A filter's hue turn, a rotation read back (a pattern), a name and a
        # comment are no rotation written.
        "services/plot/apply/scripts/turns.js": "var f = 'hue-rotate(' + h + 'deg)', re = /rotate\\(\\s*([^)]*)\\)/;\n"
                                                "// the label's rotate(angle x y)\nfunction rotate(el) { return el; }\n"
                                                "ctx.rotate(-Math.PI / 2); var still = 'rotate(45)';\n",
    }
    expected = [
        "src/services/plot/apply/scripts/own_list.js:1: a list of the tags that draw nothing",
        "src/services/plot/html/own_list.cpp:1: a list of the tags that draw nothing",
        "src/services/plot/apply/scripts/own_bars.js:1: a selector of bars",
        "src/services/plot/apply/scripts/own_bars.js:2: a selector of bars",
        "src/services/plot/apply/own_bars.cpp:1: a selector of bars",
        "src/services/plot/apply/scripts/own_turn.js:1: a rotation written by hand",
        "src/services/plot/apply/scripts/own_turn.js:2: a rotation written by hand",
        "src/services/plot/statistical/pie/own_turn.cpp:1: a rotation written by hand",
    ]
    return planted_faults_found(check, files, expected)


if __name__ == "__main__":
    run(check, self_test, "every page rule is taken from its one home")
