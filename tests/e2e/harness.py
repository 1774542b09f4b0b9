"""Running the real shell for end-to-end tests.

A virtual X server (Xvfb) with a window manager (openbox), the local studio
stand-in serving the page of each case, and the app itself under its own
session bus (dbus-run-session) with a private home folder. Input goes
through the X server with xdotool.
"""
import contextlib
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "demo"))
from studio_server import StudioServer  # noqa: E402

USER_AGENT = ("Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
              "Chrome/120.0.0.0 Safari/537.36")

# Every test page starts with this, before anything else of its own.
REPORT_SCRIPT = """<script>
function report(value) {
  return fetch('/__report', { method: 'POST', body: JSON.stringify(value), keepalive: true });
}
</script>"""


class Failure(AssertionError):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def wait_until(predicate, timeout, what):
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure("timed out waiting for " + what)
        time.sleep(0.05)


class VirtualDisplay:
    """Xvfb on a free display number, with openbox managing its windows."""

    def __init__(self, width=1280, height=800):
        read_fd, write_fd = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "%dx%dx24" % (width, height), "-nolisten", "tcp"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd) as pipe:
            number = pipe.readline().strip()
        if not number:
            self.xvfb.kill()
            raise RuntimeError("Xvfb did not start")
        self.name = ":" + number
        self.wm = subprocess.Popen(["openbox"], env=self.env(), stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        # openbox owns the WM selection once it answers for the root window.
        wait_until(lambda: b"_NET_SUPPORTING_WM_CHECK" in subprocess.run(
            ["xprop", "-root", "-display", self.name], capture_output=True).stdout, 10, "openbox")

    def env(self):
        env = dict(os.environ)
        env["DISPLAY"] = self.name
        env.pop("WAYLAND_DISPLAY", None)
        return env

    def xdotool(self, *args, check_status=True):
        result = subprocess.run(["xdotool", *args], env=self.env(), capture_output=True, text=True, timeout=30)
        if check_status and result.returncode != 0:
            raise Failure("xdotool %s failed: %s" % (" ".join(args), result.stderr.strip()))
        return result.stdout.strip()

    def close(self):
        for process in (self.wm, self.xvfb):
            process.terminate()
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()


class Studio:
    """The stand-in studio service, serving the current case's page at "/"."""

    def __init__(self, port, cert, key):
        self.root = tempfile.mkdtemp(prefix="corvane-e2e-site-")
        deadline = time.monotonic() + 60
        while True:
            try:
                self.server = StudioServer(port, cert, key, self.root)
                break
            except OSError:
                # Another run holds the port: the build pins this one host.
                if time.monotonic() > deadline:
                    raise
                time.sleep(0.5)
        self.server.start()

    def serve(self, pages):
        """pages: path -> HTML text (or (content type, bytes))."""
        self.server.routes.clear()
        with self.server.changed:
            self.server.requests.clear()
            self.server.reports.clear()
            self.server.report_times.clear()
        for path, content in pages.items():
            if isinstance(content, str):
                content = ("text/html; charset=utf-8", content.encode())
            self.server.routes[path] = _page_route(*content)

    def reports(self):
        with self.server.changed:
            return list(self.server.reports)

    def timed_reports(self):
        """(report, monotonic arrival time) pairs."""
        with self.server.changed:
            return list(zip(self.server.reports, self.server.report_times))

    def requests(self):
        with self.server.changed:
            return list(self.server.requests)

    def wait_report(self, predicate, timeout=20, what="a report from the page"):
        """Waits for a report matching predicate; answers it."""
        def find(server):
            for report in server.reports:
                if isinstance(report, dict) and predicate(report):
                    return report
            return None
        found = self.server.wait_for(find, timeout)
        if not found:
            raise Failure("timed out waiting for %s; reports so far: %r" % (what, self.reports()))
        return found

    def close(self):
        self.server.shutdown()
        self.server.server_close()
        shutil.rmtree(self.root, ignore_errors=True)


def _page_route(content_type, body):
    def route(handler, request_body=None):
        handler.send_response(200)
        handler.send_header("Content-Type", content_type)
        handler.send_header("Content-Length", str(len(body)))
        handler.end_headers()
        handler.wfile.write(body)
    return route


class RunningApp:
    """One run of the shell under its own session bus."""

    def __init__(self, display, executable, home, args=(), env_overrides=None):
        self.display = display
        self.work = tempfile.mkdtemp(prefix="corvane-e2e-run-")
        self.pid_file = os.path.join(self.work, "pid")
        self.log_path = os.path.join(self.work, "app.log")
        env = display.env() if display else {k: v for k, v in os.environ.items() if k not in ("DISPLAY",
                                                                                             "WAYLAND_DISPLAY")}
        for name in list(env):
            if name.startswith("XDG_"):
                del env[name]
        env["HOME"] = home
        env.update(env_overrides or {})
        # The wrapper records the app's own pid: signals go to the app, the
        # exit status comes back through dbus-run-session.
        command = ["dbus-run-session", "--", "sh", "-c", 'echo $$ > "$0"; exec "$@"', self.pid_file, executable,
                   *args]
        self.log = open(self.log_path, "wb")
        self.process = subprocess.Popen(command, env=env, stdout=self.log, stderr=subprocess.STDOUT)
        self.pid = int(wait_until(lambda: _read(self.pid_file), 10, "the app's pid"))
        self.window = None

    def output(self):
        self.log.flush()
        with open(self.log_path, "rb") as f:
            return f.read().decode("utf-8", "replace")

    def alive(self):
        return self.process.poll() is None

    def main_window(self, timeout=20):
        if self.window is None:
            self.window = wait_until(
                lambda: self.display.xdotool("search", "--onlyvisible", "--name", "^Corvane$",
                                             check_status=False).split("\n")[0], timeout, "the main window")
        return self.window

    def request_close(self):
        """Asks the window manager to close the window, as Alt+F4 does."""
        window = self.main_window()
        self.display.xdotool("windowactivate", "--sync", window)
        self.display.xdotool("key", "--clearmodifiers", "alt+F4")

    def signal(self, number):
        os.kill(self.pid, number)

    def wait_exit(self, timeout=20):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Failure("the app did not exit within %ds" % timeout)

    def stop(self):
        if self.alive():
            with contextlib.suppress(ProcessLookupError):
                os.kill(self.pid, signal.SIGKILL)
            with contextlib.suppress(subprocess.TimeoutExpired):
                self.process.wait(10)
            if self.alive():
                self.process.kill()
        self.log.close()
        shutil.rmtree(self.work, ignore_errors=True)


def _read(path):
    try:
        with open(path) as f:
            return f.read().strip()
    except OSError:
        return None
