#!/usr/bin/python3
"""A screen reader's keyboard, as Orca listens to it: one synchronous key listener on the registry,
able to keep a key for itself, for every key with any modifiers, pressed and released.

    key_listener.py TITLE [--consume KEY]

Once listening it says "listening". It says "ready" once it is told that the button "Run" of the
application TITLE has the focus: the program's bridge only tells that after it has begun to
pass keys on. Then one line per key event, in the order they come:

    press 97 a 0
    release 32 space 0 consumed

(keyval, the key's string, the modifier mask). With --consume KEY it keeps for itself the first
press of the key whose string is KEY and the release that follows it.

It ends when stopped, or after its patience, saying so.
"""

import sys

import pyatspi
from gi.repository import GLib

PATIENCE_MS = 60000


class Keyboard:
    def __init__(self, title, consume):
        self.title = title
        self.consume = consume
        self.consuming = False
        self.ready = False

    def say(self, line):
        print(line, flush=True)

    def on_key(self, event):
        pressed = event.type == pyatspi.KEY_PRESSED_EVENT
        take = False
        if self.consume is not None and event.event_string == self.consume:
            if pressed and not self.consuming:
                take = self.consuming = True
            elif not pressed and self.consuming:
                take = True
                self.consuming = False
                self.consume = None
        self.say("%s %d %s %d%s" % ("press" if pressed else "release", event.id,
                                    event.event_string, event.modifiers,
                                    " consumed" if take else ""))
        return take

    def on_event(self, event):
        try:
            if (not self.ready and event.detail1 == 1 and event.source.name == "Run"
                    and event.source.getApplication().name == self.title):
                self.ready = True
                self.say("ready")
        except Exception as error:  # a program going away while asked
            self.say("(event from a program that went: %s)" % error)

    def give_up(self):
        self.say("gave up after %d ms" % PATIENCE_MS)
        pyatspi.Registry.stop()
        return False


def main():
    args = sys.argv[1:]
    consume = None
    if "--consume" in args:
        at = args.index("--consume")
        consume = args[at + 1]
        del args[at:at + 2]
    keyboard = Keyboard(args[0], consume)
    pyatspi.Registry.registerKeystrokeListener(
        keyboard.on_key, mask=pyatspi.allModifiers(),
        kind=(pyatspi.KEY_PRESSED_EVENT, pyatspi.KEY_RELEASED_EVENT),
        synchronous=True, preemptive=True)
    pyatspi.Registry.registerEventListener(keyboard.on_event, "object:state-changed:focused")
    keyboard.say("listening")
    GLib.timeout_add(PATIENCE_MS, keyboard.give_up)
    pyatspi.Registry.start()
    return 1


if __name__ == "__main__":
    sys.exit(main())
