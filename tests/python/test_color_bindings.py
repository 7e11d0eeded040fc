"""bind_colors and clear_color_bindings, and the binding script on chart pages."""
import collections
import inspect
import json
import re
import threading

import numpy as np
import pytest

import tarnwick

SCRIPT = re.compile(r"<script>\(function\(\)\{var m=\{(.*?)\};var svg=document\.querySelector\('svg'\);")
SCRIPT_TAIL = (
    "};var svg=document.querySelector('svg');if(!svg)return;svg.querySelectorAll('[data-lbl]')"
    ".forEach(function(el){var lbl=el.getAttribute('data-lbl');"
    "if(m[lbl])el.style.setProperty('fill',m[lbl],'important');});})()</script></body>"
)


@pytest.fixture(autouse=True)
def empty_store():
    tarnwick.clear_color_bindings()
    yield
    tarnwick.clear_color_bindings()


def page():
    return tarnwick._tarn_call("bar", '{"labels":["A","B"],"values":[1,2]}')


def binding_map(text=None):
    """The map of the page's binding script (ordered), or None without one."""
    found = SCRIPT.findall(page() if text is None else text)
    assert len(found) <= 1
    if not found:
        return None
    return [list(p) for p in json.loads("{" + found[0] + "}", object_pairs_hook=list)]


def test_signatures():
    assert tarnwick.bind_colors.__text_signature__ == "(bindings)"
    assert str(inspect.signature(tarnwick.clear_color_bindings)) == "()"


def test_bound_label_gets_a_script_just_before_the_body_end():
    assert tarnwick.bind_colors({"A": 0xFF0000}) is None
    # The builder's last script; the `labels` key's pill script and the
    # section of shared helpers it brings, inserted after the builder, are
    # left out.
    text = re.sub(r"<script>(\(function\(\)\{var POS=|/\*tw-picture-kit:).*?</script>", "", page(), flags=re.S)
    assert text.endswith('<script>(function(){var m={"A":"#FF0000"' + SCRIPT_TAIL + "</html>")
    assert text.count("var m={") == 1


@pytest.mark.parametrize(
    "color,written",
    [
        ("#ff0000", "#FF0000"),
        ("#f00", "#FF0000"),
        ("#ff000080", "#FF000080"),
        ("#00ff0080", "#00FF0080"),
        ("red", "#FF0000"),
        ("Red", "#FF0000"),
        ("rebeccapurple", "#663399"),
        ("rgb(1,2,3)", "#010203"),
        ("transparent", "#00000000"),
        (0x1FF0000, "#FF0000"),
        (0, "#000000"),
        (True, "#000001"),
        (np.int64(255), "#0000FF"),
        (np.uint64(2**64 - 1), "#FFFFFF"),
        (2**64 - 1, "#FFFFFF"),
    ],
)
def test_colour_values(color, written):
    tarnwick.bind_colors({"A": color})
    assert binding_map() == [["A", written]]


# A text the colour reader cannot read would paint the label's marks black:
# the call says so and stores nothing, not even the labels before it.
@pytest.mark.parametrize("color", ["", "#", "#12345g", "blurple", "ff0000", "##ff0000", "+ff", "-1",
                                   "#1ffffffff", "\udc80"])
def test_unreadable_colour_texts_are_refused(color):
    tarnwick.bind_colors({"keep": 7})
    with pytest.raises(ValueError) as err:
        tarnwick.bind_colors({"B": "#00ff00", "A": color})
    assert str(err.value).startswith(f"argument 'bindings': {color!r} of the label 'A' is no colour")
    assert binding_map() == [["keep", "#000007"]]


@pytest.mark.parametrize("color", [-1, 1.5, None, [1], 2**64, np.float64(1.0), b"ff0000"])
def test_other_values_are_skipped(color):
    tarnwick.bind_colors({"A": color, "B": 2})
    assert binding_map() == [["B", "#000002"]]


def test_rebinding_keeps_the_first_place():
    tarnwick.bind_colors({"A": 1})
    tarnwick.bind_colors({"B": 2})
    tarnwick.bind_colors({"A": 3})
    assert binding_map() == [["A", "#000003"], ["B", "#000002"]]


def test_labels_are_written_as_script_safe_literals():
    labels = ['q"b\\s', "</script><b>", "t\tn\n", "é"]
    tarnwick.bind_colors({label: 1 for label in labels})
    text = page()
    assert '"q\\"b\\\\s":"#000001","\\u003c/script>\\u003cb>":"#000001","t\\tn\\n":"#000001","é":"#000001"' in text
    assert [k for k, _ in binding_map(text)] == labels


def test_dictionary_subclasses_and_keyword_call():
    tarnwick.bind_colors(bindings=collections.OrderedDict([("B", 2), ("A", 1)]))
    assert binding_map() == [["B", "#000002"], ["A", "#000001"]]


def test_empty_dictionary_changes_nothing():
    tarnwick.bind_colors({"A": 1})
    tarnwick.bind_colors({})
    assert binding_map() == [["A", "#000001"]]


@pytest.mark.parametrize(
    "args,kwargs,message",
    [
        ((), {}, "bind_colors() missing 1 required positional argument: 'bindings'"),
        (([("A", 1)],), {}, "argument 'bindings': 'list' object cannot be converted to 'PyDict'"),
        ((None,), {}, "argument 'bindings': 'NoneType' object cannot be converted to 'PyDict'"),
        (({"A": 1}, 2), {}, "bind_colors() takes 1 positional arguments but 2 were given"),
        (({"ok": 1, 5: "#fff"},), {}, "argument 'bindings': 'int' object cannot be converted to 'PyString'"),
    ],
)
def test_argument_errors_change_nothing(args, kwargs, message):
    tarnwick.bind_colors({"keep": 7})
    with pytest.raises(TypeError) as err:
        tarnwick.bind_colors(*args, **kwargs)
    assert str(err.value) == message
    assert binding_map() == [["keep", "#000007"]]


def test_clear_takes_no_arguments():
    with pytest.raises(TypeError):
        tarnwick.clear_color_bindings(1)


def test_after_clearing_pages_carry_no_script():
    tarnwick.bind_colors({"A": 1})
    assert tarnwick.clear_color_bindings() is None
    assert binding_map() is None
    assert "(function(){var m={" not in page()


def test_value_that_edits_the_dictionary_while_it_is_read():
    bindings = {}

    class Sneaky:
        def __index__(self):
            bindings.clear()
            return 0xABCDEF

    bindings.update({"A": Sneaky(), "B": 2})
    tarnwick.bind_colors(bindings)
    assert binding_map() == [["A", "#ABCDEF"], ["B", "#000002"]]


def test_large_dictionary():
    tarnwick.bind_colors({f"L{i}": i for i in range(20000)})
    tarnwick.bind_colors({"L5": 0xFFFFFF})
    found = binding_map()
    assert len(found) == 20000
    assert found[5] == ["L5", "#FFFFFF"]


def test_bindings_are_shared_by_every_thread():
    done = threading.Event()

    def bind():
        tarnwick.bind_colors({"A": 0x123456})
        done.set()

    t = threading.Thread(target=bind)
    t.start()
    t.join()
    assert done.is_set()
    assert binding_map() == [["A", "#123456"]]


def test_pages_built_earlier_keep_their_bindings():
    tarnwick.bind_colors({"A": 1})
    before = page()
    tarnwick.bind_colors({"A": 2})
    assert binding_map(before) == [["A", "#000001"]]
    assert binding_map() == [["A", "#000002"]]
