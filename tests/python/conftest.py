"""Fixtures shared by the Python tests."""
import os
import tempfile

# Models saved by a test go to a folder of the test run, never the user's registry.
os.environ["TARNWICK_REGISTRY_DIR"] = tempfile.mkdtemp(prefix="tarnwick-registry-")


import sys  # noqa: E402
from pathlib import Path  # noqa: E402

import pytest  # noqa: E402

SCRIPTS = Path(__file__).resolve().parents[2] / "scripts"


@pytest.fixture(scope="session")
def gallery(tmp_path_factory):
    """The folder of every gallery page `make demo` writes, built once by
    this checkout's module (the served web app's page aside, which needs a
    running server)."""
    if str(SCRIPTS) not in sys.path:
        sys.path.insert(0, str(SCRIPTS))
    import demo
    out = tmp_path_factory.mktemp("gallery")
    demo.save_gallery(out, served=False)
    return out
