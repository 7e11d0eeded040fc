"""User aliases from Python: editing, listing, resolving, and the alias file."""
import json
import os

import pytest

import tarnwick


@pytest.fixture(autouse=True)
def clean_aliases(tmp_path, monkeypatch):
    """Every test starts with no user aliases and a home folder of its own."""
    monkeypatch.setenv("HOME", str(tmp_path / "home"))
    monkeypatch.delenv("USERPROFILE", raising=False)
    tarnwick._alias_reset()
    yield
    tarnwick._alias_reset()


def aliases():
    return json.loads(tarnwick._alias_list_json())


def test_add_remove_reset():
    assert tarnwick._alias_add("build_bar", "bb") is True
    assert tarnwick._alias_add("build_bar", "bb") is False
    assert tarnwick._alias_add(method="build_pie", alias="bb") is True
    assert aliases() == {"build_bar": ["bb"], "build_pie": ["bb"]}
    assert tarnwick._alias_remove("nothing", "bb") is False
    assert tarnwick._alias_remove("build_bar", "zz") is False
    assert tarnwick._alias_remove("build_bar", "bb") is True
    assert tarnwick._alias_list_json() == '{"build_bar":[],"build_pie":["bb"]}'
    assert tarnwick._alias_reset() is None
    assert tarnwick._alias_list_json() == "{}"


def test_resolve_reads_user_aliases_only():
    assert tarnwick._alias_resolve("pie") is None
    tarnwick._alias_add("build_funnel", "pie")
    assert tarnwick._alias_resolve(name="pie") == "build_funnel"
    # The built-in table still comes first for calls.
    assert tarnwick._alias_resolve("nothing") is None


def test_user_alias_reaches_calls():
    tarnwick._alias_add("build_bar", "my_bars")
    page = tarnwick._tarn_call("my_bars", json.dumps({"labels": ["a"], "values": [1]}))
    assert "<svg" in page


@pytest.mark.parametrize("target", ["area", "surface", "choropleth", "kde", "bubble"])
def test_user_alias_of_a_builtin_alias_is_unknown(target):
    # Built-in aliases resolve the call name once; the user alias's target is
    # looked up in the function table, which answers to its own names only.
    assert isinstance(tarnwick._tarn_call(target, "{}"), str)
    tarnwick._alias_add(target, "mine")
    for call in (lambda: tarnwick._tarn_call("mine", "{}"), lambda: tarnwick._tarn_call_fast("mine")):
        with pytest.raises(ValueError) as err:
            call()
        assert str(err.value) == "tarnwick: unknown function 'mine'"


def test_save_reset_load_round_trip(tmp_path):
    tarnwick._alias_add("build_bar", "été")
    tarnwick._alias_add("build_bar", 'q"uote')
    tarnwick._alias_add("x", "line\nfeed")
    before = tarnwick._alias_list_json()
    path = tarnwick._alias_save()
    assert path == str(tmp_path / "home" / ".tarnwick" / "config.json")
    with open(path, "rb") as f:
        assert f.read() == before.encode()
    tarnwick._alias_reset()
    assert tarnwick._alias_load() is True
    assert tarnwick._alias_list_json() == before
    assert tarnwick._alias_load(None) is True  # twice: nothing changes
    assert tarnwick._alias_list_json() == before


def test_default_path_without_any_home(tmp_path, monkeypatch):
    monkeypatch.delenv("HOME")
    monkeypatch.chdir(tmp_path)
    assert tarnwick._alias_save() == "./.tarnwick/config.json"
    assert (tmp_path / ".tarnwick" / "config.json").read_text() == "{}"


def test_load_appends_after_existing_aliases(tmp_path):
    path = tmp_path / "aliases.json"
    path.write_text('{"t":["a","b"],"u":[]}')
    tarnwick._alias_add("t", "b")
    tarnwick._alias_add("t", "z")
    assert tarnwick._alias_load(str(path)) is True
    assert aliases() == {"t": ["b", "z", "a"], "u": []}


def test_save_creates_directories_and_replaces_the_file(tmp_path):
    path = tmp_path / "a" / "b" / "config.json"
    tarnwick._alias_add("t", "a")
    assert tarnwick._alias_save(str(path)) == str(path)
    assert path.read_text() == '{"t":["a"]}'
    tarnwick._alias_reset()
    tarnwick._alias_save(path=str(path))
    assert path.read_text() == "{}"
    # The file was replaced in one step: no temporary file stays behind.
    assert os.listdir(path.parent) == ["config.json"]


@pytest.mark.parametrize(
    "content",
    [b"", b'{"t":["a"]', b"[]", b'{"t":"a"}', b'{"t":["a",1]}', b'{"t":["a"]} x', b"[" * 100000,
     b'{"t":[' + b"[" * 100000 + b"]}"],
    ids=["empty", "truncated", "array", "string value", "number alias", "trailing", "deep", "deep value"],
)
def test_unusable_files_answer_false_and_keep_the_aliases(tmp_path, content):
    path = tmp_path / "config.json"
    path.write_bytes(content)
    tarnwick._alias_add("keep", "me")
    assert tarnwick._alias_load(str(path)) is False
    assert aliases() == {"keep": ["me"]}


def test_missing_file_answers_false(tmp_path):
    assert tarnwick._alias_load(str(tmp_path / "none.json")) is False
    assert tarnwick._alias_load() is False


@pytest.mark.parametrize("content", [b'{"t":["\xff"]}', b"\xc3", b"\xed\xa0\x80"])
def test_invalid_utf8_raises_and_keeps_the_aliases(tmp_path, content):
    path = tmp_path / "config.json"
    path.write_bytes(content)
    tarnwick._alias_add("keep", "me")
    with pytest.raises(OSError, match="^stream did not contain valid UTF-8$"):
        tarnwick._alias_load(str(path))
    assert aliases() == {"keep": ["me"]}


def test_os_errors(tmp_path):
    tarnwick._alias_add("keep", "me")
    with pytest.raises(OSError, match=r"^Is a directory \(os error 21\)$"):
        tarnwick._alias_load(str(tmp_path))
    with pytest.raises(OSError, match=r"^No such file or directory \(os error 2\)$"):
        tarnwick._alias_save("")
    with pytest.raises(OSError, match=r"^Is a directory \(os error 21\)$"):
        tarnwick._alias_save(str(tmp_path))
    (tmp_path / "file").write_text("keep")
    with pytest.raises(OSError, match=r"\(os error \d+\)$"):
        tarnwick._alias_save(str(tmp_path / "file" / "config.json"))
    assert (tmp_path / "file").read_text() == "keep"
    with pytest.raises(ValueError, match="^path contains a NUL byte$"):
        tarnwick._alias_save(str(tmp_path / "x\0y"))
    assert not (tmp_path / "x").exists()
    assert aliases() == {"keep": ["me"]}


@pytest.mark.skipif(os.geteuid() == 0, reason="permissions do not apply to root")
def test_unreadable_and_unwritable_files(tmp_path):
    path = tmp_path / "config.json"
    path.write_text('{"t":["a"]}')
    path.chmod(0)
    with pytest.raises(OSError, match=r"^Permission denied \(os error 13\)$"):
        tarnwick._alias_load(str(path))
    with pytest.raises(OSError, match=r"^Permission denied \(os error 13\)$"):
        tarnwick._alias_save(str(path))
    path.chmod(0o600)
    assert path.read_text() == '{"t":["a"]}'


@pytest.mark.parametrize(
    "call",
    [
        lambda: tarnwick._alias_add("a"),
        lambda: tarnwick._alias_add("a", 1),
        lambda: tarnwick._alias_add(None, "a"),
        lambda: tarnwick._alias_remove("a", b"b"),
        lambda: tarnwick._alias_resolve(None),
        lambda: tarnwick._alias_resolve(),
        lambda: tarnwick._alias_save(1),
        lambda: tarnwick._alias_load(b"path"),
        lambda: tarnwick._alias_reset(1),
        lambda: tarnwick._alias_list_json(1),
    ],
)
def test_argument_types(call):
    with pytest.raises(TypeError):
        call()


def test_argument_error_names_the_parameter():
    with pytest.raises(TypeError, match="argument 'alias'"):
        tarnwick._alias_add("a", 1)
    with pytest.raises(TypeError, match="argument 'path'"):
        tarnwick._alias_save(1)
