"""What the web view and menu cases need besides the harness: another site
over plain HTTP, an audio source for the engine's capture, a drag source in
another X client, and looks at the X server and the process tree."""
import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import urllib.parse

from harness import REPORT_SCRIPT, Failure, wait_until

HERE = os.path.dirname(os.path.abspath(__file__))


def studio_page(body, head="", style=""):
    """A studio page whose body fills the view, so X input lands where the case means."""
    return ("<!doctype html><html><head><meta charset=utf-8>%s%s<style>html, body { margin: 0; height: 100%%; }"
            " %s</style></head><body>%s</body></html>") % (REPORT_SCRIPT, head, style, body)


def listen_all(events, target):
    """A script that listens to each event with `target` and reports every
    delivery as {event, payload, seq} (seq counts deliveries: reports may
    arrive out of order); reports {listening: true} once all are registered."""
    return """<script>
(function () {
  const bridge = window.__PELLOR_INTERNALS__;
  const target = %s;
  let seq = 0;
  Promise.all(%s.map(function (name) {
    const handler = bridge.transformCallback(function (e) {
      report({ event: e.event, payload: e.payload, seq: ++seq });
    });
    return bridge.invoke('plugin:event|listen', { event: name, target: target, handler: handler });
  })).then(function () { report({ listening: true }); }, function (e) { report({ listenError: String(e) }); });
})();
</script>""" % (json.dumps(target), json.dumps(events))


class OtherSite:
    """Pages of another site than the studio: plain HTTP on 127.0.0.1 (a
    secure context, as loopback is), on a port of its own. Its pages report
    to the studio across origins with report_to_studio()."""

    def __init__(self, studio_port):
        self.pages = {}
        self.requests = []
        site = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                path = urllib.parse.urlsplit(self.path).path
                site.requests.append(path)
                body = site.pages.get(path)
                if body is None:
                    self.send_error(404)
                    return
                data = body.encode()
                self.send_response(200)
                self.send_header("Content-Type", "text/html; charset=utf-8")
                self.send_header("Content-Length", str(len(data)))
                self.end_headers()
                self.wfile.write(data)

            def log_message(self, *args):
                pass

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.server.daemon_threads = True
        self.origin = "http://127.0.0.1:%d" % self.server.server_address[1]
        self.report_script = """<script>
function report(value) {
  return fetch('https://localhost:%d/__report', { method: 'POST', mode: 'no-cors', body: JSON.stringify(value) });
}
</script>""" % studio_port
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def page(self, body):
        return "<!doctype html><html><head><meta charset=utf-8>%s</head><body>%s</body></html>" % (
            self.report_script, body)

    def close(self):
        self.server.shutdown()
        self.server.server_close()


class AudioSource:
    """A private PulseAudio server with one source that plays a tone: a
    capture device for the engine, which finds none on a bare machine."""

    def __init__(self):
        self.folder = tempfile.mkdtemp(prefix="corvane-e2e-pulse-")
        self.socket = os.path.join(self.folder, "native")
        env = dict(os.environ, HOME=self.folder, XDG_RUNTIME_DIR=self.folder)
        env.pop("DISPLAY", None)
        self.process = subprocess.Popen(
            ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no", "--disable-shm=yes",
             "--load=module-native-protocol-unix socket=%s auth-anonymous=1" % self.socket,
             "--load=module-sine-source source_name=corvane_e2e_microphone"],
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until(lambda: os.path.exists(self.socket) or self.process.poll() is not None, 10, "the audio server")
        if self.process.poll() is not None:
            raise Failure("the audio server did not start")

    def env(self):
        return {"PULSE_SERVER": "unix:" + self.socket}

    def close(self):
        stop(self.process)
        shutil.rmtree(self.folder, ignore_errors=True)


# The system's Python, where Debian's GTK bindings (python3-gi) live; a
# Python of one's own may lack them.
SYSTEM_PYTHON = "/usr/bin/python3" if os.path.exists("/usr/bin/python3") else sys.executable


class DragSource:
    """Another X client offering one file URI for dragging (webview_drag_source.py)."""

    def __init__(self, display, uri, x, y):
        self.display = display
        self.process = subprocess.Popen([SYSTEM_PYTHON, os.path.join(HERE, "webview_drag_source.py"), uri,
                                         str(x), str(y)], env=display.env(), stdout=subprocess.PIPE,
                                        stderr=subprocess.STDOUT, text=True)
        line = self.process.stdout.readline().strip()
        if not line.startswith("ready"):
            raise Failure("the drag source did not start: %r" % (line + self.process.stdout.read()))
        self.window = wait_until(lambda: display.xdotool("search", "--onlyvisible", "--name", "^corvane drag source$",
                                                         check_status=False).split("\n")[0], 10, "the drag source")

    def close(self):
        stop(self.process)


def stop(process):
    process.terminate()
    try:
        process.wait(5)
    except subprocess.TimeoutExpired:
        process.kill()


def case_list():
    """A list of cases and the decorator that adds to it."""
    cases = []

    def case(function):
        cases.append(function)
        return function
    return cases, case


def view_point(display, app, fx, fy):
    """A point of the app's main window at fractions of its width and height."""
    x, y, width, height = window_geometry(display, app.main_window())
    return x + int(width * fx), y + int(height * fy)


def click(display, point, button="1"):
    # No --sync: it waits for a move that never comes when the pointer is
    # already there.
    display.xdotool("mousemove", str(point[0]), str(point[1]), "click", button)


def window_geometry(display, window):
    """(x, y, width, height) of an X window on the screen."""
    out = display.xdotool("getwindowgeometry", "--shell", window)
    values = dict(line.split("=", 1) for line in out.splitlines() if "=" in line)
    return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])


def window_title(display, window):
    """The window's _NET_WM_NAME and WM_NAME as the X server holds them."""
    out = subprocess.run(["xprop", "-id", window, "_NET_WM_NAME", "WM_NAME"], env=display.env(),
                         capture_output=True, text=True, timeout=10).stdout
    return [line.split(" = ", 1)[1] if " = " in line else line for line in out.strip().splitlines()]


def visible_windows_of(display, pid):
    """Visible top-level X windows that the process owns."""
    out = display.xdotool("search", "--onlyvisible", "--pid", str(pid), check_status=False)
    return [w for w in out.split("\n") if w]


def descendants(pid):
    """(pid, command line) of every process below `pid`."""
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                parent = int(f.read().rsplit(")", 1)[1].split()[1])
            with open("/proc/%s/cmdline" % entry, "rb") as f:
                command = f.read().replace(b"\0", b" ").decode("utf-8", "replace")
        except (OSError, IndexError, ValueError):
            continue
        children.setdefault(parent, []).append((int(entry), command))
    found, queue = [], [pid]
    while queue:
        for child in children.get(queue.pop(), []):
            found.append(child)
            queue.append(child[0])
    return found


def drag(display, start, *through, steps=12):
    """Presses the first button at `start`, moves in steps through each
    point, releases at the last."""
    display.xdotool("mousemove", "--sync", str(start[0]), str(start[1]))
    display.xdotool("mousedown", "1")
    here = start
    for point in through:
        for i in range(1, steps + 1):
            x = here[0] + (point[0] - here[0]) * i // steps
            y = here[1] + (point[1] - here[1]) * i // steps
            display.xdotool("mousemove", "--sync", str(x), str(y))
            display.xdotool("sleep", "0.05")
        here = point
    # A last little move lets the target answer before the release.
    display.xdotool("mousemove", "--sync", str(here[0] + 3), str(here[1] + 3))
    display.xdotool("sleep", "0.3")
    display.xdotool("mouseup", "1")
