"""Saves of different pages to one path of the caller's from several processes
and threads at once, while this script reads the path as fast as it can.

    .venv/bin/python scripts/caller_file_race.py [--seconds 20] [--processes 2] [--threads 8]
        [--writer Chart.save|TarnDFrame.to_csv|Canvas.save]

Each thread of each saving process writes its own page (from 37 KB to
6 MB, every one different) to the same file, over and over, through the
chosen writer. Meanwhile this script reads the file again and again; after
the savers stop it reads it once more. A promise is broken when a read (or
the file left at the end) is not one whole page, or when a temporary file
stays beside it. Prints what it counted; exits 1 when a promise was broken.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

# The pages of one writer: page(k) for thread k of process p is the same
# text in every process, so the reader knows every whole page.
PAGES = """
import tarnwick

SIZES = [37_000, 2_000_000, 6_000_000, 150_000, 800_000, 3_000_000, 60_000, 1_200_000]


def size_of(k):
    return SIZES[k % len(SIZES)]


def chart_page(k):
    body = (f"<p>page {k}</p>" * (size_of(k) // 14 + 1))[: size_of(k)]
    return "<html><head></head><body>" + body + "</body></html>"


def frame(k):
    rows = size_of(k) // 8 + 1
    return tarnwick.TarnDFrame({"page": [float(k)] * rows})


def canvas(k):
    cv = tarnwick.Canvas(100 + k, 100)
    for i in range(size_of(k) // 2000 + 1):
        cv.circle(i % 97, k, 3)
    return cv


def writers(k):
    return {"Chart.save": (lambda c: (lambda path: c.save(path)))(tarnwick.Chart(chart_page(k))),
            "TarnDFrame.to_csv": (lambda f: (lambda path: f.to_csv(path)))(frame(k)),
            "Canvas.save": (lambda cv: (lambda path: cv.save(path)))(canvas(k))}
"""

SAVER = PAGES + """
import sys, threading, time
path, writer, seconds, threads, first = sys.argv[1], sys.argv[2], float(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5])
saves = [writers(first + t)[writer] for t in range(threads)]
deadline = time.time() + seconds
counts = [0] * threads
errors = []


def run(t):
    while time.time() < deadline:
        try:
            saves[t](path)
            counts[t] += 1
        except Exception as e:  # noqa: BLE001 - every failure is a broken promise here
            errors.append(repr(e))
            return


workers = [threading.Thread(target=run, args=(t,)) for t in range(threads)]
for w in workers:
    w.start()
for w in workers:
    w.join()
print(sum(counts), len(errors), errors[:3], flush=True)
"""

EXPECTED = PAGES + """
import sys, os
folder, writer, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
for k in range(count):
    writers(k)[writer](os.path.join(folder, str(k)))
"""


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--seconds", type=float, default=20.0)
    parser.add_argument("--processes", type=int, default=2)
    parser.add_argument("--threads", type=int, default=8)
    parser.add_argument("--writer", default="Chart.save", choices=["Chart.save", "TarnDFrame.to_csv", "Canvas.save"])
    args = parser.parse_args()

    work = tempfile.mkdtemp(prefix="tw_caller_race_")
    env = {k: v for k, v in os.environ.items() if k not in ("HOME", "USERPROFILE")}
    env["HOME"] = work
    count = args.processes * args.threads
    pages_dir = os.path.join(work, "pages")
    os.mkdir(pages_dir)
    subprocess.run([sys.executable, "-c", EXPECTED, pages_dir, args.writer, str(count)], env=env, check=True)
    pages = set()
    for k in range(count):
        with open(os.path.join(pages_dir, str(k)), "rb") as f:
            pages.add(f.read())
    target_dir = os.path.join(work, "target")
    os.mkdir(target_dir)
    target = os.path.join(target_dir, "page")
    savers = [subprocess.Popen([sys.executable, "-c", SAVER, target, args.writer, str(args.seconds), str(args.threads),
                                str(p * args.threads)], env=env, stdout=subprocess.PIPE, text=True)
              for p in range(args.processes)]
    reads = partial = 0
    while any(p.poll() is None for p in savers):
        try:
            with open(target, "rb") as f:
                text = f.read()
        except FileNotFoundError:
            time.sleep(0.001)
            continue
        reads += 1
        if text not in pages:
            partial += 1
    outputs = [p.communicate(timeout=600)[0].split(" ", 2) for p in savers]
    saves = sum(int(o[0]) for o in outputs)
    failures = sum(int(o[1]) for o in outputs)
    last_whole = False
    if os.path.exists(target):
        with open(target, "rb") as f:
            last_whole = f.read() in pages
    left = sorted(os.listdir(target_dir))
    print(f"{args.writer}: {saves} saves from {args.processes} processes x {args.threads} threads, "
          f"{failures} failed; {reads} reads, {partial} not one whole page; "
          f"file left {'one whole page' if last_whole else 'MIXED'}; files beside it: {left}")
    broken = []
    if any(p.returncode != 0 for p in savers) or failures:
        broken.append("a save failed: " + "; ".join(o[2].strip() for o in outputs if int(o[1])))
    if partial:
        broken.append("a reader saw a file that is no whole page")
    if not last_whole:
        broken.append("the file left is no whole page")
    if left != ["page"]:
        broken.append("temporary files stayed behind")
    if saves == 0:
        broken.append("nothing was saved")
    for b in broken:
        print("FAILED:", b)
    shutil.rmtree(work, ignore_errors=True)
    return 1 if broken else 0


if __name__ == "__main__":
    sys.exit(main())
