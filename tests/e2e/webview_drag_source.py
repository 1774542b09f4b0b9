#!/usr/bin/env python3
"""A separate X client that offers one file for dragging, as a file manager
would: a small window at X, Y whose label drags the URI (text/uri-list).

  webview_drag_source.py URI X Y

Prints "ready" once its window is on screen."""
import sys

import gi

gi.require_version("Gdk", "3.0")
gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, Gtk  # noqa: E402


def main():
    uri, x, y = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    window = Gtk.Window(title="corvane drag source")
    window.set_default_size(200, 150)
    window.move(x, y)
    box = Gtk.EventBox()
    box.add(Gtk.Label(label="drag me"))
    window.add(box)
    box.drag_source_set(Gdk.ModifierType.BUTTON1_MASK, [], Gdk.DragAction.COPY)
    box.drag_source_add_uri_targets()
    box.connect("drag-data-get", lambda widget, context, data, info, time:
                data.set_uris([uri]))
    window.connect("destroy", Gtk.main_quit)

    def on_map(*_):
        print("ready", flush=True)
    window.connect("map-event", on_map)
    window.show_all()
    Gtk.main()


if __name__ == "__main__":
    main()
