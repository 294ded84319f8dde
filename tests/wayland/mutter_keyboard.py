#!/usr/bin/python3
"""The tests' keyboard under mutter, which offers clients no virtual keyboard: a remote desktop
session of mutter's own (org.gnome.Mutter.RemoteDesktop, on the session bus in the environment).

It says "plugged in" once the session has started. Each line read from fd 3 names keys held
together, as "Alt_L+F4": they are pressed in order and let go in reverse, and "done N" says that
mutter has taken the Nth line. The session lasts as long as this process.
"""
import os

from gi.repository import Gio, GLib

# The few keys the tests press, by X keysym.
KEYSYMS = {"Alt_L": 0xFFE9, "F4": 0xFFC1, "Escape": 0xFF1B, "Return": 0xFF0D, "space": 0x20,
           "Shift_L": 0xFFE1}
SERVICE = "org.gnome.Mutter.RemoteDesktop"


def proxy(bus, path, interface):
    return Gio.DBusProxy.new_sync(bus, Gio.DBusProxyFlags.NONE, None, SERVICE, path, interface,
                                  None)


def press(session, names):
    keys = [KEYSYMS[name] for name in names]
    for pressed, order in ((True, keys), (False, list(reversed(keys)))):
        for keysym in order:
            session.call_sync("NotifyKeyboardKeysym", GLib.Variant("(ub)", (keysym, pressed)),
                              Gio.DBusCallFlags.NONE, -1, None)


def main():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    desktop = proxy(bus, "/org/gnome/Mutter/RemoteDesktop", SERVICE)
    (path,) = desktop.call_sync("CreateSession", None, Gio.DBusCallFlags.NONE, -1, None).unpack()
    session = proxy(bus, path, SERVICE + ".Session")
    session.call_sync("Start", None, Gio.DBusCallFlags.NONE, -1, None)
    # mutter's seat offers a keyboard only once the session's first key has made one: a shift
    # alone, which types nothing, plugs it in.
    press(session, ["Shift_L"])
    print("plugged in", flush=True)
    for number, line in enumerate(os.fdopen(3), 1):
        press(session, line.strip().split("+"))
        print("done %d" % number, flush=True)
    session.call_sync("Stop", None, Gio.DBusCallFlags.NONE, -1, None)


if __name__ == "__main__":
    main()
