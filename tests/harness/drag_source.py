"""A small GTK window that offers one address as a text/uri-list drag, the
way a file manager offers a file or a browser offers a link.

Runs under Debian's own python3, where python3-gi lives:
  /usr/bin/python3 drag_source.py URI X Y
It places its window at (X, Y), prints "ready" once it is shown, and reports
on stdout how each drag went: "data-get" when a drop target asked for the
address (the drop was negotiated), then "drag-end"; "drag-failed" when the
drop was refused or never reached a target.
"""
import sys

import gi

gi.require_version("Gtk", "3.0")
gi.require_version("Gdk", "3.0")
gi.require_version("GdkX11", "3.0")
from gi.repository import Gdk, GdkX11, GLib, Gtk  # noqa: E402,F401

URI_LIST = 0


def say(word):
    print(word, flush=True)


def main():
    uri, x, y = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    window = Gtk.Window(title="kavri drag source")
    window.move(x, y)
    window.set_default_size(160, 120)
    source = Gtk.EventBox()
    source.add(Gtk.Label(label="drag me"))
    source.drag_source_set(Gdk.ModifierType.BUTTON1_MASK, [Gtk.TargetEntry.new("text/uri-list", 0, URI_LIST)],
                           Gdk.DragAction.COPY | Gdk.DragAction.LINK | Gdk.DragAction.MOVE)

    def on_data_get(_widget, _context, selection, _info, _time):
        selection.set_uris([uri])
        say("data-get")

    def on_begin(_widget, context):
        # GTK forgets the window under a refused drag by the time it ends, so
        # the window is watched while the drag lasts.
        seen = [None]

        def watch():
            window = context.get_dest_window()
            xid = window.get_xid() if window is not None else None
            if xid is not None and xid != seen[0]:
                say(f"over {xid:#x}")
            seen[0] = xid
            return dragging[0]

        dragging[0] = True
        GLib.timeout_add(20, watch)

    def on_end(_widget, _context):
        dragging[0] = False
        say("drag-end")

    def on_failed(_widget, _context, result):
        say(f"drag-failed {result.value_nick}")
        return False

    source.connect("drag-data-get", on_data_get)
    source.connect("drag-failed", on_failed)
    dragging = [False]
    source.connect("drag-begin", on_begin)
    source.connect("drag-end", on_end)
    window.add(source)
    window.connect("destroy", Gtk.main_quit)
    window.connect("map-event", lambda *_: GLib.idle_add(lambda: say("ready")))
    window.show_all()
    Gtk.main()


if __name__ == "__main__":
    main()
