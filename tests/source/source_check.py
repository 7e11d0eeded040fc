"""What the checks that read src/ share: a tree planted with faults for their
self-tests, and the command line (`check.py [SRC]` or `check.py --self-test`)."""
import sys
import tempfile
from pathlib import Path


def planted_faults_found(check, files, expected):
    """Runs `check` over a tree of `files` (path: text) and compares its faults
    with `expected`: each expected text must begin one reported fault, and
    nothing else may be reported. Returns the exit status."""
    with tempfile.TemporaryDirectory() as tmp:
        src = Path(tmp)
        for name, text in files.items():
            (src / name).parent.mkdir(parents=True, exist_ok=True)
            (src / name).write_text(text)
        faults = check(src)
    missing = [e for e in expected if not any(f.startswith(e) for f in faults)]
    if missing or len(faults) != len(expected):
        print("self-test: expected", *expected, "reported", *faults, sep="\n")
        return 1
    print("self-test: every planted fault reported")
    return 0


def run(check, self_test, passed):
    """The command line of a check: prints each fault and exits 1 when there
    is one, else prints `passed`."""
    if sys.argv[1:] == ["--self-test"]:
        sys.exit(self_test())
    src = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "src"
    faults = check(src)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} fault(s)")
        sys.exit(1)
    print(passed)
