"""config and _reset_config: what each option bakes into pages, argument errors, and the thread split."""
import json
import threading

import pytest

import tarnwick
from tarnwick import Chart

EMPTY_PAGE = "<html><head></head><body></body></html>"


pytestmark = pytest.mark.usefixtures("clean_config")


def baked():
    return Chart(EMPTY_PAGE).html


def bar():
    return tarnwick._tarn_call("build_bar", json.dumps({"labels": ["a", "b"], "values": [1, 2]}))


def test_no_options_change_nothing():
    before = baked()
    assert tarnwick.config() is None
    assert baked() == before
    # The tick classifier and the picture kit's plot box section it reads by.
    assert "<style>" not in before and before.count("<script>") == 2


@pytest.mark.parametrize(
    "options, piece",
    [
        ({"font": "Inter"}, "svg text,body{font-family:'Inter',system-ui,sans-serif!important}"),
        ({"font_size": 13}, "svg text{font-size:13px!important}"),
        ({"title_size": 20}, ".tw-ttl{font-size:20px!important}"),
        ({"border_radius": 6}, ".chart-container,.c3w{border-radius:6px!important;overflow:hidden}"),
        ({"opacity": 0.5}, "svg rect[data-idx],svg circle[data-idx],svg path.tw-area{opacity:0.5!important}"),
        ({"opacity": 1}, None),
        ({"responsive": True}, "svg{width:100%!important;height:auto!important}"),
        ({"margin": 10}, ".chart-container,.c3w{padding:10px}"),
        ({"animation": True}, "{animation:tw-in 300ms ease-out both}"),
        ({"animation": True, "animation_duration": 120}, "{animation:tw-in 120ms ease-out both}"),
        ({"font_size": 0}, None),
        ({"font_size": -4}, None),
    ],
)
def test_style_options(options, piece):
    tarnwick.config(**options)
    page = baked()
    if piece is None:
        assert "<style>" not in page
    else:
        assert f"<style>{piece}</style></head>" in page or piece in page


@pytest.mark.parametrize(
    "options, piece",
    [
        ({"animation": True}, "if(window.__twa__)return;"),
        ({"crosshair": True}, "if(window.__twc__)return;"),
        ({"zoom": True}, "if(window.__twz__)return;"),
        ({"export_button": True}, "if(window.__twe__)return;"),
        ({"text_auto": True, "text_angle": 45}, 'window.__tw_text__={format:"",angle:45,};'),
        ({"text_auto": ".1f"}, 'window.__tw_text__={format:".1f",};'),
        ({"text_position": "inside"}, 'window.__tw_text__={position:"inside",};'),
        ({"text_font_size": 9, "text_font_color": "#111"}, 'window.__tw_text__={font_size:9,color:"#111",};'),
        ({"text_auto": True, "uniform_text_min_size": 8}, 'window.__tw_text__={format:"",uniform_min:8,};'),
        ({"bar_corner_radius": 4}, "window.__tw_bar_r__=4;"),
        ({"bar_corner_radius": 4.0}, "window.__tw_bar_r__=4;"),
        ({"bar_corner_radius": 2.5}, "window.__tw_bar_r__=2.5;"),
        ({"bar_corner_radius": True}, "window.__tw_bar_r__=1;"),
        ({"bar_corner_radius": "20%"}, 'window.__tw_bar_r__="20%";'),
        ({"bar_corner_radius": "6px"}, 'window.__tw_bar_r__="6px";'),
        ({"bar_corner_radius": 2**40}, "window.__tw_bar_r__=1099511627776;"),
    ],
)
def test_script_options(options, piece):
    tarnwick.config(**options)
    assert piece in baked()


def test_uniform_text_alone_adds_no_value_labels():
    tarnwick.config(uniform_text_min_size=8, uniform_text_mode="hide")
    assert "__tw_text__" not in baked()


def test_option_interplay():
    tarnwick.config(opacity=0.5)
    tarnwick.config(opacity=1.5)
    assert "opacity:" not in baked().split("</head>")[0]

    tarnwick.config(text_auto=".2f")
    tarnwick.config(text_auto=False, bar_corner_radius=4)
    page = baked()
    assert "__tw_text__" not in page and "window.__tw_bar_r__=4;" in page

    tarnwick.config(text_auto=".2f")
    tarnwick.config(text_auto=3, bar_corner_radius=object())  # ignored silently
    page = baked()
    assert 'format:".2f"' in page and "window.__tw_bar_r__=4;" in page
    tarnwick.config(bar_corner_radius=10**400)
    assert "window.__tw_bar_r__=4;" in baked()

    tarnwick.config(text_angle=0)
    assert "window.__tw_text__={angle:0," in baked().replace('format:".2f",', "")
    tarnwick.config(text_angle=-(2**31), text_auto=False)
    assert "__tw_text__" not in baked()


def test_texts_cannot_leave_their_context():
    tarnwick.config(font="x'}</style><script>alert(1)</script>", text_font_color="red</script>")
    page = baked()
    assert "<script>alert(1)" not in page
    assert "font-family:'x\\27 \\7d \\3c /style>\\3c script>alert(1)\\3c /script>'" in page
    assert 'color:"red\\u003c/script>"' in page


# A wrong value for each typed option.
BAD_VALUES = [
    ("font", 1), ("tooltip", 1), ("locale", b"fr"), ("thousands_sep", 1), ("background", 1),
    ("text_position", 1), ("text_font_color", 1), ("uniform_text_mode", 1), ("watermark_text", 1),
    ("shadow_color", 1),
    ("font_size", "12"), ("title_size", 1.5), ("border_radius", "x"), ("animation_duration", None.__class__),
    ("margin", 2.0), ("text_angle", "45"), ("text_font_size", []), ("uniform_text_min_size", "8"),
    ("shadow_blur", 1.0),
    ("opacity", "0.5"), ("watermark_opacity", "x"),
    ("responsive", 1), ("animation", "yes"), ("crosshair", 0), ("zoom", 1), ("export_button", 1),
    ("gridlines", 1), ("despine", 1),
    ("palette", "#ff0000"), ("palette", 5), ("palette", [1.5]), ("palette", ["#fff"]),
]


@pytest.mark.parametrize("option, value", BAD_VALUES)
def test_wrong_types_raise_and_store_nothing(option, value):
    before = baked()
    with pytest.raises(TypeError, match=f"'{option}'"):
        tarnwick.config(font_size=40, **{option: value})
    assert baked() == before


@pytest.mark.parametrize(
    "option, value",
    [
        ("font_size", 2**31), ("border_radius", -(2**31) - 1), ("margin", 10**30), ("shadow_blur", 2**31),
        ("palette", [-1]), ("palette", [2**32]), ("palette", [0x636EFA, 2**64]),
    ],
)
def test_out_of_range_raises_overflow(option, value):
    before = baked()
    with pytest.raises(OverflowError, match=f"'{option}'"):
        tarnwick.config(**{"title_size": 40, option: value})
    assert baked() == before


def test_keyword_only():
    with pytest.raises(TypeError):
        tarnwick.config("Inter")
    with pytest.raises(TypeError):
        tarnwick.config(colour="red")


def test_accepted_but_inert_options():
    before = baked()
    tarnwick.config(tooltip="x", locale="fr", thousands_sep=" ")
    assert baked() == before


def test_palette_background_and_defaults_reach_renders():
    tarnwick.config(palette=[0x112233, 0x445566], background="#101820")
    page = bar()
    assert "#112233" in page and "#445566" in page
    assert "html,body{background:#101820!important}" in Chart(EMPTY_PAGE).html
    tarnwick.config(palette=[])
    assert "#636efa" in bar()


def test_reset():
    tarnwick.config(font="Inter", font_size=12, opacity=0.2, responsive=True, animation=True, crosshair=True,
                    zoom=True, margin=3, export_button=True, background="#000", text_auto=True,
                    text_position="inside", text_angle=10, text_font_size=9, text_font_color="#111",
                    uniform_text_min_size=2, uniform_text_mode="hide", bar_corner_radius=3,
                    despine=True, watermark_text="W", shadow_blur=3)
    assert tarnwick._reset_config() is None
    page = baked()
    assert "<style>" not in page and page.count("<script>") == 2 and "__twac__" in page
    with pytest.raises(TypeError):
        tarnwick._reset_config(1)


def test_reset_leaves_the_thread_background_of_a_theme():
    tarnwick.theme("dark")
    tarnwick._reset_config()
    assert "#0f172a" not in baked()
    assert "#0f172a" in bar()  # the thread default still reaches renders


def test_settings_are_process_wide():
    tarnwick.config(font_size=17, palette=[0xABCDEF])
    seen = {}

    def other():
        seen["page"] = Chart(EMPTY_PAGE).html
        seen["bar"] = bar()

    t = threading.Thread(target=other)
    t.start()
    t.join()
    assert "svg text{font-size:17px!important}" in seen["page"]
    assert "#abcdef" not in seen["bar"]  # the palette is the calling thread's own
