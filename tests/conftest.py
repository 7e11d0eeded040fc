"""What every Python and browser test shares.

The tests run spread over several worker processes (pytest-xdist), each one
taking tests as it runs dry, so the test a worker runs next is anybody's:
whatever process-wide setting a test changes is put back after it, and no test
sees what another one set."""
import pytest

import tarnwick


def reset_process_settings():
    tarnwick._reset_config()
    tarnwick._reset_theme()
    tarnwick._reset_global_background()
    tarnwick.clear_color_bindings()
    tarnwick._alias_reset()
    tarnwick._set_auto_display(False)


@pytest.fixture
def clean_config():
    """The calling thread's configuration and palette theme reset before and after the test."""

    def reset():
        tarnwick._reset_config()
        tarnwick._reset_theme()

    reset()
    yield
    reset()


@pytest.fixture(autouse=True)
def process_settings_put_back():
    """The page configuration, palette theme, page background, colour
    bindings, user aliases and automatic display are at their defaults after
    every test. Environment variables go through `monkeypatch`, which puts
    them back by itself."""
    yield
    reset_process_settings()
