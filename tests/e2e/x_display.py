"""A private X server (Xvfb) for tests of the app's real window, and what a desktop and its user
do to a window there: find it, read its name, class, icon and pixels, resize it, click it, turn
the mouse wheel over it, press keys in it and close it. Xlib and its XTEST extension are reached
through ctypes.
"""
import ctypes
import os
import select
import shutil
import subprocess
import time

# a guard against a server or a window that never comes, not a measurement
COME_SECONDS = 60

Window = ctypes.c_ulong
Atom = ctypes.c_ulong


class XClassHint(ctypes.Structure):
    _fields_ = [("res_name", ctypes.c_char_p), ("res_class", ctypes.c_char_p)]


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", Window), ("message_type", Atom),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", Window), ("class_", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
                ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


IS_VIEWABLE = 2


class XEvent(ctypes.Union):
    _fields_ = [("client", XClientMessageEvent), ("pad", ctypes.c_long * 24)]


def start_server(test, width, height):
    """A fresh Xvfb with one screen of width x height, stopped when the test ends; its display name."""
    if not shutil.which("Xvfb"):
        test.skipTest("Xvfb is not installed (scripts/setup installs it)")
    read, write = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write), "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp"],
        pass_fds=[write], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    test.addCleanup(lambda: (server.kill(), server.wait()))
    number = b""
    with os.fdopen(read, "rb") as pipe:
        while not number.endswith(b"\n"):
            if not select.select([pipe], [], [], COME_SECONDS)[0]:
                test.fail("Xvfb did not start")
            chunk = os.read(pipe.fileno(), 16)
            if not chunk:
                test.fail("Xvfb did not start")
            number += chunk
    return ":" + number.decode().strip()


def _libraries():
    x = ctypes.CDLL("libX11.so.6")
    xtst = ctypes.CDLL("libXtst.so.6")
    p, u, i = ctypes.c_void_p, ctypes.c_uint, ctypes.c_int
    signatures = {
        (x, "XOpenDisplay"): ([ctypes.c_char_p], p),
        (x, "XCloseDisplay"): ([p], i),
        (x, "XDefaultRootWindow"): ([p], Window),
        (x, "XQueryTree"): ([p, Window, ctypes.POINTER(Window), ctypes.POINTER(Window),
                             ctypes.POINTER(ctypes.POINTER(Window)), ctypes.POINTER(u)], i),
        (x, "XGetClassHint"): ([p, Window, ctypes.POINTER(XClassHint)], i),
        (x, "XGetWindowAttributes"): ([p, Window, ctypes.POINTER(XWindowAttributes)], i),
        (x, "XInternAtom"): ([p, ctypes.c_char_p, i], Atom),
        (x, "XGetWindowProperty"): ([p, Window, Atom, ctypes.c_long, ctypes.c_long, i, Atom,
                                     ctypes.POINTER(Atom), ctypes.POINTER(i), ctypes.POINTER(ctypes.c_ulong),
                                     ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(p)], i),
        (x, "XGetGeometry"): ([p, Window, ctypes.POINTER(Window), ctypes.POINTER(i), ctypes.POINTER(i),
                               ctypes.POINTER(u), ctypes.POINTER(u), ctypes.POINTER(u), ctypes.POINTER(u)], i),
        (x, "XTranslateCoordinates"): ([p, Window, Window, i, i, ctypes.POINTER(i), ctypes.POINTER(i),
                                        ctypes.POINTER(Window)], i),
        (x, "XMoveResizeWindow"): ([p, Window, i, i, u, u], i),
        (x, "XGetImage"): ([p, Window, i, i, u, u, ctypes.c_ulong, i], p),
        (x, "XGetPixel"): ([p, i, i], ctypes.c_ulong),
        (x, "XDestroyImage"): ([p], i),
        (x, "XSetInputFocus"): ([p, Window, i, ctypes.c_ulong], i),
        (x, "XStringToKeysym"): ([ctypes.c_char_p], ctypes.c_ulong),
        (x, "XKeysymToKeycode"): ([p, ctypes.c_ulong], ctypes.c_ubyte),
        (x, "XSendEvent"): ([p, Window, i, ctypes.c_long, ctypes.POINTER(XEvent)], i),
        (x, "XSync"): ([p, i], i),
        (x, "XFree"): ([p], i),
        (x, "XSetErrorHandler"): ([ctypes.c_void_p], ctypes.c_void_p),
        (xtst, "XTestFakeMotionEvent"): ([p, i, i, i, ctypes.c_ulong], i),
        (xtst, "XTestFakeButtonEvent"): ([p, u, i, ctypes.c_ulong], i),
        (xtst, "XTestFakeKeyEvent"): ([p, u, i, ctypes.c_ulong], i),
    }
    for (library, name), (arguments, result) in signatures.items():
        function = getattr(library, name)
        function.argtypes, function.restype = arguments, result
    return x, xtst


# Xlib's default handler ends the process on any error, such as a window gone meanwhile
_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda display, error: 0)


class Display:
    """A connection to the X server named `name`."""

    def __init__(self, test, name):
        self.x, self.xtst = _libraries()
        self.x.XSetErrorHandler(_ERROR_HANDLER)
        self.d = self.x.XOpenDisplay(name.encode())
        if not self.d:
            test.fail(f"cannot connect to the X server {name}")
        test.addCleanup(self.x.XCloseDisplay, self.d)
        self.root = self.x.XDefaultRootWindow(self.d)

    def wait_for_window(self, test, process):
        """The process's top-level window, once it shows on the screen (keys and clicks reach only a
        window that does); fails if the process ends first."""
        deadline = time.monotonic() + COME_SECONDS
        while time.monotonic() < deadline:
            for window in self._children():
                if self._property(window, "_NET_WM_PID", 1) == [process.pid] and self._viewable(window):
                    return window
            if process.poll() is not None:
                test.fail(f"the app ended with {process.returncode} before its window showed")
            time.sleep(0.05)
        test.fail("no window of the app showed")

    def shown(self, window):
        """Whether the window is there and mapped on the screen."""
        return bool(self._viewable(window))

    def _viewable(self, window):
        attributes = XWindowAttributes()
        return self.x.XGetWindowAttributes(self.d, window, ctypes.byref(attributes)) and \
            attributes.map_state == IS_VIEWABLE

    def _children(self):
        root, parent, children, count = Window(), Window(), ctypes.POINTER(Window)(), ctypes.c_uint()
        if not self.x.XQueryTree(self.d, self.root, root, parent, children, count):
            return []
        found = [children[i] for i in range(count.value)]
        if children:
            self.x.XFree(children)
        return found

    def _property(self, window, name, longs):
        """Up to `longs` 32-bit units of a window property: bytes for format 8, numbers for 32."""
        kind, format_, count, after, data = Atom(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
        atom = self.x.XInternAtom(self.d, name.encode(), 0)
        if self.x.XGetWindowProperty(self.d, window, atom, 0, longs, 0, 0, kind, format_, count, after, data) != 0:
            return None
        if not data.value:
            return None
        if format_.value == 8:
            value = ctypes.string_at(data, count.value)
        else:  # format 32 comes as longs
            value = ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))[:count.value]
        self.x.XFree(data)
        return value

    def title(self, window):
        name = self._property(window, "_NET_WM_NAME", 64)
        return name.decode() if name else None

    def window_class(self, window):
        hint = XClassHint()
        if not self.x.XGetClassHint(self.d, window, ctypes.byref(hint)):
            return None
        return hint.res_name.decode(), hint.res_class.decode()

    def icon_size(self, window):
        """The width and height of the window's first icon (_NET_WM_ICON); None without one."""
        size = self._property(window, "_NET_WM_ICON", 2)
        return tuple(size) if size and len(size) == 2 else None

    def geometry(self, window):
        """(x, y, width, height) of the window on the screen."""
        root, x, y = Window(), ctypes.c_int(), ctypes.c_int()
        width, height, border, depth = ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint()
        self.x.XGetGeometry(self.d, window, root, x, y, width, height, border, depth)
        child = Window()
        self.x.XTranslateCoordinates(self.d, window, self.root, 0, 0, x, y, child)
        return x.value, y.value, width.value, height.value

    def resize(self, window, width, height):
        """The window's new size, at the screen's top-left corner so that all of it can be read."""
        self.x.XMoveResizeWindow(self.d, window, 0, 0, width, height)
        self.x.XSync(self.d, 0)

    def row(self, window, y, width):
        """The pixels of one row of the window, as (r, g, b); the row must lie on the screen."""
        image = self.x.XGetImage(self.d, window, 0, y, width, 1, ctypes.c_ulong(-1).value, 2)  # ZPixmap
        if not image:
            return []
        pixels = [self.x.XGetPixel(image, i, 0) for i in range(width)]
        self.x.XDestroyImage(image)
        return [((p >> 16) & 255, (p >> 8) & 255, p & 255) for p in pixels]

    def click(self, window, x, y):
        """A left click at (x, y) of the window, as the pointer and its button would make it."""
        self._buttons(window, x, y, 1, 1)

    def wheel(self, window, x, y, notches):
        """Wheel notches with the pointer at (x, y) of the window: towards the user (X's button 5)
        above 0, away from the user (button 4) below."""
        self._buttons(window, x, y, 5 if notches > 0 else 4, abs(notches))

    def _buttons(self, window, x, y, button, times):
        left, top, _, _ = self.geometry(window)
        self.xtst.XTestFakeMotionEvent(self.d, -1, left + round(x), top + round(y), 0)
        self.x.XSync(self.d, 0)
        for _ in range(times):
            self.xtst.XTestFakeButtonEvent(self.d, button, 1, 0)
            self.xtst.XTestFakeButtonEvent(self.d, button, 0, 0)
        self.x.XSync(self.d, 0)

    def press(self, window, *keys):
        """The keys (X key names) pressed together in the window, then let go in reverse."""
        self.x.XSetInputFocus(self.d, window, 2, 0)  # RevertToParent, CurrentTime
        codes = [self.x.XKeysymToKeycode(self.d, self.x.XStringToKeysym(key.encode())) for key in keys]
        for code in codes:
            self.xtst.XTestFakeKeyEvent(self.d, code, 1, 0)
        for code in reversed(codes):
            self.xtst.XTestFakeKeyEvent(self.d, code, 0, 0)
        self.x.XSync(self.d, 0)

    def close(self, window):
        """What a window manager sends when the user closes the window."""
        event = XEvent()
        event.client.type = 33  # ClientMessage
        event.client.window = window
        event.client.message_type = self.x.XInternAtom(self.d, b"WM_PROTOCOLS", 0)
        event.client.format = 32
        event.client.data[0] = self.x.XInternAtom(self.d, b"WM_DELETE_WINDOW", 0)
        self.x.XSendEvent(self.d, window, 0, 0, ctypes.byref(event))
        self.x.XSync(self.d, 0)
