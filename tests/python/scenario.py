"""Pieces of the scripts that file and store tests run in a process of their
own (the stores read their files once per process)."""

# `raises(kind, call)`: the message of the `kind` exception that `call`
# raises; fails when it raises none.
RAISES = """
def raises(kind, call):
    try:
        call()
    except kind as e:
        return str(e)
    raise AssertionError("no " + kind.__name__)
"""
