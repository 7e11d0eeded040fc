"""A process forked after the worker pool ran (as multiprocessing does on Linux)
still builds large pages: the pool's threads are not copied into the child."""
import os
import subprocess
import sys

# Runs in a fresh interpreter, so that the fork happens in a small process of
# our own rather than inside the test runner.
SCRIPT = r"""
import json, os, re, sys, time
import tarnwick

def bar_page(n):
    request = {"labels": [f"b{i}" for i in range(n)], "values": [float(i % 997) - 3.0 for i in range(n)]}
    return re.sub(r"twp\d+", "twp", tarnwick._tarn_call("bar", json.dumps(request)))

# 60,000 bars take the parallel min/max path on the pool.
parent_page = bar_page(60_000)
if len(os.sched_getaffinity(0)) > 1:
    # The pool's threads exist before the fork (the interpreter has no others).
    deadline = time.monotonic() + 30
    while len(os.listdir("/proc/self/task")) < 2:
        if time.monotonic() > deadline:
            print("pool threads never started")
            sys.exit(4)
        time.sleep(0.01)

pid = os.fork()
if pid == 0:
    same = bar_page(60_000) == parent_page
    print("child same page" if same else "child page differs", flush=True)
    sys.exit(0 if same else 3)  # a normal interpreter exit, library teardown included

deadline = time.monotonic() + 120
while True:
    done, status = os.waitpid(pid, os.WNOHANG)
    if done:
        break
    if time.monotonic() > deadline:
        os.kill(pid, 9)
        os.waitpid(pid, 0)
        print("child hung")
        sys.exit(2)
    time.sleep(0.02)
sys.exit(os.waitstatus_to_exitcode(status))
"""


def test_child_forked_after_a_parallel_run_builds_a_60000_bar_page():
    done = subprocess.run([sys.executable, "-c", SCRIPT], capture_output=True, text=True, timeout=300)
    assert done.returncode == 0, done.stdout + done.stderr
    assert "child same page" in done.stdout
