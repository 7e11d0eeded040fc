"""Fixtures shared by the Python tests."""
import os
import tempfile

import pytest

# Models saved by a test go to a folder of the test run, never the user's registry.
os.environ["TARNWICK_REGISTRY_DIR"] = tempfile.mkdtemp(prefix="tarnwick-registry-")

import tarnwick


@pytest.fixture
def clean_config():
    """The calling thread's configuration and palette theme reset before and after the test."""

    def reset():
        tarnwick._reset_config()
        tarnwick._reset_theme()

    reset()
    yield
    reset()
