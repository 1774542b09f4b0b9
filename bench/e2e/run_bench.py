#!/usr/bin/env python3
"""Side-by-side benchmark of the shell against a bare WebKitGTK program.

Both programs load the same page from the stand-in studio (served with
COOP/COEP headers so performance.now() is precise) under one virtual display
and one session bus. Measured, for each program:
  - invoke latency on the scheme path and the posted-message path:
    1000 sequential requests (p50, p99) and 200 concurrent (total time);
    the shell answers plugin:app|version, the bare program echoes;
  - cold start: from exec to the page's load event reaching the studio;
  - memory: proportional set size (PSS) of the whole process tree after load.

  run_bench.py --app build/corvane-studio --bare build/bench/e2e/bare_webview \\
               --cert build/test-cert/cert.pem --key build/test-cert/key.pem [--runs 5]
"""
import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "e2e"))
from harness import Studio, VirtualDisplay  # noqa: E402

ISOLATION_HEADERS = {"Cross-Origin-Opener-Policy": "same-origin", "Cross-Origin-Embedder-Policy": "require-corp"}


def process_tree(pid):
    """The pid and all its descendants."""
    found, queue = [], [pid]
    while queue:
        current = queue.pop()
        found.append(current)
        try:
            for task in os.listdir("/proc/%d/task" % current):
                with open("/proc/%d/task/%s/children" % (current, task)) as f:
                    queue.extend(int(child) for child in f.read().split())
        except OSError:
            pass
    return found


def pss_kib(pid):
    try:
        with open("/proc/%d/smaps_rollup" % pid) as f:
            for line in f:
                if line.startswith("Pss:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


class Session:
    """One session bus for every run, so no run pays for starting one."""

    def __init__(self):
        self.process = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address"],
                                        stdout=subprocess.PIPE, text=True)
        self.address = self.process.stdout.readline().strip()

    def close(self):
        self.process.terminate()
        self.process.wait()


class Program:
    def __init__(self, name, command):
        self.name = name
        self.command = command


def launch(program, display, session, home):
    env = display.env()
    for name in list(env):
        if name.startswith("XDG_"):
            del env[name]
    env["HOME"] = home
    env["DBUS_SESSION_BUS_ADDRESS"] = session.address
    started = time.monotonic()
    process = subprocess.Popen(program.command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return process, started


def stop(process):
    process.send_signal(signal.SIGTERM)
    try:
        process.wait(10)
    except subprocess.TimeoutExpired:
        for pid in reversed(process_tree(process.pid)):
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        process.wait()


def serve(studio, page, load_only):
    text = page.replace("const LOAD_ONLY = false;", "const LOAD_ONLY = %s;" % ("true" if load_only else "false"))
    studio.serve({"/": text})


def wait_for(studio, key, timeout):
    """The first report holding `key`, with its arrival time."""
    studio.wait_report(lambda r: key in r, timeout=timeout, what="a %r report" % key)
    for report, arrived in studio.timed_reports():
        if isinstance(report, dict) and key in report:
            return report, arrived


def cold_starts(program, display, session, studio, page, runs):
    serve(studio, page, load_only=True)
    home = tempfile.mkdtemp(prefix="corvane-bench-home-")
    starts, memory = [], []
    try:
        for run in range(runs + 1):  # the first run creates the data folders: not counted
            serve(studio, page, load_only=True)
            process, started = launch(program, display, session, home)
            report, arrived = wait_for(studio, "loaded", 60)
            time.sleep(3)  # let the processes settle after load
            tree = process_tree(process.pid)
            total = sum(pss_kib(pid) for pid in tree)
            stop(process)
            if run:
                starts.append(arrived - started)
                memory.append(total)
    finally:
        shutil.rmtree(home, ignore_errors=True)
    return statistics.median(starts), statistics.median(memory) / 1024.0, report.get("isolated")


def invoke_bench(program, display, session, studio, page):
    serve(studio, page, load_only=False)
    home = tempfile.mkdtemp(prefix="corvane-bench-home-")
    try:
        process, _ = launch(program, display, session, home)
        report, _ = wait_for(studio, "result", 300)
        stop(process)
        return report["result"]
    finally:
        shutil.rmtree(home, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--app", required=True)
    parser.add_argument("--bare", required=True)
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--port", type=int, default=47443)
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()

    url = "https://localhost:%d/?v=3" % args.port
    programs = [Program("bare WebKitGTK", [args.bare, url, args.cert, "localhost"]),
                Program("corvane-studio", [args.app])]
    with open(os.path.join(HERE, "bench_page.html")) as f:
        page = f.read()

    display = VirtualDisplay()
    session = Session()
    studio = Studio(args.port, args.cert, args.key)
    studio.server.extra_headers = ISOLATION_HEADERS
    results = {}
    try:
        for program in programs:
            start, mib, isolated = cold_starts(program, display, session, studio, page, args.runs)
            invoke = invoke_bench(program, display, session, studio, page)
            results[program.name] = {"start": start, "memory": mib, "invoke": invoke, "isolated": isolated}
            print("%s: done (cross-origin isolated: %s, answer %r)" % (program.name, isolated, invoke["answer"]),
                  flush=True)
    finally:
        studio.close()
        session.close()
        display.close()

    bare, shell = results["bare WebKitGTK"], results["corvane-studio"]
    rows = [
        ("scheme invoke p50 (ms)", lambda r: r["invoke"]["scheme"]["p50"]),
        ("scheme invoke p99 (ms)", lambda r: r["invoke"]["scheme"]["p99"]),
        ("scheme 200 concurrent (ms)", lambda r: r["invoke"]["scheme"]["concurrent200"]),
        ("message invoke p50 (ms)", lambda r: r["invoke"]["message"]["p50"]),
        ("message invoke p99 (ms)", lambda r: r["invoke"]["message"]["p99"]),
        ("message 200 concurrent (ms)", lambda r: r["invoke"]["message"]["concurrent200"]),
        ("cold start to page load (s)", lambda r: r["start"]),
        ("process tree PSS after load (MiB)", lambda r: r["memory"]),
    ]
    print()
    print("| measure | bare WebKitGTK | corvane-studio | ratio |")
    print("|---|---|---|---|")
    for label, get in rows:
        b, s = get(bare), get(shell)
        ratio = "+%.1f MiB" % (s - b) if "MiB" in label else "%.2fx" % (s / b if b else float("nan"))
        print("| %s | %.3f | %.3f | %s |" % (label, b, s, ratio))
    print("\n(%d cold starts each, median; invoke figures from one run of 1000 sequential and 200 concurrent "
          "requests after warm-up)" % args.runs)


if __name__ == "__main__":
    main()
