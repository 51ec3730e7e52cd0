"""Reading and closing windows the way a user's desktop would, with the X
tools and a WM_DELETE_WINDOW message sent through libX11."""
import contextlib
import ctypes
import os
import re
import subprocess


def xdotool(display, *args):
    """Runs xdotool on `display`; returns what it prints."""
    return subprocess.run(["xdotool", *map(str, args)], env={**os.environ, "DISPLAY": display},
                          capture_output=True, text=True, check=True).stdout


def windows_titled(display, title):
    """The ids of the top-level windows with this title."""
    tree = subprocess.run(["xwininfo", "-display", display, "-root", "-children"], capture_output=True, text=True)
    ids = []
    for line in tree.stdout.splitlines():
        match = re.match(r'\s*(0x[0-9a-f]+) "(.*)":', line)
        if match and match.group(2) == title:
            ids.append(match.group(1))
    return ids


def find_window(display, title):
    """The id of the first top-level window with this title, or None."""
    return next(iter(windows_titled(display, title)), None)


def geometry(display, window):
    info = subprocess.run(["xwininfo", "-display", display, "-id", window], capture_output=True, text=True).stdout
    width = int(re.search(r"Width: (\d+)", info).group(1))
    height = int(re.search(r"Height: (\d+)", info).group(1))
    viewable = "IsViewable" in info
    return width, height, viewable


def position(display, window):
    """The (x, y) of the window's top-left corner on the screen."""
    info = subprocess.run(["xwininfo", "-display", display, "-id", window], capture_output=True, text=True).stdout
    return (int(re.search(r"Absolute upper-left X: +(-?\d+)", info).group(1)),
            int(re.search(r"Absolute upper-left Y: +(-?\d+)", info).group(1)))


def differing_pixels(first, second):
    """How many pixels differ between two PNGs of the same size."""
    result = subprocess.run(["compare", "-metric", "AE", first, second, "null:"], capture_output=True, text=True)
    return int(float(result.stderr.split()[0]))


def property_text(display, window, name):
    return subprocess.run(["xprop", "-display", display, "-id", window, name], capture_output=True, text=True).stdout


def wm_class(display, window):
    """WM_CLASS as (instance, class), or None when the window has none."""
    text = property_text(display, window, "WM_CLASS")
    names = re.findall(r'"((?:[^"\\]|\\.)*)"', text)
    return tuple(names) if len(names) == 2 else None


def size_hints(display, window):
    """(min_size, max_size) from WM_NORMAL_HINTS, each a (w, h) or None."""
    text = property_text(display, window, "WM_NORMAL_HINTS")
    def pair(label):
        match = re.search(label + r": (\d+) by (\d+)", text)
        return (int(match.group(1)), int(match.group(2))) if match else None
    return pair("program specified minimum size"), pair("program specified maximum size")


def _xlib():
    """libX11 with the signatures of the few calls the tests make."""
    xlib = ctypes.CDLL("libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XGetWindowProperty.argtypes = [
        ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long, ctypes.c_int, ctypes.c_ulong,
        ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
        ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
    xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    xlib.XFree.argtypes = [ctypes.c_void_p]
    xlib.XFlush.argtypes = [ctypes.c_void_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    return xlib


@contextlib.contextmanager
def _connection(display):
    """(libX11, an open connection to `display`), closed on the way out."""
    xlib = _xlib()
    connection = xlib.XOpenDisplay(display.encode())
    if not connection:
        raise RuntimeError(f"cannot open display {display}")
    try:
        yield xlib, connection
    finally:
        xlib.XCloseDisplay(connection)


def _cardinals(display, window, name):
    """The values of a 32-bit property, read with XGetWindowProperty (xprop
    draws _NET_WM_ICON as a picture instead of printing its numbers)."""
    with _connection(display) as (xlib, connection):
        kind, size, count, after, data = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong(), \
            ctypes.c_void_p()
        atom = xlib.XInternAtom(connection, name.encode(), 0)
        xlib.XGetWindowProperty(connection, int(window, 16), atom, 0, 1 << 24, 0, 0, ctypes.byref(kind),
                                ctypes.byref(size), ctypes.byref(count), ctypes.byref(after), ctypes.byref(data))
        if not data.value:
            return []
        try:
            if size.value != 32:
                raise ValueError(f"{name} has format {size.value}, not 32")
            # Xlib hands 32-bit values over as C longs.
            return list(ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))[:count.value])
        finally:
            xlib.XFree(data)


def icon_images(display, window):
    """{(width, height): [(r, g, b, a), ...]} of each image in _NET_WM_ICON,
    whose pixels are ARGB numbers, top row first."""
    values = _cardinals(display, window, "_NET_WM_ICON")
    images = {}
    while len(values) >= 2:
        width, height = values[0], values[1]
        argb = values[2:2 + width * height]
        images[(width, height)] = [(v >> 16 & 0xFF, v >> 8 & 0xFF, v & 0xFF, v >> 24 & 0xFF) for v in argb]
        values = values[2 + width * height:]
    return images


def screenshot(display, window, path):
    subprocess.run(["import", "-display", display, "-silent", "-window", window, path], check=True,
                   capture_output=True)


def rgb_pixels(path):
    """(width, height, bytes) of a PNG as 8-bit RGB rows."""
    size = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True, text=True, check=True).stdout
    width, height = (int(v) for v in size.split())
    data = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
    return width, height, data


def pixel(path, x, y):
    """The (r, g, b) of one pixel of a PNG."""
    out = subprocess.run(["convert", path, "-crop", f"1x1+{x}+{y}", "-depth", "8", "rgb:-"],
                         capture_output=True, check=True).stdout
    return tuple(out[:3])


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _Event(ctypes.Union):
    _fields_ = [("xclient", _ClientMessage), ("pad", ctypes.c_long * 24)]


def request_close(display, window):
    """Asks the window to close, as a window manager's close button does."""
    with _connection(display) as (xlib, connection):
        event = _Event()
        event.xclient.type = 33  # ClientMessage
        event.xclient.window = int(window, 16)
        event.xclient.message_type = xlib.XInternAtom(connection, b"WM_PROTOCOLS", 0)
        event.xclient.format = 32
        event.xclient.data[0] = xlib.XInternAtom(connection, b"WM_DELETE_WINDOW", 0)
        event.xclient.data[1] = 0  # CurrentTime
        xlib.XSendEvent(connection, int(window, 16), 0, 0, ctypes.byref(event))
        xlib.XFlush(connection)


def shown_windows(display):
    """The ids of the top-level windows that are mapped (shown) on the display."""
    tree = subprocess.run(["xwininfo", "-display", display, "-root", "-children"], capture_output=True, text=True)
    ids = re.findall(r"^\s*(0x[0-9a-f]+) ", tree.stdout, re.MULTILINE)
    def shown(window):
        info = subprocess.run(["xwininfo", "-display", display, "-id", window], capture_output=True, text=True)
        return "IsViewable" in info.stdout
    return [window for window in ids if shown(window)]
