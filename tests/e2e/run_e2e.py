#!/usr/bin/env python3
"""End-to-end tests of the real shell.

Each case serves its own page from the stand-in studio, starts
build/corvane-studio under a virtual display and reads what the page reports
back. Run all cases, or some by name:

  run_e2e.py --app build/corvane-studio --cert C --key K [--port 47443] [case ...]

The last line is "N passed, N failed".
"""
import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback

from harness import (REPORT_SCRIPT, USER_AGENT, Failure, RunningApp, Studio, StudioServer, VirtualDisplay,
                     check, wait_until)

CASES = []


def case(function):
    CASES.append(function)
    return function


def page(body, head=""):
    return "<!doctype html><html><head><meta charset=utf-8>%s%s</head><body>%s</body></html>" % (
        REPORT_SCRIPT, head, body)


# Listens to `event` aimed at `target`; every delivery is reported with the
# case's tag. Answers the listen promise.
LISTEN_HELPER = """<script>
function listenAndReport(event, target) {
  const bridge = window.__PELLOR_INTERNALS__;
  const handler = bridge.transformCallback(function (e) {
    report({ event: e.event, payload: e.payload, id: e.id });
  });
  return bridge.invoke('plugin:event|listen', { event: event, target: target, handler: handler });
}
</script>"""


class Context:
    def __init__(self, args, display, studio):
        self.args = args
        self.display = display
        self.studio = studio
        self.apps = []
        self.homes = []

    def home(self):
        home = tempfile.mkdtemp(prefix="corvane-e2e-home-")
        self.homes.append(home)
        return home

    def launch(self, home=None, args=(), display=True):
        app = RunningApp(self.display if display else None, self.args.app, home or self.home(), args)
        self.apps.append(app)
        return app

    def cleanup(self):
        for app in self.apps:
            app.stop()
        for home in self.homes:
            shutil.rmtree(home, ignore_errors=True)


@case
def first_request_has_query_and_user_agent(ctx):
    ctx.studio.serve({"/": page("<script>report({ ua: navigator.userAgent })</script>")})
    # Arguments on the command line change nothing.
    app = ctx.launch(args=("--no-such-option", "https://example.com/"))
    reported = ctx.studio.wait_report(lambda r: "ua" in r)
    check(reported["ua"] == USER_AGENT, "navigator.userAgent is %r" % reported["ua"])
    first = ctx.studio.requests()[0]
    method, path, headers = first
    check((method, path) == ("GET", "/?v=3"), "first request was %s %s" % (method, path))
    check(headers.get("User-Agent") == USER_AGENT, "request User-Agent is %r" % headers.get("User-Agent"))
    check(len(USER_AGENT) == 111, "the configured user agent has 111 characters")
    app.request_close()
    check(app.wait_exit() == 0, "exit status after closing")


@case
def bridge_exists_before_first_script_and_not_in_iframes(ctx):
    head = """<script>
      report({ where: 'top', bridge: typeof window.__PELLOR_INTERNALS__,
               invoke: typeof (window.__PELLOR_INTERNALS__ || {}).invoke, isPellor: window.isPellor === true,
               label: ((window.__PELLOR_INTERNALS__ || {}).metadata || {}).currentWindow });
    </script>"""
    frame = page("""<script>
      report({ where: 'frame', bridge: typeof window.__PELLOR_INTERNALS__, isPellor: typeof window.isPellor });
    </script>""")
    ctx.studio.serve({"/": page('<iframe src="/frame.html"></iframe>', head), "/frame.html": frame})
    ctx.launch()
    top = ctx.studio.wait_report(lambda r: r.get("where") == "top")
    check(top["bridge"] == "object" and top["invoke"] == "function" and top["isPellor"],
          "bridge in the main frame's first script: %r" % top)
    check(top["label"] == {"label": "main"}, "metadata.currentWindow is %r" % top["label"])
    frame = ctx.studio.wait_report(lambda r: r.get("where") == "frame")
    check(frame["bridge"] == "undefined" and frame["isPellor"] == "undefined", "iframe sees %r" % frame)


@case
def invoke_answers_over_the_scheme_path(ctx):
    ctx.studio.serve({"/": page("""<script>
      const fetched = [];
      const realFetch = window.fetch;
      window.fetch = function (input, init) { fetched.push(String(input)); return realFetch.apply(this, arguments); };
      const bridge = window.__PELLOR_INTERNALS__;
      const commands = ['version', 'name', 'identifier', 'pellor_version', 'bundle_type', 'supports_multiple_windows'];
      Promise.all(commands.map(c => bridge.invoke('plugin:app|' + c))).then(
        values => report({ values: values, fetched: fetched }),
        error => report({ error: String(error) }));
    </script>""")})
    ctx.launch()
    reported = ctx.studio.wait_report(lambda r: "values" in r or "error" in r)
    check("values" in reported, "invoke failed: %r" % reported)
    check(reported["values"] == ["1.0.9", "corvane-studio", "com.corvane.studio", "2.11.2", None, True],
          "answers %r" % reported["values"])
    check("ipc://localhost/plugin%3Aapp%7Cversion" in reported["fetched"],
          "scheme requests made: %r" % reported["fetched"])


@case
def invoke_falls_back_to_posted_messages(ctx):
    ctx.studio.serve({"/": page("""<script>
      const tried = [];
      const realFetch = window.fetch;
      window.fetch = function (input, init) {
        if (String(input).startsWith('ipc:')) { tried.push(String(input)); return Promise.reject(new TypeError('blocked')); }
        return realFetch.apply(this, arguments);
      };
      const bridge = window.__PELLOR_INTERNALS__;
      bridge.invoke('plugin:app|version').then(first => {
        const triedBefore = tried.length;
        return bridge.invoke('plugin:app|name').then(second =>
          report({ first: first, second: second, schemeTries: triedBefore, schemeTriesAfter: tried.length }));
      }, error => report({ error: String(error) }));
    </script>""")})
    ctx.launch()
    reported = ctx.studio.wait_report(lambda r: "first" in r or "error" in r)
    check(reported.get("first") == "1.0.9" and reported.get("second") == "corvane-studio",
          "answers by message: %r" % reported)
    check(reported["schemeTries"] == 1 and reported["schemeTriesAfter"] == 1,
          "the scheme is tried once, then every request goes by message: %r" % reported)


@case
def refused_commands_reject_with_their_texts(ctx):
    ctx.studio.serve({"/": page("""<script>
      const bridge = window.__PELLOR_INTERNALS__;
      const asks = ['plugin:window|close', 'plugin:window|title', 'plugin:app|register_listener', 'plugin:tray|new'];
      Promise.all(asks.map(c => bridge.invoke(c).then(v => ({ resolved: v }), e => ({ rejected: e }))))
        .then(outcomes => report({ outcomes: outcomes }));
    </script>""")})
    ctx.launch()
    outcomes = ctx.studio.wait_report(lambda r: "outcomes" in r)["outcomes"]
    expected = [{"rejected": "Command plugin:window|close not allowed by ACL"},
                {"rejected": "plugin window not found"},
                {"rejected": "Command register_listener not found"},
                {"rejected": "plugin tray not found"}]
    check(outcomes == expected, "outcomes %r" % outcomes)


@case
def wrong_invoke_key_never_settles(ctx):
    ctx.studio.serve({"/": page("""<script>
      const bridge = window.__PELLOR_INTERNALS__;
      const wrongKey = '00000000000000000000';
      const ok = bridge.transformCallback(v => report({ settled: 'callback', value: v }), true);
      const err = bridge.transformCallback(e => report({ settled: 'error', value: e }), true);
      fetch('ipc://localhost/plugin%3Aapp%7Cversion', { method: 'POST', body: '{}', headers: {
        'Content-Type': 'application/json', 'Pellor-Callback': String(ok), 'Pellor-Error': String(err),
        'Pellor-Invoke-Key': wrongKey } })
        .then(() => report({ settled: 'scheme fetch' }), e => report({ settled: 'scheme fetch failed ' + e }));
      window.ipc.postMessage(JSON.stringify({ cmd: 'plugin:app|version', callback: ok, error: err, payload: {},
                                               __PELLOR_INVOKE_KEY__: wrongKey }));
      bridge.invoke('plugin:app|version').then(v => report({ control: v }));
      setTimeout(() => report({ waited: true }), 3000);
    </script>""")})
    app = ctx.launch()
    control = ctx.studio.wait_report(lambda r: "control" in r)
    check(control["control"] == "1.0.9", "a request with the right key answers: %r" % control)
    ctx.studio.wait_report(lambda r: "waited" in r, timeout=15)
    settled = [r for r in ctx.studio.reports() if isinstance(r, dict) and "settled" in r]
    check(not settled, "requests with a wrong key settled: %r" % settled)
    mismatches = app.output().count("00000000000000000000")
    check(mismatches == 2, "one standard-error line per dropped request, got %d in %r" % (mismatches, app.output()))


@case
def resize_delivers_the_resize_event(ctx):
    ctx.studio.serve({"/": page("""<script>
      listenAndReport('pellor://resize', { kind: 'WebviewWindow', label: 'main' })
        .then(id => report({ listening: id }), e => report({ error: String(e) }));
    </script>""", LISTEN_HELPER)})
    app = ctx.launch()
    listening = ctx.studio.wait_report(lambda r: "listening" in r or "error" in r)
    check("listening" in listening, "listen failed: %r" % listening)
    ctx.display.xdotool("windowsize", "--sync", app.main_window(), "640", "480")
    event = ctx.studio.wait_report(lambda r: r.get("event") == "pellor://resize" and r["payload"]["width"] == 640,
                                   what="the resize event")
    check(event["payload"] == {"width": 640, "height": 480}, "payload %r" % event["payload"])
    check(event["id"] == listening["listening"], "event id %r, listen answered %r" % (event["id"], listening))


@case
def close_request_listener_keeps_the_window_open(ctx):
    ctx.studio.serve({"/": page("""<script>
      Promise.all([listenAndReport('pellor://close-requested', { kind: 'Window', label: 'main' }),
                   listenAndReport('pellor://destroyed', { kind: 'Any' })])
        .then(() => report({ listening: true }), e => report({ error: String(e) }));
    </script>""", LISTEN_HELPER)})
    app = ctx.launch()
    ctx.studio.wait_report(lambda r: "listening" in r)
    # Ctrl+W belongs to the application menu; the window manager's close is
    # the same close request.
    app.request_close()
    event = ctx.studio.wait_report(lambda r: r.get("event") == "pellor://close-requested", what="the close request")
    check(event["payload"] is None, "payload %r" % event["payload"])
    time.sleep(1.5)
    check(app.alive(), "the window closed although the page listens to its close request")
    check(app.main_window(), "the window is still there")
    app.request_close()
    wait_until(lambda: len([r for r in ctx.studio.reports() if r.get("event") == "pellor://close-requested"]) == 2,
               10, "the second close request")
    check(app.alive(), "still open after the second request")
    check(not [r for r in ctx.studio.reports() if r.get("event") == "pellor://destroyed"], "no destroyed event")
    app.signal(signal.SIGTERM)
    check(app.wait_exit() == 0, "exit status after quitting")


@case
def closing_without_listener_exits_zero(ctx):
    ctx.studio.serve({"/": page("""<script>
      listenAndReport('pellor://close-requested', { kind: 'Any' }).then(() => report({ listening: true }));
    </script>""", LISTEN_HELPER)})
    app = ctx.launch()
    ctx.studio.wait_report(lambda r: "listening" in r)
    # A listener aimed at Any hears close requests but does not hold them.
    app.request_close()
    check(app.wait_exit() == 0, "exit status")


@case
def quitting_exits_zero_without_window_events(ctx):
    ctx.studio.serve({"/": page("""<script>
      Promise.all([listenAndReport('pellor://close-requested', { kind: 'Any' }),
                   listenAndReport('pellor://destroyed', { kind: 'Any' })])
        .then(() => report({ listening: true }));
    </script>""", LISTEN_HELPER)})
    app = ctx.launch()
    ctx.studio.wait_report(lambda r: "listening" in r)
    app.signal(signal.SIGTERM)
    check(app.wait_exit() == 0, "exit status")
    events = [r for r in ctx.studio.reports() if "event" in r]
    check(not events, "events delivered on quit: %r" % events)


@case
def browsing_data_survives_a_restart(ctx):
    ctx.studio.serve({"/": page("""<script>
      const stored = localStorage.getItem('corvane-e2e');
      if (!stored) {
        localStorage.setItem('corvane-e2e', 'kept');
        document.cookie = 'corvane_e2e=kept; max-age=86400; secure; samesite=strict';
      }
      report({ run: stored ? 2 : 1, local: stored, cookie: document.cookie });
    </script>""")})
    home = ctx.home()
    first = ctx.launch(home=home)
    check(ctx.studio.wait_report(lambda r: r.get("run") == 1)["local"] is None, "the first run starts empty")
    time.sleep(1)
    first.request_close()
    check(first.wait_exit() == 0, "first run's exit status")
    second = ctx.launch(home=home)
    again = ctx.studio.wait_report(lambda r: r.get("run") == 2, what="the second run's report")
    check(again["local"] == "kept", "local storage after restart: %r" % again)
    check("corvane_e2e=kept" in again["cookie"], "cookie after restart: %r" % again)
    cookie_header = [h.get("Cookie", "") for m, p, h in ctx.studio.requests() if p == "/?v=3"]
    check(any("corvane_e2e=kept" in c for c in cookie_header), "the studio receives the cookie: %r" % cookie_header)
    data = os.path.join(home, ".local", "share", "com.corvane.studio")
    check(os.path.isdir(data), "browsing data under %s" % data)
    second.request_close()
    check(second.wait_exit() == 0, "second run's exit status")


@case
def only_the_pinned_certificate_is_trusted(ctx):
    # A second HTTPS server for the same host name with a certificate of its
    # own: TLS checks stay on, so the page cannot reach it.
    folder = tempfile.mkdtemp(prefix="corvane-e2e-cert-")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj", "/CN=localhost",
                    "-addext", "subjectAltName=DNS:localhost", "-keyout", folder + "/key.pem", "-out",
                    folder + "/cert.pem"], check=True, capture_output=True)
    other = StudioServer(0, folder + "/cert.pem", folder + "/key.pem", folder)
    other.start()
    try:
        port = other.server_address[1]
        ctx.studio.serve({"/": page("""<script>
          const probe = (url) => fetch(url, { mode: 'no-cors' }).then(() => 'reached', () => 'refused');
          Promise.all([probe('/probe'), probe('https://localhost:%d/probe')])
            .then(([studio, other]) => report({ studio: studio, other: other }));
        </script>""" % port), "/probe": "ok"})
        ctx.launch()
        reported = ctx.studio.wait_report(lambda r: "other" in r)
        check(reported == {"studio": "reached", "other": "refused"}, "TLS outcomes %r" % reported)
        check(not other.requests, "the untrusted server saw requests: %r" % other.requests)
    finally:
        other.shutdown()
        other.server_close()
        shutil.rmtree(folder, ignore_errors=True)


@case
def without_a_display_start_up_fails_with_101(ctx):
    app = ctx.launch(display=False)
    status = app.wait_exit()
    check(status == 101, "exit status %r" % status)
    check("error while running pellor application: " in app.output(), "report: %r" % app.output())


# The web view's answers and the application menu keep their cases in files
# of their own.
import menu_cases  # noqa: E402
import webview_cases  # noqa: E402

CASES.extend(webview_cases.CASES + menu_cases.CASES)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--app", required=True)
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--port", type=int, default=47443)
    parser.add_argument("cases", nargs="*")
    args = parser.parse_args()

    names = {c.__name__: c for c in CASES}
    unknown = [n for n in args.cases if n not in names]
    if unknown:
        parser.error("unknown cases: " + ", ".join(unknown) + "; known: " + ", ".join(names))
    selected = [names[n] for n in args.cases] if args.cases else CASES

    display = VirtualDisplay()
    studio = Studio(args.port, args.cert, args.key)
    passed = failed = 0
    try:
        for function in selected:
            ctx = Context(args, display, studio)
            started = time.monotonic()
            try:
                function(ctx)
                passed += 1
                print("PASS %s (%.1fs)" % (function.__name__, time.monotonic() - started), flush=True)
            except Exception as error:  # a failing case must not stop the others
                failed += 1
                print("FAIL %s (%.1fs): %s" % (function.__name__, time.monotonic() - started, error), flush=True)
                if not isinstance(error, Failure):
                    traceback.print_exc()
                for app in ctx.apps:
                    print("---- app output ----\n" + app.output(), flush=True)
            finally:
                ctx.cleanup()
    finally:
        studio.close()
        display.close()
    print("%d passed, %d failed" % (passed, failed), flush=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
