#!/usr/bin/env python3
"""Side-by-side benchmark of the shell against a bare WebKitGTK program.

The programs load the same page from the stand-in studio (served with
COOP/COEP headers so performance.now() is precise) under one virtual display
and one session bus. Measured, for each program:
  - invoke latency on the scheme path and the posted-message path:
    1000 sequential requests (p50, p99) and 200 concurrent (total time);
    the shell answers plugin:app|version, the bare program echoes;
  - cold start: from exec to the page's load event reaching the studio;
  - memory: proportional set size (PSS) of the whole process tree after load.

A third program, the bare one running the shell's own page scripts, sends
the same requests through the bridge's invoke to the same echo. Its invoke
figures split the shell's cost in two: the page-side work of the bridge
(against the bare echo) and the shell's own handling (against it). A fourth,
the bare one answering posted messages with a two-argument call as the
bridge's answers are, shows what that form alone costs: the engine runs a call
with one JSON argument without compiling it, and compiles any other script.

Single runs of the invoke figures swing by a fifth on a shared machine, so the
programs take turns for several rounds and each figure is the median of its
rounds.

  run_bench.py --app build/corvane-studio --bare build/bench/e2e/bare_webview \\
               --page-scripts build/bench/e2e/dump_shell_page_scripts \\
               --cert build/test-cert/cert.pem --key build/test-cert/key.pem [--runs 5] [--rounds 5]
"""
import argparse
import json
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


def write_page_scripts(dump_tool, folder):
    """The shell's page scripts, one file each, in registration order."""
    dumped = json.loads(subprocess.run([dump_tool], check=True, capture_output=True, text=True).stdout)
    files = []
    for number, text in enumerate(dumped["page_scripts"]):
        path = os.path.join(folder, "page-script-%d.js" % (number + 2))
        with open(path, "w") as f:
            f.write(text)
        files.append(path)
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--app", required=True)
    parser.add_argument("--bare", required=True)
    parser.add_argument("--page-scripts", required=True, help="the dump_shell_page_scripts tool")
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--port", type=int, default=47443)
    parser.add_argument("--runs", type=int, default=5, help="cold starts per program")
    parser.add_argument("--rounds", type=int, default=5, help="invoke runs per program, taking turns")
    args = parser.parse_args()

    url = "https://localhost:%d/?v=3" % args.port
    script_folder = tempfile.mkdtemp(prefix="corvane-bench-scripts-")
    bare_command = [args.bare, url, args.cert, "localhost"]
    bare = Program("bare WebKitGTK", bare_command)
    two_arguments = Program("bare, two-argument answer", bare_command + ["--two-argument-answer"])
    bridged = Program("bare + page scripts", bare_command + write_page_scripts(args.page_scripts, script_folder))
    shell = Program("corvane-studio", [args.app])
    with open(os.path.join(HERE, "bench_page.html")) as f:
        page = f.read()

    display = VirtualDisplay()
    session = Session()
    studio = Studio(args.port, args.cert, args.key)
    studio.server.extra_headers = ISOLATION_HEADERS
    invoke_programs = (bare, two_arguments, bridged, shell)
    results = {program.name: {"invokes": []} for program in invoke_programs}
    try:
        for program in (bare, shell):
            start, mib, isolated = cold_starts(program, display, session, studio, page, args.runs)
            results[program.name].update(start=start, memory=mib)
            print("%s: cold starts done (cross-origin isolated: %s)" % (program.name, isolated), flush=True)
        for round_number in range(args.rounds):
            for program in invoke_programs:
                invoke = invoke_bench(program, display, session, studio, page)
                results[program.name]["invokes"].append(invoke)
                print("round %d, %s: answer %r, scheme p50 %.3f ms, message p50 %.3f ms" %
                      (round_number + 1, program.name, invoke["answer"], invoke["scheme"]["p50"],
                       invoke["message"]["p50"]), flush=True)
    finally:
        studio.close()
        session.close()
        display.close()
        shutil.rmtree(script_folder, ignore_errors=True)

    def invoke_median(path, figure):
        return lambda r: statistics.median(run[path][figure] for run in r["invokes"])

    def ratio(value, base):
        return "%.2fx" % (value / base) if base else "n/a"

    invoke_rows = [
        ("scheme invoke p50 (ms)", invoke_median("scheme", "p50")),
        ("scheme invoke p99 (ms)", invoke_median("scheme", "p99")),
        ("scheme 200 concurrent (ms)", invoke_median("scheme", "concurrent200")),
        ("message invoke p50 (ms)", invoke_median("message", "p50")),
        ("message invoke p99 (ms)", invoke_median("message", "p99")),
        ("message 200 concurrent (ms)", invoke_median("message", "concurrent200")),
    ]
    b, t, p, s = (results[program.name] for program in invoke_programs)
    print()
    print("| measure | bare WebKitGTK | bare, two-argument answer | bare + page scripts | corvane-studio | "
          "shell / bare | shell / bare + page scripts |")
    print("|---|---|---|---|---|---|---|")
    for label, get in invoke_rows:
        print("| %s | %.3f | %.3f | %.3f | %.3f | %s | %s |" %
              (label, get(b), get(t), get(p), get(s), ratio(get(s), get(b)), ratio(get(s), get(p))))
    print("| cold start to page load (s) | %.3f | | | %.3f | %s | |" %
          (b["start"], s["start"], ratio(s["start"], b["start"])))
    print("| process tree PSS after load (MiB) | %.1f | | | %.1f | %+.1f MiB | |" %
          (b["memory"], s["memory"], s["memory"] - b["memory"]))
    print("\n(%d cold starts each, median; invoke figures: median of %d runs each, taking turns, of 1000 "
          "sequential and 200 concurrent requests after warm-up)" % (args.runs, args.rounds))


if __name__ == "__main__":
    main()
