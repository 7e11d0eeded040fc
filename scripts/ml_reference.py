"""Writes docs/ml_reference.md, the reference of the `ml_*` entries, from the
entries' own key records (`tarnwick._ml_keys_json()`): for every entry its
request keys with their types and defaults, and its answer keys.

    .venv/bin/python scripts/ml_reference.py          # writes the page
    .venv/bin/python scripts/ml_reference.py --check  # exits 1 when the page differs

tests/python/test_ml_reference.py fails when the page and the records disagree.
"""
import argparse
import json
import pathlib
import sys

PAGE = pathlib.Path(__file__).resolve().parents[1] / "docs" / "ml_reference.md"

HEAD = """# The `ml_*` entries: request and answer keys

Written by `scripts/ml_reference.py` from the entries' key records; do not
edit by hand. Each entry takes one request (a JSON text through
`tarnwick._tarn_call(name, text)`, or keywords through
`tarnwick._tarn_call_fast(name, **keys)`, NumPy arrays included) and answers
one JSON object.

- A key that is absent, or holds a value of another type, reads as its
  default; a key without a default is read as absent (no data, no rows to
  predict). Unknown keys are ignored.
- Data an entry cannot use is refused: the answer is then
  `{"error": "{entry}: {what}"}` alone, for example a NaN or an infinity in
  `x` ("x row 2, column 1 is NaN, an infinity or missing"), labels that are
  not integers, rows of unequal length or fewer labels than rows.
"""


def cell(text):
    return text.replace("|", "\\|")


def table(keys, with_default):
    head = ("| key | type | default | meaning |\n|---|---|---|---|\n" if with_default
            else "| key | type | meaning |\n|---|---|---|\n")
    rows = []
    for k in keys:
        parts = [f"`{k['name']}`", f"`{cell(k['type'])}`"]
        if with_default:
            parts.append(f"`{cell(k['default'])}`" if k["default"] is not None else "")
        parts.append(cell(k["en"]))
        rows.append("| " + " | ".join(parts) + " |\n")
    return head + "".join(rows)


def render(records):
    """The page for the key records (the parsed `_ml_keys_json()`)."""
    out = [HEAD]
    out.append("\n## Entries\n\n")
    out.extend(f"- [`{r['entry']}`](#{r['entry']})\n" for r in records)
    for r in records:
        out.append(f"\n## {r['entry']}\n\nRequest:\n\n")
        out.append(table(r["request"], True))
        out.append("\nAnswer:\n\n")
        out.append(table(r["answer"], False))
    return "".join(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare the page with the records instead of writing it")
    args = parser.parse_args()
    import tarnwick

    page = render(json.loads(tarnwick._ml_keys_json()))
    if args.check:
        if not PAGE.exists() or PAGE.read_text(encoding="utf-8") != page:
            print(f"{PAGE} differs from the key records: run scripts/ml_reference.py", file=sys.stderr)
            sys.exit(1)
        return
    PAGE.parent.mkdir(exist_ok=True)
    PAGE.write_text(page, encoding="utf-8")


if __name__ == "__main__":
    main()
