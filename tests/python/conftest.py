"""Fixtures shared by the Python tests."""
import pytest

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
