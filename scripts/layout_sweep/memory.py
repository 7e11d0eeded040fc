"""What the renderers of one Chromium hold in memory, read from /proc while a
page loads: the most any of them held since the load began, and a limit past
which the renderer is ended, so that one page that takes gigabytes is a
finding of its own instead of the end of the run (or of another helper's
browser, when the machine runs out)."""
import os
import signal
import threading
import time

PAGE_BYTES = os.sysconf("SC_PAGE_SIZE") if hasattr(os, "sysconf") else 4096
# How often the renderers' memory is read, and how often the renderers
# themselves are looked for again (a new tab, a crashed one replaced).
POLL = 0.1
RESCAN = 1.0


class MemoryOver(Exception):
    """A renderer passed the limit and was ended."""

    def __init__(self, peak, limit):
        super().__init__(f"the renderer grew past {limit:.0f} MB ({peak:.0f} MB when it was ended)")
        self.peak = peak
        self.limit = limit


def resident_mb(pid):
    """The memory a process holds (its resident set), in MB; 0 once it is gone."""
    try:
        with open(f"/proc/{pid}/statm", encoding="ascii") as f:
            return int(f.read().split()[1]) * PAGE_BYTES / 2 ** 20
    except (OSError, ValueError, IndexError):
        return 0.0


def renderers_of(root):
    """The renderer processes below the browser process `root`."""
    children = {}
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        try:
            with open(f"/proc/{name}/stat", encoding="ascii", errors="replace") as f:
                parent = int(f.read().rsplit(")", 1)[1].split()[1])
        except (OSError, ValueError, IndexError):
            continue
        children.setdefault(parent, []).append(int(name))
    found, todo = [], list(children.get(root, []))
    while todo:
        pid = todo.pop()
        todo += children.get(pid, [])
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                if b"--type=renderer" in f.read():
                    found.append(pid)
        except OSError:
            pass
    return found


class Watch:
    """A thread reading the memory of a browser's renderers: `peak` is the
    most one held since `restart()`, `now()` what the largest holds; a
    renderer past `limit` MB (None: no limit) is ended and `tripped` says by
    how much."""

    def __init__(self, root, limit=None):
        self.root = root
        self.limit = limit
        self.peak = 0.0
        self.tripped = None
        self._pids = []
        self._stop = threading.Event()
        self._lock = threading.Lock()
        self._thread = threading.Thread(target=self._run, name="renderer-memory", daemon=True)
        self._thread.start()

    def restart(self, pids=None):
        """A new load begins: its peak starts from what the renderers (`pids`,
        else the ones found in /proc) hold now."""
        with self._lock:
            self._pids = renderers_of(self.root) if pids is None else list(pids)
            self.peak = self.now()
            self.tripped = None

    def now(self):
        """What the largest renderer holds."""
        return max((resident_mb(p) for p in self._pids), default=0.0)

    def close(self):
        self._stop.set()
        self._thread.join(timeout=2)

    def _run(self):
        scanned = 0.0
        while not self._stop.wait(POLL):
            with self._lock:
                if time.monotonic() - scanned > RESCAN:
                    self._pids = renderers_of(self.root)
                    scanned = time.monotonic()
                for pid in self._pids:
                    mb = resident_mb(pid)
                    self.peak = max(self.peak, mb)
                    if self.limit is not None and mb > self.limit:
                        self.tripped = self.tripped or MemoryOver(mb, self.limit)
                        try:
                            os.kill(pid, signal.SIGKILL)
                        except OSError:
                            pass
