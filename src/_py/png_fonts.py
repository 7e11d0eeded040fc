"""The fonts of the PNG export.

The PNG converter (cairosvg) draws each text in the one font that the first
family of its `font-family` names, without the browser's fallback from font to
font for a character the font lacks: such a character comes out as an empty
box ("Vi▯t Nam" in a font without "ệ"). Before a picture is handed to the
converter, `covered` finds each family that would draw a character of the
picture's texts it has no glyph for and puts before it the family of an
installed font that covers them (the one fontconfig finds closest among those
covering the most of them). A picture whose families cover its texts, as every
picture written in ASCII, is handed over unchanged.
"""
import ctypes
import ctypes.util
import html
import re
import unicodedata

# The family the converter draws a text with when none is given.
DEFAULT_FAMILY = "sans-serif"

# What holds no drawn text: styles, scripts, tooltips and comments.
_UNDRAWN = re.compile(r"<(style|script|title|desc|metadata)\b[^>]*>.*?</\1\s*>|<!--.*?-->", re.S)
_TAG = re.compile(r"<[^>]*>")
# A style block (its rules rewritten) or any other tag (its attributes).
_BLOCK_OR_TAG = re.compile(r"(<style\b[^>]*>)(.*?)(</style\s*>)|<[^>]*>", re.S)
_FAMILY_ATTRIBUTE = re.compile(r"""(\bfont-family\s*=\s*(["']))(.*?)(?=\2)""", re.S)
_STYLE_ATTRIBUTE = re.compile(r"""(\bstyle\s*=\s*(["']))(.*?)(?=\2)""", re.S)
_DECLARATION = re.compile(r"(\bfont-family\s*:\s*)([^;}]*)")
# A family name written without quotes in any of those places.
_PLAIN_NAME = re.compile(r"[A-Za-z][\w-]*(?: [A-Za-z0-9][\w-]*)*")


def first_family(value):
    """The family the converter draws with for a `font-family` value."""
    return html.unescape(value).split(",")[0].strip("\"' ")


def drawn_characters(svg):
    """The characters the picture's texts show that not every font holds:
    beyond ASCII, neither spaces nor marks without a glyph of their own."""
    text = html.unescape(_TAG.sub("", _UNDRAWN.sub("", svg)))
    return {c for c in set(text) if ord(c) > 0x7E and unicodedata.category(c)[0] not in "CZ"}


def families(svg):
    """The first families of every `font-family` of the picture: attributes,
    style attributes and style blocks."""
    found = {DEFAULT_FAMILY}
    for m in _BLOCK_OR_TAG.finditer(svg):
        if m.group(1) is not None:
            found.update(first_family(d.group(2)) for d in _DECLARATION.finditer(m.group(2)))
            continue
        found.update(first_family(a.group(3)) for a in _FAMILY_ATTRIBUTE.finditer(m.group(0)))
        for style in _STYLE_ATTRIBUTE.finditer(m.group(0)):
            found.update(first_family(d.group(2)) for d in _DECLARATION.finditer(style.group(3)))
    return found


class _Fonts:
    """What the converter's fonts hold (through cairo, as the converter draws)
    and which installed font holds more (through fontconfig)."""

    def __init__(self):
        import cairocffi

        self.cairo = cairocffi
        self.context = cairocffi.Context(cairocffi.ImageSurface(cairocffi.FORMAT_ARGB32, 1, 1))
        self.held = {}  # (family, character) -> whether the family's font has its glyph
        self.fc = _fontconfig()

    def lacking(self, family, chars):
        """The characters of `chars` the font the converter takes for
        `family` has no glyph for."""
        unknown = [c for c in chars if (family, c) not in self.held]
        if unknown:
            self.context.select_font_face(family)
            font = self.context.get_scaled_font()
            for c in unknown:
                self.held[(family, c)] = all(g[0] != 0 for g in font.text_to_glyphs(0, 0, c, False))
        return {c for c in chars if not self.held[(family, c)]}

    def covering(self, family, chars):
        """The family of an installed font that holds more of `chars` than
        `family` does (fontconfig's closest to `family` among those holding
        the most of them), or None."""
        if self.fc is None:
            return None
        fc = self.fc
        pattern, charset = fc.FcPatternCreate(), fc.FcCharSetCreate()
        found = None
        try:
            for c in chars:
                fc.FcCharSetAddChar(charset, ord(c))
            fc.FcPatternAddString(pattern, b"family", family.encode("utf-8"))
            fc.FcPatternAddCharSet(pattern, b"charset", charset)
            fc.FcConfigSubstitute(None, pattern, 0)
            fc.FcDefaultSubstitute(pattern)
            result = ctypes.c_int()
            match = fc.FcFontMatch(None, pattern, ctypes.byref(result))
            if match:
                name = ctypes.c_char_p()
                if fc.FcPatternGetString(match, b"family", 0, ctypes.byref(name)) == 0 and name.value:
                    found = name.value.decode("utf-8", "replace")
                fc.FcPatternDestroy(match)
        finally:
            fc.FcPatternDestroy(pattern)
            fc.FcCharSetDestroy(charset)
        if found is None or not _PLAIN_NAME.fullmatch(found):
            return None
        return found if len(self.lacking(found, chars)) < len(self.lacking(family, chars)) else None


def _fontconfig():
    try:
        fc = ctypes.CDLL(ctypes.util.find_library("fontconfig") or "libfontconfig.so.1")
    except OSError:
        return None
    p = ctypes.c_void_p
    for name, result, args in (("FcPatternCreate", p, []), ("FcCharSetCreate", p, []),
                               ("FcCharSetAddChar", ctypes.c_int, [p, ctypes.c_uint32]),
                               ("FcPatternAddString", ctypes.c_int, [p, ctypes.c_char_p, ctypes.c_char_p]),
                               ("FcPatternAddCharSet", ctypes.c_int, [p, ctypes.c_char_p, p]),
                               ("FcConfigSubstitute", ctypes.c_int, [p, p, ctypes.c_int]),
                               ("FcDefaultSubstitute", None, [p]),
                               ("FcFontMatch", p, [p, p, ctypes.POINTER(ctypes.c_int)]),
                               ("FcPatternGetString", ctypes.c_int,
                                [p, ctypes.c_char_p, ctypes.c_int, ctypes.POINTER(ctypes.c_char_p)]),
                               ("FcPatternDestroy", None, [p]), ("FcCharSetDestroy", None, [p])):
        fn = getattr(fc, name)
        fn.restype, fn.argtypes = result, args
    return fc


_fonts = None


def covered(svg):
    """`svg` with each family that lacks a character of its texts preceded
    by one that holds it; `svg` itself when nothing lacks (or the fonts
    cannot be read)."""
    global _fonts
    chars = drawn_characters(svg)
    if not chars:
        return svg
    try:
        if _fonts is None:
            _fonts = _Fonts()
        swap = {}
        for family in families(svg):
            if _fonts.lacking(family, chars):
                choice = _fonts.covering(family, chars)
                if choice is not None:
                    swap[family] = choice
    except Exception:  # noqa: BLE001 - the picture is drawn as it is
        return svg
    if not swap:
        return svg
    return _rewritten(svg, swap)


def _rewritten(svg, swap):
    def put_first(value):
        choice = swap.get(first_family(value))
        return value if choice is None else choice + "," + value

    def declarations(text):
        return _DECLARATION.sub(lambda d: d.group(1) + put_first(d.group(2)), text)

    def tag(m):
        if m.group(1) is not None:
            return m.group(1) + declarations(m.group(2)) + m.group(3)
        out = _FAMILY_ATTRIBUTE.sub(lambda a: a.group(1) + put_first(a.group(3)), m.group(0))
        return _STYLE_ATTRIBUTE.sub(lambda s: s.group(1) + declarations(s.group(3)), out)

    out = _BLOCK_OR_TAG.sub(tag, svg)
    # A text without a family of its own nor inherited takes the default one.
    if DEFAULT_FAMILY in swap:
        root = re.search(r"<svg\b[^>]*>", out)
        if root and not _FAMILY_ATTRIBUTE.search(root.group(0)):
            at = root.start() + 4
            out = out[:at] + ' font-family="' + swap[DEFAULT_FAMILY] + '"' + out[at:]
    return out
