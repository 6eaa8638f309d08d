#!/usr/bin/python3
"""close_time.py [--play SECONDS] [--key] -- PROGRAM ARGS... [-- PROGRAM ARGS...]

Starts the programs on the X display named by DISPLAY, waits until each has shown one new
top-level window and has played for --play seconds, then closes every window at the same moment
and prints, in milliseconds from that moment, when the last window left the screen (unmapped,
destroyed or moved wholly beyond the root window) and when the last program ended:

    hidden_ms=41.8 exit_ms=212.5

The close is the window manager's close message (WM_DELETE_WINDOW), or with --key the quit key
Ctrl+Q sent to each window (as key events). The X server is polled every 2 ms through libX11;
nothing else is needed."""
import ctypes
import ctypes.util
import os
import subprocess
import sys
import time

X = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
X.XOpenDisplay.restype = ctypes.c_void_p
X.XOpenDisplay.argtypes = [ctypes.c_char_p]
X.XDefaultRootWindow.restype = ctypes.c_ulong
X.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
X.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                         ctypes.POINTER(ctypes.c_ulong),
                         ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                         ctypes.POINTER(ctypes.c_uint)]
X.XFree.argtypes = [ctypes.c_void_p]
X.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
X.XSetErrorHandler.restype = ctypes.c_void_p
X.XSetErrorHandler.argtypes = [ctypes.c_void_p]
X.XInternAtom.restype = ctypes.c_ulong
X.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
X.XFlush.argtypes = [ctypes.c_void_p]
X.XTranslateCoordinates.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int,
                                    ctypes.c_int, ctypes.POINTER(ctypes.c_int),
                                    ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong)]


class Attributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("border_width", ctypes.c_int), ("depth", ctypes.c_int),
                ("visual", ctypes.c_void_p), ("root", ctypes.c_ulong), ("c_class", ctypes.c_int),
                ("bit_gravity", ctypes.c_int), ("win_gravity", ctypes.c_int),
                ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int),
                ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class KeyEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("root", ctypes.c_ulong),
                ("subwindow", ctypes.c_ulong), ("time", ctypes.c_ulong), ("x", ctypes.c_int),
                ("y", ctypes.c_int), ("x_root", ctypes.c_int), ("y_root", ctypes.c_int),
                ("state", ctypes.c_uint), ("keycode", ctypes.c_uint), ("same_screen", ctypes.c_int)]


class Event(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("xkey", KeyEvent), ("pad", ctypes.c_long * 24)]


X.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(Attributes)]
X.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                         ctypes.POINTER(Event)]
X.XStringToKeysym.restype = ctypes.c_ulong
X.XStringToKeysym.argtypes = [ctypes.c_char_p]
X.XKeysymToKeycode.restype = ctypes.c_ubyte
X.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
IGNORE_ERRORS = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: 0)
IS_VIEWABLE = 2


def viewable_top_levels(display):
    root, parent = ctypes.c_ulong(), ctypes.c_ulong()
    children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
    X.XQueryTree(display, X.XDefaultRootWindow(display), ctypes.byref(root), ctypes.byref(parent),
                 ctypes.byref(children), ctypes.byref(count))
    windows = [children[i] for i in range(count.value)]
    if children:
        X.XFree(children)
    return {w for w in windows if shown(display, w)}


def shown(display, window):
    attributes, screen = Attributes(), Attributes()
    root = X.XDefaultRootWindow(display)
    if not X.XGetWindowAttributes(display, window, ctypes.byref(attributes)):
        return False  # destroyed
    if attributes.map_state != IS_VIEWABLE or attributes.width <= 50:
        return False
    x, y, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
    if not (X.XGetWindowAttributes(display, root, ctypes.byref(screen)) and
            X.XTranslateCoordinates(display, window, root, 0, 0, ctypes.byref(x), ctypes.byref(y),
                                    ctypes.byref(child))):
        return False  # destroyed meanwhile
    return (x.value < screen.width and y.value < screen.height and
            x.value + attributes.width > 0 and y.value + attributes.height > 0)


def close(display, window):
    event = Event()
    event.xclient.type = 33  # ClientMessage
    event.xclient.window = window
    event.xclient.message_type = X.XInternAtom(display, b"WM_PROTOCOLS", False)
    event.xclient.format = 32
    event.xclient.data[0] = X.XInternAtom(display, b"WM_DELETE_WINDOW", False)
    event.xclient.data[1] = 0  # CurrentTime
    X.XSendEvent(display, window, False, 0, ctypes.byref(event))


def type_quit_key(display, window):
    """Ctrl+Q pressed and released in the window."""
    for kind in (2, 3):  # KeyPress, KeyRelease
        event = Event()
        event.xkey.type = kind
        event.xkey.window = window
        event.xkey.root = X.XDefaultRootWindow(display)
        event.xkey.state = 4  # ControlMask
        event.xkey.keycode = X.XKeysymToKeycode(display, X.XStringToKeysym(b"q"))
        event.xkey.same_screen = 1
        mask = 1 if kind == 2 else 2  # KeyPressMask, KeyReleaseMask
        X.XSendEvent(display, window, True, mask, ctypes.byref(event))


def main():
    args = sys.argv[1:]
    play, key = 3.0, False
    while args and args[0] != "--":
        option = args.pop(0)
        if option == "--play":
            play = float(args.pop(0))
        elif option == "--key":
            key = True
        else:
            sys.exit(__doc__)
    commands, current = [], None
    for arg in args:
        if arg == "--":
            current = []
            commands.append(current)
        else:
            current.append(arg)
    if not commands or not all(commands):
        sys.exit(__doc__)

    display = X.XOpenDisplay(None)
    if not display:
        sys.exit("close_time.py: cannot open the display")
    X.XSetErrorHandler(IGNORE_ERRORS)
    known = viewable_top_levels(display)
    windows, programs = [], []
    for command in commands:
        programs.append(subprocess.Popen(command, stdout=subprocess.DEVNULL,
                                         stderr=subprocess.DEVNULL))
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            new = viewable_top_levels(display) - known
            if new:
                windows.append(min(new))
                known |= new
                break
            time.sleep(0.01)
        else:
            sys.exit("close_time.py: no window from " + command[0])
    time.sleep(play)

    start = time.monotonic()
    for window in windows:
        if key:
            type_quit_key(display, window)
        else:
            close(display, window)
    X.XFlush(display)
    hidden = exited = None
    while exited is None and time.monotonic() - start < 30:
        now = time.monotonic()
        if hidden is None and not any(shown(display, w) for w in windows):
            hidden = now
        if all(p.poll() is not None for p in programs):
            exited = now
            hidden = hidden or now
        time.sleep(0.002)
    for p in programs:
        if p.poll() is None:
            p.kill()
    if exited is None:
        sys.exit("close_time.py: the programs did not end within 30 s of the close")
    print("hidden_ms=%.1f exit_ms=%.1f" % ((hidden - start) * 1000, (exited - start) * 1000))


if __name__ == "__main__":
    main()
