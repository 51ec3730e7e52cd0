"""Makes a bare X display look, to GTK, like a desktop whose window manager
composites and lets programs draw their own frames: it owns the screen's
compositing-manager selection (_NET_WM_CM_S0) and names _GTK_FRAME_EXTENTS
among the supported hints of a supporting window-manager window. GTK then
draws the title bar itself when asked for client-side decorations
(GTK_CSD=1), as under GNOME. Nothing is composited for real: Xvfb shows each
window's own pixels, which is all a screenshot of the title bar needs.

Runs until its standard input closes. Usage: compositing_hints.py (with
DISPLAY set); prints "ready" once the display carries the hints."""
import ctypes
import sys

XA_ATOM = 4
XA_WINDOW = 33
PROP_MODE_REPLACE = 0


def main():
    xlib = ctypes.CDLL("libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XDefaultRootWindow.restype = ctypes.c_ulong
    xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    xlib.XCreateSimpleWindow.restype = ctypes.c_ulong
    xlib.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 2 + \
        [ctypes.c_uint] * 3 + [ctypes.c_ulong] * 2
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int,
                                     ctypes.c_int, ctypes.c_void_p, ctypes.c_int]
    xlib.XSetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong]
    xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]

    display = xlib.XOpenDisplay(None)
    if not display:
        sys.exit("cannot open the display")
    root = xlib.XDefaultRootWindow(display)
    atom = lambda name: xlib.XInternAtom(display, name.encode(), 0)
    check = xlib.XCreateSimpleWindow(display, root, -10, -10, 1, 1, 0, 0, 0)

    def set_property(window, name, kind, values):
        data = (ctypes.c_ulong * len(values))(*values)
        xlib.XChangeProperty(display, window, atom(name), kind, 32, PROP_MODE_REPLACE, data, len(values))

    set_property(check, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, [check])
    set_property(root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, [check])
    set_property(root, "_NET_SUPPORTED", XA_ATOM,
                 [atom(name) for name in ("_NET_SUPPORTED", "_NET_SUPPORTING_WM_CHECK", "_GTK_FRAME_EXTENTS")])
    xlib.XSetSelectionOwner(display, atom("_NET_WM_CM_S0"), check, 0)
    xlib.XSync(display, 0)
    print("ready", flush=True)
    sys.stdin.read()


if __name__ == "__main__":
    main()
