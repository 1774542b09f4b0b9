"""End-to-end cases of what the web view answers: navigation, new windows,
downloads, the file chooser, camera and microphone, drag and drop, the
content process ending, the window title and the mouse's back and forward
buttons. run_e2e.py runs them with its own cases."""
import os
import shutil
import signal
import tempfile
import time

from harness import RunningApp, check, wait_until
import webview_support
from webview_support import (AudioSource, DragSource, OtherSite, case_list, descendants, drag, listen_all,
                             studio_page, visible_windows_of, window_geometry, window_title)

CASES, case = case_list()


def view_point(ctx, app, fx, fy):
    return webview_support.view_point(ctx.display, app, fx, fy)


def click(ctx, point, button="1"):
    webview_support.click(ctx.display, point, button)


def reports_after(ctx, start, predicate=lambda r: True):
    return [r for r in ctx.studio.reports()[start:] if isinstance(r, dict) and predicate(r)]


@case
def webview_cross_site_link_opens_in_the_same_view(ctx):
    other = OtherSite(ctx.args.port)
    try:
        other.pages["/other.html"] = other.page("""<script>
          report({ where: 'other', href: location.href, bridge: typeof window.__PELLOR_INTERNALS__ });
        </script>""")
        ctx.studio.serve({"/": studio_page(
            '<a href="%s/other.html" style="display:block; height:100%%">to another site</a>'
            '<script>report({ where: "studio" })</script>' % other.origin)})
        app = ctx.launch()
        ctx.studio.wait_report(lambda r: r.get("where") == "studio")
        window = app.main_window()
        click(ctx, view_point(ctx, app, 0.5, 0.5))
        arrived = ctx.studio.wait_report(lambda r: r.get("where") == "other", what="the other site's page")
        check(arrived["href"] == other.origin + "/other.html", "other page at %r" % arrived["href"])
        check(visible_windows_of(ctx.display, app.pid) == [window],
              "windows after the link: %r" % visible_windows_of(ctx.display, app.pid))
        check(app.alive(), "the app is running")
    finally:
        other.close()


@case
def webview_new_windows_open_nothing(ctx):
    ctx.studio.serve({
        "/": studio_page("""
          <button id=open style="display:block; width:100%; height:50%">window.open</button>
          <a href="/blank-target.html" target="_blank" style="display:block; height:50%">new-window link</a>
          <script>
            document.getElementById('open').onclick = function () {
              const opened = window.open('/popup.html', 'popup', 'width=300,height=200');
              report({ openAnswered: opened === null ? 'null' : typeof opened });
            };
            report({ loaded: location.pathname });
          </script>"""),
        "/popup.html": studio_page("<script>report({ popup: true })</script>"),
        "/blank-target.html": studio_page("<script>report({ popup: true })</script>"),
    })
    app = ctx.launch()
    ctx.studio.wait_report(lambda r: "loaded" in r)
    window = app.main_window()
    click(ctx, view_point(ctx, app, 0.5, 0.25))
    answered = ctx.studio.wait_report(lambda r: "openAnswered" in r, what="window.open's answer")
    check(answered["openAnswered"] == "null", "window.open answered %r" % answered)
    click(ctx, view_point(ctx, app, 0.5, 0.8))
    time.sleep(1.5)
    paths = [p for _, p, _ in ctx.studio.requests()]
    check("/popup.html" not in paths and "/blank-target.html" not in paths, "requests made: %r" % paths)
    check(not [r for r in ctx.studio.reports() if r.get("popup")], "a new window loaded a page")
    check(visible_windows_of(ctx.display, app.pid) == [window],
          "windows: %r" % visible_windows_of(ctx.display, app.pid))
    check(len([r for r in ctx.studio.reports() if "loaded" in r]) == 1, "the page navigated away")


def _attachment_route(body):
    def route(handler, request_body=None):
        handler.send_response(200)
        handler.send_header("Content-Type", "text/plain")
        handler.send_header("Content-Disposition", 'attachment; filename="attachment.txt"')
        handler.send_header("Content-Length", str(len(body)))
        handler.end_headers()
        handler.wfile.write(body)
    return route


DOWNLOAD_NAMES = ("saved.txt", "data.bin", "attachment.txt")


def _saved_files(folder, marker):
    """Files below `folder` that a download would have written: the links'
    names, the engine's partial downloads, or the content. The engine saves
    into the home folder when there is no downloads folder it knows of."""
    found = []
    for root, _, files in os.walk(folder):
        for name in files:
            path = os.path.join(root, name)
            if name.startswith(DOWNLOAD_NAMES) or name.endswith(".wkdownload"):
                found.append(path)
            else:
                try:
                    with open(path, "rb") as f:
                        if marker in f.read():
                            found.append(path)
                except OSError:
                    pass
    return found


@case
def webview_downloads_save_nothing(ctx):
    marker = b"corvane-e2e-download-marker"
    ctx.studio.serve({
        "/": studio_page("""
          <a href="/saved.txt" download="saved.txt" style="display:block; height:33%">download attribute</a>
          <a href="/data.bin" style="display:block; height:33%">a file the view cannot show</a>
          <a href="/attachment.txt" style="display:block; height:33%">an attachment</a>
          <script>
            let ticks = 0;
            setInterval(function () { report({ alive: ++ticks, path: location.pathname }); }, 300);
          </script>"""),
        "/saved.txt": ("text/plain", marker + b" saved"),
        "/data.bin": ("application/octet-stream", marker + b" data"),
    })
    ctx.studio.server.routes["/attachment.txt"] = _attachment_route(marker + b" attachment")
    home = ctx.home()
    downloads = os.path.join(home, "Downloads")
    os.makedirs(downloads)
    app = ctx.launch(home=home)
    ctx.studio.wait_report(lambda r: "alive" in r)
    for fy in (0.2, 0.5):
        click(ctx, view_point(ctx, app, 0.5, fy))
        time.sleep(0.7)
    wait_until(lambda: "/data.bin" in [p for _, p, _ in ctx.studio.requests()], 10, "the data link's request")
    # Neither link leaves the page: it keeps running.
    last = [r for r in ctx.studio.reports() if "alive" in r][-1]
    check(last["path"] == "/", "the page went to %r" % last["path"])
    ctx.studio.wait_report(lambda r: "alive" in r and r["alive"] > last["alive"] + 1, what="the page still running")
    # An attachment of a type the view can show is shown, not saved.
    click(ctx, view_point(ctx, app, 0.5, 0.8))
    wait_until(lambda: "/attachment.txt" in [p for _, p, _ in ctx.studio.requests()], 10, "the attachment's request")
    time.sleep(1.5)
    check(os.listdir(downloads) == [], "the downloads folder holds %r" % os.listdir(downloads))
    check(_saved_files(home, marker) == [], "saved: %r" % _saved_files(home, marker))
    check(app.alive(), "the app is running")


def _chooser_window(ctx, app, main):
    """The file chooser, once it is on screen and has the keyboard."""
    chooser = wait_until(lambda: [w for w in visible_windows_of(ctx.display, app.pid)
                                  if w != main and ctx.display.xdotool("getwindowname", w) == "Open Files"],
                         10, "the file chooser")[0]
    wait_until(lambda: ctx.display.xdotool("getactivewindow", check_status=False) == chooser, 10,
               "the file chooser to take the keyboard")
    time.sleep(0.3)
    return chooser


@case
def webview_file_input_takes_several_files_and_cancel_leaves_it_empty(ctx):
    folder = tempfile.mkdtemp(prefix="corvane-e2e-files-")
    for name in ("first.txt", "second.txt"):
        with open(os.path.join(folder, name), "w") as f:
            f.write(name)
    ctx.studio.serve({"/": studio_page("""
      <input id=files type=file multiple style="display:block; width:100%; height:50%">
      <button id=show style="display:block; width:100%; height:50%">show</button>
      <script>
        const input = document.getElementById('files');
        const names = () => Array.from(input.files).map(f => f.name + ':' + f.size);
        input.addEventListener('change', () => report({ change: names() }));
        document.getElementById('show').onclick = () => report({ files: names() });
        report({ loaded: true });
      </script>""")})
    try:
        app = ctx.launch()
        ctx.studio.wait_report(lambda r: "loaded" in r)
        main = app.main_window()
        display = ctx.display

        # Cancel: the input stays empty and does not change.
        click(ctx, view_point(ctx, app, 0.5, 0.25))
        chooser = _chooser_window(ctx, app, main)
        display.xdotool("key", "Escape")
        wait_until(lambda: chooser not in visible_windows_of(display, app.pid), 10, "the chooser to close")
        click(ctx, view_point(ctx, app, 0.5, 0.75))
        shown = ctx.studio.wait_report(lambda r: "files" in r)
        check(shown["files"] == [], "after cancel the input holds %r" % shown["files"])
        check(not [r for r in ctx.studio.reports() if "change" in r], "cancel changed the input")

        # Two files picked in the folder: type its path, select all, open.
        click(ctx, view_point(ctx, app, 0.5, 0.25))
        chooser = _chooser_window(ctx, app, main)
        display.xdotool("key", "ctrl+l")
        time.sleep(0.3)
        display.xdotool("type", "--delay", "25", folder + "/")
        time.sleep(0.5)
        display.xdotool("key", "Return")
        time.sleep(0.8)
        display.xdotool("key", "ctrl+a")
        display.xdotool("key", "Return")
        changed = ctx.studio.wait_report(lambda r: "change" in r, what="the input's change")
        check(changed["change"] == ["first.txt:9", "second.txt:10"], "chosen: %r" % changed["change"])
        check(chooser not in visible_windows_of(display, app.pid), "the chooser closed")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


# Asks for the microphone, then the camera, reports how each went, then
# goes on to `next` (if any).
MEDIA_PROBE = """<script>
function ask(constraints) {
  if (!navigator.mediaDevices) return Promise.resolve('no mediaDevices');
  return navigator.mediaDevices.getUserMedia(constraints).then(
    stream => { const kinds = stream.getTracks().map(t => t.kind); stream.getTracks().forEach(t => t.stop());
                return 'granted:' + kinds.join(','); },
    error => error.name);
}
ask({ audio: true }).then(audio => ask({ video: true }).then(video =>
  report({ where: '%s', origin: location.origin, audio: audio, video: video })
    .then(() => { if ('%s') location.href = '%s'; })));
</script>"""


@case
def webview_camera_and_microphone_only_for_the_studio(ctx):
    # A tone source stands in for a microphone; there is no camera.
    audio = AudioSource()
    other = OtherSite(ctx.args.port)
    try:
        other.pages["/media.html"] = other.page(MEDIA_PROBE % ("other", "", ""))
        next_page = other.origin + "/media.html"
        ctx.studio.serve({"/": studio_page(MEDIA_PROBE % ("studio", next_page, next_page))})
        app = RunningApp(ctx.display, ctx.args.app, ctx.home(), env_overrides=audio.env())
        ctx.apps.append(app)
        studio = ctx.studio.wait_report(lambda r: r.get("where") == "studio", what="the studio's capture")
        check(studio["audio"] == "granted:audio", "the studio's microphone: %r" % studio)
        # No camera here: the engine finds none, but the shell did not refuse.
        check(studio["video"] not in ("NotAllowedError", "no mediaDevices"), "the studio's camera: %r" % studio)
        elsewhere = ctx.studio.wait_report(lambda r: r.get("where") == "other", what="the other site's capture")
        check(elsewhere["origin"] == other.origin, "the other page's origin: %r" % elsewhere)
        check(elsewhere["audio"] == "NotAllowedError", "another site's microphone: %r" % elsewhere)
    finally:
        other.close()
        audio.close()


DRAG_EVENTS = ["pellor://drag-enter", "pellor://drag-over", "pellor://drag-drop", "pellor://drag-leave"]


def _drag_reports(ctx, start):
    """Drag events delivered since `start`, in delivery order, and anything the page saw."""
    found = [r for r in reports_after(ctx, start) if r.get("event") in DRAG_EVENTS or "pageSaw" in r]
    return sorted(found, key=lambda r: r.get("seq", 0))


@case
def webview_dropped_file_becomes_drag_events_and_the_page_sees_none(ctx):
    folder = tempfile.mkdtemp(prefix="corvane-e2e-drop-")
    dropped = os.path.join(folder, "dropped file.txt")
    with open(dropped, "w") as f:
        f.write("dropped")
    ctx.studio.serve({"/": studio_page(
        """<div id=source draggable=true style="width:200px; height:120px; background:#8ad">drag inside the page</div>
        <script>
          for (const type of ['dragenter', 'dragover', 'dragleave', 'drop'])
            document.addEventListener(type, function (e) { e.preventDefault(); report({ pageSaw: type }); });
        </script>""", listen_all(DRAG_EVENTS, {"kind": "AnyLabel", "label": "main"}))})
    source = None
    try:
        app = ctx.launch()
        ctx.studio.wait_report(lambda r: "listening" in r)
        source = DragSource(ctx.display, "file://" + dropped.replace(" ", "%20"), 10, 10)
        sx, sy, sw, sh = window_geometry(ctx.display, source.window)
        target = view_point(ctx, app, 0.5, 0.6)

        # A file from another X client.
        start = len(ctx.studio.reports())
        drag(ctx.display, (sx + sw // 2, sy + sh // 2), target)
        ctx.studio.wait_report(lambda r: r.get("event") == "pellor://drag-drop", what="the drop event")
        seen = _drag_reports(ctx, start)
        names = [r.get("event") for r in seen]
        check(not [r for r in seen if "pageSaw" in r], "the page saw %r" % seen)
        check(names[0] == "pellor://drag-enter" and names[-1] == "pellor://drag-drop", "events %r" % names)
        check("pellor://drag-over" in names and "pellor://drag-leave" not in names, "events %r" % names)
        enter, drop = seen[0]["payload"], seen[-1]["payload"]
        check(enter["paths"] == [dropped] and drop["paths"] == [dropped], "paths %r, %r" % (enter, drop))
        over = [r["payload"] for r in seen if r["event"] == "pellor://drag-over"]
        check(all(set(p) == {"position"} for p in over), "drag-over payloads %r" % over)
        wx, wy, _, wh = window_geometry(ctx.display, app.main_window())
        x, y = drop["position"]["x"], drop["position"]["y"]
        # From the web view's corner: the window's (give or take its border),
        # lowered by the menu bar.
        check(abs(x - (target[0] + 3 - wx)) <= 2 and 0 < (target[1] + 3 - wy) - y < 60,
              "drop at %r for %r" % (drop, target))

        # A drag that comes in and goes out again ends with a leave.
        start = len(ctx.studio.reports())
        source_point = (sx + sw // 2, sy + sh // 2)
        drag(ctx.display, source_point, target, (source_point[0] + 20, source_point[1]))
        ctx.studio.wait_report(lambda r: r.get("event") == "pellor://drag-leave", what="the leave event")
        time.sleep(0.5)
        seen = _drag_reports(ctx, start)
        names = [r.get("event") for r in seen]
        check(names[0] == "pellor://drag-enter" and names[-1] == "pellor://drag-leave" and
              "pellor://drag-drop" not in names and names.count("pellor://drag-leave") == 1, "events %r" % names)
        check(seen[-1]["payload"] is None, "leave payload %r" % seen[-1])
        check(not [r for r in seen if "pageSaw" in r], "the page saw %r" % seen)

        # A drag that starts inside the page is taken too, and carries no file.
        start = len(ctx.studio.reports())
        drag(ctx.display, (wx + 100, wy + 90), (wx + 500, wy + 400))
        ctx.studio.wait_report(lambda r: r.get("event") == "pellor://drag-drop" and
                               ctx.studio.reports().index(r) >= start, what="the in-page drop")
        seen = _drag_reports(ctx, start)
        check(not [r for r in seen if "pageSaw" in r], "the page saw %r" % seen)
        with_paths = [r["payload"]["paths"] for r in seen
                      if r["event"] in ("pellor://drag-enter", "pellor://drag-drop")]
        check(with_paths == [[], []], "in-page drag events %r" % seen)

        # A path that is not UTF-8: its enter and drop are not delivered, the rest is.
        source.close()
        source = DragSource(ctx.display, "file://%s/caf%%E9.txt" % folder, 10, 10)
        start = len(ctx.studio.reports())
        drag(ctx.display, (sx + sw // 2, sy + sh // 2), target)
        wait_until(lambda: "pellor://drag-over" in [r.get("event") for r in _drag_reports(ctx, start)], 10,
                   "drag-over events")
        time.sleep(1)
        names = {r.get("event") for r in _drag_reports(ctx, start)}
        check(names == {"pellor://drag-over"}, "events for a non-UTF-8 path: %r" % names)
    finally:
        if source:
            source.close()
        shutil.rmtree(folder, ignore_errors=True)


def _web_processes(app):
    return [pid for pid, command in descendants(app.pid) if "WebKitWebProcess" in command.split(" ")[0]]


@case
def webview_content_process_end_reloads_the_page(ctx):
    ctx.studio.serve({"/": studio_page("""<script>
      const loads = Number(sessionStorage.getItem('loads') || 0) + 1;
      sessionStorage.setItem('loads', loads);
      report({ load: loads, path: location.pathname + location.search });
    </script>""")})
    app = ctx.launch()
    ctx.studio.wait_report(lambda r: r.get("load") == 1)
    processes = wait_until(lambda: _web_processes(app), 10, "the web content process")
    for pid in processes:
        os.kill(pid, signal.SIGKILL)
    again = ctx.studio.wait_report(lambda r: r.get("load") == 2, what="the page loading again")
    check(again["path"] == "/?v=3", "reloaded %r" % again["path"])
    check(app.alive(), "the app is running")
    check(wait_until(lambda: set(_web_processes(app)) - set(processes), 10, "a new content process"), "")


@case
def webview_document_title_leaves_the_window_title(ctx):
    ctx.studio.serve({"/": studio_page("""<title>From the page</title><script>
      setTimeout(function () { document.title = 'Changed by the page'; report({ title: document.title }); }, 300);
    </script>""")})
    app = ctx.launch()
    ctx.studio.wait_report(lambda r: "title" in r)
    time.sleep(0.5)
    titles = window_title(ctx.display, app.main_window())
    check(titles == ['"Corvane"', '"Corvane"'], "the X window's _NET_WM_NAME and WM_NAME: %r" % titles)


# Reports every mouse press and release the page sees, and each time it is
# shown. After a middle click it cancels every mouseup.
BUTTON_PAGE = """<div style="height:100%%; background:#eee">%s</div><script>
  for (const type of ['mousedown', 'mouseup']) {
    window.addEventListener(type, function (e) {
      if (type === 'mouseup' && sessionStorage.getItem('cancel')) e.preventDefault();
      if (type === 'mouseup' && e.button === 1) sessionStorage.setItem('cancel', '1');
      report({ page: '%s', type: e.type, button: e.button, buttons: e.buttons, detail: e.detail,
               clientX: e.clientX, clientY: e.clientY, screenX: e.screenX - window.screenX,
               bubbles: e.bubbles, cancelable: e.cancelable, composed: e.composed, trusted: e.isTrusted,
               target: e.target.tagName, ctrlKey: e.ctrlKey, shiftKey: e.shiftKey });
    });
  }
  window.addEventListener('pageshow', function () { report({ shown: '%s' }); });
</script>"""


@case
def webview_back_and_forward_buttons(ctx):
    ctx.studio.serve({
        "/": studio_page(BUTTON_PAGE % ('<a href="/second.html" style="display:block; height:100%">on</a>',
                                        "first", "first")),
        "/second.html": studio_page(BUTTON_PAGE % ("second page", "second", "second")),
    })
    app = ctx.launch()
    ctx.studio.wait_report(lambda r: r.get("shown") == "first")
    point = view_point(ctx, app, 0.5, 0.5)
    click(ctx, point)
    ctx.studio.wait_report(lambda r: r.get("shown") == "second", what="the second page")

    def shown_count():
        return len([r for r in ctx.studio.reports() if "shown" in r])

    # Back (X11 button 8): a synthetic press and release in the page, then back.
    start, shows = len(ctx.studio.reports()), shown_count()
    ctx.display.xdotool("keydown", "shift")
    click(ctx, point, "8")
    ctx.display.xdotool("keyup", "shift")
    wait_until(lambda: shown_count() > shows, 10, "going back")
    check([r.get("shown") for r in ctx.studio.reports() if "shown" in r][-1] == "first", "back to the first page")
    # Reports travel separately and may arrive in either order.
    seen = {r["type"]: r for r in reports_after(ctx, start) if r.get("page") == "second"}
    check(sorted(seen) == ["mousedown", "mouseup"], "events on the second page: %r" % seen)
    down, up = seen["mousedown"], seen["mouseup"]
    wx, wy, _, _ = window_geometry(ctx.display, app.main_window())
    for event, type_, held in ((down, "mousedown", 8), (up, "mouseup", 0)):
        check(event["type"] == type_ and event["button"] == 3 and event["buttons"] == held and event["detail"] == 1,
              "%s: %r" % (type_, event))
        check(event["bubbles"] and event["cancelable"] and event["composed"] and not event["trusted"],
              "%s options: %r" % (type_, event))
        check(event["shiftKey"] and not event["ctrlKey"] and event["target"] == "DIV", "%s keys, target %r" % (
            type_, event))
        check(abs(event["clientX"] - (point[0] - wx)) <= 2 and event["screenX"] == event["clientX"],
              "%s position: %r" % (type_, event))

    # Forward (button 9) on the first page.
    shows = shown_count()
    click(ctx, point, "9")
    wait_until(lambda: shown_count() > shows, 10, "going forward")
    check([r.get("shown") for r in ctx.studio.reports() if "shown" in r][-1] == "second", "forward to the second")

    # The middle button reaches the engine as it is; this page then starts
    # cancelling mouseup.
    shows = shown_count()
    click(ctx, point, "2")
    middle = ctx.studio.wait_report(lambda r: r.get("type") == "mouseup" and r.get("button") == 1,
                                    what="the middle button's own events")
    check(middle["page"] == "second" and middle["trusted"], "middle button: %r" % middle)

    # Back once more, but the page cancels the mouseup: it stays.
    start = len(ctx.studio.reports())
    click(ctx, point, "8")
    up = ctx.studio.wait_report(lambda r: r.get("type") == "mouseup" and r.get("button") == 3 and
                                ctx.studio.reports().index(r) >= start, what="the cancelled mouseup")
    time.sleep(1.5)
    check(shown_count() == shows, "the page went back although it cancelled the mouseup")
    check(up["page"] == "second", "mouseup on %r" % up)
