"""How far the sweep lets a picture move before it calls it a wreck: in
screen pixels unless said otherwise. They let pass what the methods do
soundly (plain bars laid out again by `margin` and `bar_gap`, line and
scatter plots inside a margin, legends that fit)."""

CUT = 2.0            # an edge may pass the picture's edge by this much (antialiasing, a stroke)
HIDDEN_SLIVER = 6.0  # a box the picture hid whole may come this far into it (the corner of a turned label)
AXIS_SLACK = 3.0     # a mark's centre may stand this far off its axes' map, plus AXIS_SHARE of the axis
AXIS_SHARE = 0.01
ASPECT = 1.06        # a glyph's width : height may change by this factor
GLYPH_MIN = 4.0      # glyphs smaller than this are not judged by shape
SHAPE_PX = 2.0       # ... nor a change of proportions that moves no edge this far
SPAN_SHARE = 0.3     # a mark wider or taller than this share of its axes is drawn along them, no glyph
NEAR = 30.0          # a text this close to a mark (edge to edge) stands by it
APART = 6.0          # ... and may move this much further from it, plus APART_SHARE of the distance
APART_SHARE = 0.25
TITLE_APART = 60.0   # an axis title may stand this much further from its tick labels (it stays as the plot shrinks)
OVERLAP = 3.0        # two boxes overlap when they share this much in both directions
BAR_SLACK = 2.0      # a bar's length may differ from its ticks' reading by this, plus BAR_SHARE
BAR_SHARE = 0.03
FILLED = 0.97        # a background fills the picture when it covers this share of it
FRAME_KEPT = 0.9     # an embedded frame keeps at least this share of its width and height
IN_WINDOW_KEPT = 0.75  # a drawing keeps at least this share of what the window showed of it, or of its own share
IN_WINDOW_LEAST = 2000.0  # ... where the window showed this many square pixels of it
IN_WINDOW_SHOWN = 0.5  # ... and this share of it (a sliver at the window's edge may go)
MAX_MARKS = 4000     # larger pages are judged on every k-th mark (the same ones before and after)
# The comparison of two modules' pictures (`--against`), in pixels of the screenshot:
PICTURE_TONE = 16    # a pixel differs when a channel moved by more than this (of 255)
PICTURE_PIXELS = 12  # ... and a picture when more than this many pixels differ
TEXT_OVER = 0.1      # two texts overlap when they share more than this share of the smaller one's letters
TEXT_COPY = 1.5      # ... unless one is the other drawn again within this many pixels (a halo beneath it)
TEXT_FAINT = 0.35    # ... and a text painted fainter than this (a watermark) lets what it lies on show
TEXT_OVER_MOST = 2000  # a page as built stops being searched for texts over texts past this many pairs
