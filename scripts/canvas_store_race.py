"""Saves and loads of a named dashboard while another process keeps swapping
the dashboard's folder in the store for a link to a folder outside it, with
HOME in a scratch folder.

    .venv/bin/python scripts/canvas_store_race.py [--seconds 20] [--saves N] [--processes 2]

Each saving process saves and loads "team/q3" again and again; this script
meanwhile renames the store's folder "team" away and puts a link to the
folder "outside" at its place, and back, as fast as it can. The folder
outside holds a dashboard of its own, "q3.json". A save may be refused while
the link is in place, but no save may write outside and no load may return
the dashboard outside. The saving processes stop after `--seconds` or after
`--saves` saves each, whichever comes first. Prints what it counted; exits 1
when a promise was broken.
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

SAVER = """
import json, sys, time, tarnwick
deadline, saves = time.time() + float(sys.argv[1]), int(sys.argv[2])
cv = tarnwick.Canvas(10, 10)
cv.circle(1, 2, 3)
counts = {"saved": 0, "refused": 0, "loaded": 0, "not_loaded": 0, "widths": [], "errors": []}
for k in range(saves):
    if time.time() > deadline:
        break
    try:
        tarnwick.canvas_save_named(cv, "team/q3")
        counts["saved"] += 1
    except (ValueError, OSError) as e:
        counts["refused"] += 1
        text = str(e).split(":")[0]
        if text not in counts["errors"]:
            counts["errors"].append(text)
    try:
        width = json.loads(tarnwick.canvas_load_named("team/q3").to_json())["width"]
        counts["loaded"] += 1
        if width not in counts["widths"]:
            counts["widths"].append(width)
    except (ValueError, OSError, KeyError):
        counts["not_loaded"] += 1
print(json.dumps(counts))
"""

OUTSIDE = """
import tarnwick
tarnwick.Canvas(999, 999).save("outside/q3.json")
tarnwick.canvas_save_named(tarnwick.Canvas(10, 10), "team/q3")
"""


def snapshot(folder):
    out = {}
    for root, dirs, files in os.walk(folder):
        for name in dirs + files:
            path = os.path.join(root, name)
            info = os.lstat(path)
            content = None
            if os.path.isfile(path):
                with open(path, "rb") as f:
                    content = f.read()
            out[os.path.relpath(path, folder)] = (info.st_ino, info.st_mtime_ns, content)
    return out


class Swapper(threading.Thread):
    """Puts a link to `outside` at the place of `team` and the folder back,
    over and over, until stopped."""

    def __init__(self, team, outside):
        super().__init__(daemon=True)
        self.team, self.parked, self.link = team, team + ".parked", team + ".link"
        os.symlink(outside, self.link)
        self.stop = threading.Event()
        self.swaps = 0

    def move(self, source, target):
        # A save may have made a new folder at the place meanwhile.
        for _ in range(2):
            try:
                os.rename(source, target)
                return True
            except FileNotFoundError:
                return False
            except OSError:
                if os.path.isdir(target) and not os.path.islink(target):
                    shutil.rmtree(target, ignore_errors=True)
        return False

    def run(self):
        while not self.stop.is_set():
            if self.move(self.team, self.parked) and self.move(self.link, self.team):
                self.swaps += 1
                self.move(self.team, self.link)
            self.move(self.parked, self.team)
            # The folder stands at its place a moment each round: on a busy
            # machine a swapper that never let go of the processor left no
            # load a moment to land, and none was seen to succeed.
            time.sleep(0.0005)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--seconds", type=float, default=20.0)
    parser.add_argument("--saves", type=int, default=10 ** 9)
    parser.add_argument("--processes", type=int, default=2)
    args = parser.parse_args()

    home = tempfile.mkdtemp(prefix="tw_canvas_race_")
    try:
        env = {k: v for k, v in os.environ.items() if k not in ("HOME", "USERPROFILE")}
        env["HOME"] = home
        os.mkdir(os.path.join(home, "outside"))
        subprocess.run([sys.executable, "-c", OUTSIDE], env=env, cwd=home, check=True)
        outside = os.path.join(home, "outside")
        before = snapshot(outside)
        swapper = Swapper(os.path.join(home, ".tarnwick", "canvas", "team"), outside)
        swapper.start()
        savers = [subprocess.Popen([sys.executable, "-c", SAVER, str(args.seconds), str(args.saves)], env=env,
                                   cwd=home, stdout=subprocess.PIPE, text=True) for _ in range(args.processes)]
        results = [json.loads(p.communicate(timeout=args.seconds + 600)[0]) for p in savers]
        swapper.stop.set()
        swapper.join()
        if any(p.returncode != 0 for p in savers):
            print("FAILED: a saving process ended with an error")
            return 1
        totals = {key: sum(r[key] for r in results) for key in ("saved", "refused", "loaded", "not_loaded")}
        widths = sorted({w for r in results for w in r["widths"]})
        errors = sorted({e for r in results for e in r["errors"]})
        print(f"{swapper.swaps} swaps; {totals['saved']} saves kept inside the store, {totals['refused']} refused "
              f"({'; '.join(errors) or 'none'}); {totals['loaded']} loads, {totals['not_loaded']} refused; "
              f"widths loaded: {widths}")
        broken = []
        if snapshot(outside) != before:
            broken.append("a save wrote into the folder outside the store")
        if 999 in widths:
            broken.append("a load returned the dashboard outside the store")
        if swapper.swaps == 0:
            broken.append("the folder was never swapped")
        for message in broken:
            print("FAILED:", message)
        return 1 if broken else 0
    finally:
        shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
