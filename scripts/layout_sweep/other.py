"""The layout methods applied by the module of another Python (another
checkout's `.venv/bin/python`): a child process of that Python, running this
package's `serve`, answers one request a line. The methods and their
arguments are this package's (`plan.METHODS`), so both modules are given the
same calls."""
import json
import subprocess
import sys
from pathlib import Path

# The folder this package is found in, for the child to import it from.
HOME = Path(__file__).resolve().parent.parent
SERVE = "import sys; sys.path.insert(0, sys.argv[1]); from layout_sweep.other import serve; serve()"


class OtherError(Exception):
    """The other module raised, or its process ended."""


class OtherModule:
    """A child process of `python` applying methods to pages with its module."""

    def __init__(self, python):
        self.python = str(python)
        self.proc = None
        self.module = None
        self._start()

    def _start(self):
        self.proc = subprocess.Popen([self.python, "-c", SERVE, str(HOME)], stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, text=True, encoding="utf-8")
        hello = self._answer()
        if "module" not in hello:
            raise OtherError(f"{self.python} does not run the methods: it {hello.get('error', 'gave no answer')}")
        self.module = hello["module"]

    def _answer(self):
        line = self.proc.stdout.readline()
        if not line:
            code = self.proc.wait()
            self.proc = None
            return {"error": f"ended its process (exit {code})"}
        return json.loads(line)

    def apply(self, path, combo):
        """The page at `path` after the methods of `combo`, applied by the
        other module; raises OtherError with what went wrong there ("raised
        ...", "ended its process ...")."""
        if self.proc is None:
            self._start()  # the last request ended it: a page of its own may crash a module
        self.proc.stdin.write(json.dumps({"page": str(path), "methods": list(combo)}) + "\n")
        self.proc.stdin.flush()
        answer = self._answer()
        if "error" in answer:
            raise OtherError(answer["error"])
        return answer["html"]

    def close(self):
        if self.proc is not None:
            self.proc.stdin.close()
            try:
                self.proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
            self.proc = None


def serve():
    """The child's loop: {"page": path, "methods": [...]} a line in, {"html":
    page} or {"error": text} a line out; the first line out names the module."""
    from .plan import apply_methods
    answers = sys.stdout
    sys.stdout = sys.stderr  # whatever the module prints stays out of the answers, in the run's log

    def answer(obj):
        answers.write(json.dumps(obj) + "\n")
        answers.flush()
    try:
        import tarnwick
    except Exception as exc:
        answer({"error": f"cannot import tarnwick ({type(exc).__name__}: {exc})"})
        return
    answer({"module": tarnwick.__file__})
    held = (None, None)
    for line in sys.stdin:
        try:
            ask = json.loads(line)
            if held[0] != ask["page"]:
                held = (ask["page"], Path(ask["page"]).read_text(encoding="utf-8"))
            answer({"html": apply_methods(held[1], tuple(ask["methods"]))[1]})
        except Exception as exc:
            answer({"error": f"raised {type(exc).__name__}: {exc}"[:300]})
