"""Several processes saving into one model registry at once, and writers
killed in the middle of their saves, with HOME in a scratch folder.

    .venv/bin/python scripts/registry_stress.py [--processes 4] [--saves 200] [--kills 5]

First every process saves its models, alternating between two names that
all of them share: the index must then hold every record, each version of a
name handed out exactly once, and no temporary file. Then a process saving
large models is killed (SIGKILL) while it saves, again and again: after each
kill the index must read whole, and one more save must remove the temporary
files the killed writers left. Prints what it checked; exits 1 at the first
promise broken.
"""
import argparse
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SAVER = """
import json, sys, tarnwick
who, saves = sys.argv[1], int(sys.argv[2])
versions = {"a": [], "b": []}
for k in range(saves):
    name = "ab"[k % 2]
    answer = json.loads(tarnwick._tarn_call("ml_save_model", json.dumps({"name": name, "payload": f"{who}-{k}"})))
    versions[name].append(answer["version"])
print(json.dumps(versions))
"""

BIG_SAVER = """
import json, tarnwick
payload = "p" * 4_000_000
k = 0
while True:
    tarnwick._tarn_call("ml_save_model", json.dumps({"name": "big%d" % (k % 3), "payload": payload}))
    k += 1
"""


def fail(message):
    print("FAILED:", message)
    sys.exit(1)


def index_of(folder):
    with open(os.path.join(folder, "index.json"), encoding="utf-8") as f:
        return json.load(f)["entries"]


def leftovers(folder):
    return sorted(n for n in os.listdir(folder) if ".tmp-" in n)


def concurrent_saves(env, folder, processes, saves):
    started = time.time()
    procs = [subprocess.Popen([sys.executable, "-c", SAVER, f"p{p}", str(saves)], env=env, stdout=subprocess.PIPE,
                              text=True) for p in range(processes)]
    answers = [json.loads(proc.communicate()[0]) for proc in procs]
    if any(proc.returncode != 0 for proc in procs):
        fail("a saving process failed")
    entries = index_of(folder)
    for name in "ab":
        handed_out = sorted(v for a in answers for v in a[name])
        expected = list(range(1, len(handed_out) + 1))
        if handed_out != expected:
            fail(f"versions of '{name}' handed out more than once or skipped")
        stored = sorted(r["version"] for r in entries.get(name, []))
        if stored != expected:
            fail(f"'{name}': {len(stored)} records stored of {len(expected)} saved")
    if leftovers(folder):
        fail(f"temporary files left: {leftovers(folder)}")
    total = processes * saves
    print(f"{processes} processes x {saves} saves: all {total} records kept, versions unique per name "
          f"({time.time() - started:.1f} s)")


def killed_saves(env, folder, kills):
    for _ in range(kills):
        proc = subprocess.Popen([sys.executable, "-c", BIG_SAVER], env=env)
        # Killed while its temporary file is being written.
        mine = f".tmp-{proc.pid}-"
        deadline = time.time() + 60
        while time.time() < deadline and not any(mine in n for n in os.listdir(folder)):
            time.sleep(0.001)
        proc.send_signal(signal.SIGKILL)
        proc.wait()
        if not any(mine in n for n in leftovers(folder)):
            fail("no save was seen in progress")
        try:
            index_of(folder)
        except ValueError as e:
            fail(f"the index does not read whole after a kill: {e}")
        if len(leftovers(folder)) > 1:
            fail(f"a later writer left the temporary files of the killed ones: {leftovers(folder)}")
    print(f"{kills} writers killed while saving: the index read whole each time, and each writer's first save "
          "removed the temporary file of the one killed before it")
    subprocess.run([sys.executable, "-c", SAVER, "after", "1"], env=env, check=True, stdout=subprocess.DEVNULL)
    if leftovers(folder):
        fail(f"the next save left the temporary file of the last killed writer: {leftovers(folder)}")
    print("the next save removed the last one")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--processes", type=int, default=4)
    parser.add_argument("--saves", type=int, default=200, help="saves per process")
    parser.add_argument("--kills", type=int, default=5)
    args = parser.parse_args()
    home = tempfile.mkdtemp(prefix="tarnwick-registry-stress-")
    try:
        env = {k: v for k, v in os.environ.items() if k not in ("USERPROFILE", "TARNWICK_REGISTRY_DIR")}
        env["HOME"] = home
        folder = os.path.join(home, ".tarnwick", "registry")
        concurrent_saves(env, folder, args.processes, args.saves)
        killed_saves(env, folder, args.kills)
    finally:
        shutil.rmtree(home, ignore_errors=True)
    print("all held")


if __name__ == "__main__":
    main()
