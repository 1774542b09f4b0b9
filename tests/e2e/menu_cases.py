"""End-to-end cases of the application menu in the window: its shortcuts
while a page field has focus (the page first, then the menu), its editing
items on the page, Close Window through the close-request rule, Quit, and a
picture of the open Edit menu. run_e2e.py runs them with its own cases."""
import os
import signal
import subprocess
import time

from harness import check, wait_until
from webview_support import case_list, click, listen_all, studio_page, view_point

CASES, case = case_list()


def _point(ctx, app, fx, fy):
    return view_point(ctx.display, app, fx, fy)


def _click(ctx, point):
    click(ctx.display, point)


def _keys(ctx, *keys):
    for key in keys:
        ctx.display.xdotool("key", "--clearmodifiers", key)
        time.sleep(0.15)


# Four fields, one above the other; each reports its value when it changes
# and the page reports every key press it sees.
FIELDS_PAGE = studio_page("""
  <input id=a value="copied by keys">
  <input id=b>
  <input id=c value="copied through the menu">
  <input id=d>
  <script>
    for (const field of document.querySelectorAll('input'))
      field.addEventListener('input', e => report({ field: e.target.id, value: e.target.value }));
    document.addEventListener('keydown', e => { if (e.ctrlKey && e.key !== 'Control') report({ pageKey: e.key }); });
    report({ loaded: true });
  </script>""", style="input { display: block; width: 90%; height: 22%; margin: 0 0 1% 0; }")

# The default bar's Edit menu: F10 opens the bar on its first menu; Edit is
# two to the right. Its items, separators skipped by the keyboard: Undo, Redo,
# Cut, Copy, Paste, Select All.
EDIT_ITEM_DOWNS = {"Copy": 4, "Paste": 5}


def _choose_edit_item(ctx, item):
    _keys(ctx, "F10", "Right", "Right", *(["Down"] * EDIT_ITEM_DOWNS[item]), "Return")


@case
def menu_copy_and_paste_between_page_fields(ctx):
    ctx.studio.serve({"/": FIELDS_PAGE})
    app = ctx.launch()
    ctx.studio.wait_report(lambda r: "loaded" in r)
    field = {name: _point(ctx, app, 0.45, 0.15 + 0.22 * i) for i, name in enumerate("abcd")}

    # Shortcuts with the focus in a field: the page sees each first.
    _click(ctx, field["a"])
    _keys(ctx, "ctrl+a", "ctrl+c")
    _click(ctx, field["b"])
    _keys(ctx, "ctrl+v")
    pasted = ctx.studio.wait_report(lambda r: r.get("field") == "b", what="the paste into the second field")
    check(pasted["value"] == "copied by keys", "the second field holds %r" % pasted["value"])
    seen = sorted(r["pageKey"] for r in ctx.studio.reports() if "pageKey" in r)
    check(seen == ["a", "c", "v"], "the page saw the shortcuts %r" % seen)

    # The Edit menu's items act on the focused field.
    _click(ctx, field["c"])
    _keys(ctx, "ctrl+a")
    _choose_edit_item(ctx, "Copy")
    _click(ctx, field["d"])
    _choose_edit_item(ctx, "Paste")
    pasted = ctx.studio.wait_report(lambda r: r.get("field") == "d", what="the menu's paste")
    check(pasted["value"] == "copied through the menu", "the fourth field holds %r" % pasted["value"])


@case
def menu_close_window_shortcut_follows_the_close_request_rule(ctx):
    held = studio_page("<input autofocus>", listen_all(["pellor://close-requested"],
                                                       {"kind": "Window", "label": "main"}))
    ctx.studio.serve({"/": held})
    app = ctx.launch()
    ctx.studio.wait_report(lambda r: "listening" in r)
    # A page listening for the window's close request keeps it open.
    _keys(ctx, "ctrl+w")
    ctx.studio.wait_report(lambda r: r.get("event") == "pellor://close-requested", what="the close request")
    time.sleep(1)
    check(app.alive(), "the window closed although the page holds it")
    app.signal(signal.SIGTERM)
    check(app.wait_exit() == 0, "exit status after quitting")

    # Without such a listener Ctrl+W closes the window and the app exits 0,
    # also while a page field has the focus.
    ctx.studio.serve({"/": studio_page("<input autofocus><script>report({ loaded: true })</script>")})
    app = ctx.launch()
    ctx.studio.wait_report(lambda r: "loaded" in r)
    app.main_window()
    _keys(ctx, "ctrl+w")
    check(app.wait_exit() == 0, "exit status after Ctrl+W")


@case
def menu_quit_shortcut_exits_at_once_without_close_request(ctx):
    ctx.studio.serve({"/": studio_page("<input autofocus>", listen_all(
        ["pellor://close-requested", "pellor://destroyed"], {"kind": "Any"}))})
    app = ctx.launch()
    ctx.studio.wait_report(lambda r: "listening" in r)
    app.main_window()
    _keys(ctx, "ctrl+q")
    check(app.wait_exit() == 0, "exit status after Ctrl+Q")
    events = [r for r in ctx.studio.reports() if "event" in r]
    check(not events, "events delivered on quit: %r" % events)


@case
def menu_bar_shows_in_the_window(ctx):
    """Opens the Edit menu and saves a picture of the screen next to the app
    (menu-screenshot.png; the rendered tree itself is checked by the GTK
    tests in tests/webview_gtk), opens About, and toggles full screen."""
    ctx.studio.serve({"/": FIELDS_PAGE})
    app = ctx.launch()
    ctx.studio.wait_report(lambda r: "loaded" in r)
    _click(ctx, _point(ctx, app, 0.45, 0.15))
    _keys(ctx, "F10", "Right", "Right")
    time.sleep(0.5)
    picture = os.path.join(os.path.dirname(os.path.abspath(ctx.args.app)), "menu-screenshot.png")
    subprocess.run(["import", "-window", "root", picture], env=ctx.display.env(), check=True, timeout=30)
    check(os.path.getsize(picture) > 0, "the screenshot was saved")
    _keys(ctx, "Escape", "Escape")

    # About, the first item of the application menu, opens the GTK About dialog.
    _keys(ctx, "F10", "Down", "Return")
    about = wait_until(lambda: ctx.display.xdotool("search", "--onlyvisible", "--name", "^About corvane-studio$",
                                                   check_status=False), 10, "the About dialog")
    ctx.display.xdotool("windowactivate", "--sync", about.split()[0])
    _keys(ctx, "Escape")
    wait_until(lambda: not ctx.display.xdotool("search", "--onlyvisible", "--name", "^About corvane-studio$",
                                               check_status=False), 10, "the About dialog to close")

    # F11 (Toggle Full Screen) with the page focused, there and back.
    _click(ctx, _point(ctx, app, 0.45, 0.15))
    for expected in (True, False):
        _keys(ctx, "F11")
        wait_until(lambda: ("_NET_WM_STATE_FULLSCREEN" in _window_state(ctx, app)) == expected, 10,
                   "full screen %s" % ("on" if expected else "off"))
    app.request_close()
    check(app.wait_exit() == 0, "exit status")


def _window_state(ctx, app):
    return subprocess.run(["xprop", "-id", app.main_window(), "_NET_WM_STATE"], env=ctx.display.env(),
                          capture_output=True, text=True, timeout=10).stdout
