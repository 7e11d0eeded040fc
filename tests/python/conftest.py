"""Fixtures shared by the Python tests."""
import os
import tempfile

# Models saved by a test go to a folder of the test run, never the user's registry.
os.environ["TARNWICK_REGISTRY_DIR"] = tempfile.mkdtemp(prefix="tarnwick-registry-")
