#!/usr/bin/python3
"""A screen reader's view of one program, as a test needs it.

Finds the application by its title, its frame by caption, the push button "Run" and the graphic
"Lamp"; waits for the frame to be active and the button to hold the focus; reads the lamp as a
reader's flat review and Where Am I on Run read it; presses Run through its action and reports
each change of the lamp's description with the milliseconds since the press, and each change of
Run's description, which is the lamp's name and colour. With --hears-arrival, as
a reader that ran before the program started, it also waits to have been told that the frame
became active and that the button took the focus, as a reader speaks them:

    press
    change green 502
    described Lamp green 502
    ...

Everything is driven by AT-SPI events. When the deadline passes first, it says what it saw and
exits with 1.
"""

import sys
import time

import pyatspi
from gi.repository import GLib

PATIENCE_MS = 30000


def tree(accessible, depth=0):
    lines = []
    try:
        lines.append("  " * depth + "%s %r %r" % (accessible.getRoleName(), accessible.name,
                                                  accessible.description))
        for child in accessible:
            if child is not None:
                lines.extend(tree(child, depth + 1))
    except Exception as error:  # the program may have gone; that is what was seen
        lines.append("  " * depth + "(gone: %s)" % error)
    return lines


def targets(accessible, relation_type):
    return [relation.getTarget(i) for relation in accessible.getRelationSet()
            if relation.getRelationType() == relation_type
            for i in range(relation.getNTargets())]


class Reader:
    def __init__(self, title, caption, changes, hears_arrival):
        self.title = title
        self.caption = caption
        self.wanted = changes
        self.hears_arrival = hears_arrival
        self.told_active = self.told_focused = False
        self.seen = []
        self.described = []
        self.app = self.frame = self.run = self.lamp = None
        self.pressed_at = None
        self.failure = None

    def say(self, line):
        print(line, flush=True)

    def find(self):
        if self.app is None:
            desktop = pyatspi.Registry.getDesktop(0)
            self.app = next((a for a in desktop if a is not None and a.name == self.title), None)
            if self.app is None:
                return
        if self.frame is None:
            self.frame = next((c for c in self.app
                               if c.getRole() == pyatspi.ROLE_FRAME and c.name == self.caption),
                              None)
            if self.frame is None:
                return
        if self.run is None or self.lamp is None:
            children = list(self.frame)
            self.run = next((c for c in children
                             if c.getRole() == pyatspi.ROLE_PUSH_BUTTON and c.name == "Run"), None)
            self.lamp = next((c for c in children
                              if c.getRole() == pyatspi.ROLE_IMAGE and c.name == "Lamp"), None)
            if self.run is None or self.lamp is None:
                return
            # The hidden fields are hidden: nothing but the button and the lamp.
            if len(children) != 2:
                self.fail("the frame holds more than Run and the lamp")
                return
            self.say("found")
        self.press_when_focused()

    def press_when_focused(self):
        if self.pressed_at is not None:
            return
        # Focus and activation are told as they come: the reader waits for both.
        if not self.frame.getState().contains(pyatspi.STATE_ACTIVE):
            return
        if not self.run.getState().contains(pyatspi.STATE_FOCUSED):
            return
        if self.hears_arrival and not (self.told_active and self.told_focused):
            return
        if not self.run.getState().contains(pyatspi.STATE_FOCUSABLE):
            self.fail("Run is focused but not focusable")
            return
        if self.lamp.description != "black":
            self.fail("the lamp reads %r before Run" % self.lamp.description)
            return
        why = self.cannot_hear_lamp()
        if why:
            self.fail(why)
            return
        action = self.run.queryAction()
        if action.nActions != 1 or action.getName(0) != "click":
            self.fail("Run's actions are not one click")
            return
        self.say("press")
        self.pressed_at = time.monotonic()
        action.doAction(0)
        self.say("answered %d" % round((time.monotonic() - self.pressed_at) * 1000))

    def cannot_hear_lamp(self):
        """Why a reader could not learn the lamp's colour with its standard commands, if so."""
        # Flat review reads what shows inside the window: the lamp's name, role and description.
        states = self.lamp.getState()
        if not (states.contains(pyatspi.STATE_SHOWING) and states.contains(pyatspi.STATE_VISIBLE)):
            return "the lamp is not showing"
        lx, ly, lw, lh = self.lamp.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        fx, fy, fw, fh = self.frame.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        if lw <= 0 or lh <= 0 or lx < fx or ly < fy or lx + lw > fx + fw or ly + lh > fy + fh:
            return "the lamp at %s is not inside its window at %s" % ((lx, ly, lw, lh),
                                                                       (fx, fy, fw, fh))
        # Where Am I on Run says Run's description: the lamp's, which describes it.
        if targets(self.run, pyatspi.RELATION_DESCRIBED_BY) != [self.lamp]:
            return "Run is not described by the lamp"
        if targets(self.lamp, pyatspi.RELATION_DESCRIPTION_FOR) != [self.run]:
            return "the lamp does not describe Run"
        if self.run.description != "Lamp black":
            return "Run's description is %r" % self.run.description
        return None

    def on_event(self, event):
        try:
            if event.type == "window:activate" and self.is_named(event.source, self.caption):
                self.told_active = True
            if (event.type.startswith("object:state-changed:focused") and event.detail1 == 1
                    and self.is_named(event.source, "Run")):
                self.told_focused = True
            if event.type.startswith("object:property-change:accessible-description"):
                if self.pressed_at is None:
                    return
                # Events that came in one batch with the last ones wanted are past the listening.
                ms = round((time.monotonic() - self.pressed_at) * 1000)
                if event.source == self.lamp and len(self.seen) < len(self.wanted):
                    self.seen.append(event.any_data)
                    self.say("change %s %d" % (event.any_data, ms))
                elif event.source == self.run and len(self.described) < len(self.wanted):
                    self.described.append(event.any_data)
                    self.say("described %s %d" % (event.any_data, ms))
                if len(self.seen) >= len(self.wanted) and len(self.described) >= len(self.wanted):
                    if self.described != ["Lamp " + colour for colour in self.seen]:
                        self.fail("Run was described as %s" % self.described)
                    pyatspi.Registry.stop()
                return
            self.find()
        except Exception as error:
            self.fail("%s: %s" % (type(error).__name__, error))

    def is_named(self, accessible, name):
        return accessible.name == name and accessible.getApplication().name == self.title

    def fail(self, why):
        self.failure = why
        pyatspi.Registry.stop()

    def give_up(self):
        self.failure = "gave up after %d ms" % PATIENCE_MS
        pyatspi.Registry.stop()
        return False

    def report(self):
        if self.failure is None:
            return 0
        self.say("failed: %s" % self.failure)
        self.say("changes seen: %s" % (self.seen or "none"))
        self.say("Run described as: %s" % (self.described or "nothing new"))
        if self.hears_arrival:
            self.say("told the frame is active: %s; told Run has the focus: %s" %
                     (self.told_active, self.told_focused))
        desktop = pyatspi.Registry.getDesktop(0)
        self.say("desktop: %s" % [a.name for a in desktop if a is not None])
        if self.app is not None:
            self.say("\n".join(tree(self.app)))
        return 1


def main():
    args = sys.argv[1:]
    hears_arrival = args[:1] == ["--hears-arrival"]
    if hears_arrival:
        args = args[1:]
    reader = Reader(args[0], args[1], args[2:], hears_arrival)
    pyatspi.Registry.registerEventListener(
        reader.on_event, "object:children-changed", "object:state-changed:focused",
        "object:state-changed:active",
        "window:activate", "object:property-change:accessible-description")
    reader.say("listening")
    GLib.timeout_add(PATIENCE_MS, reader.give_up)
    GLib.idle_add(lambda: reader.on_event(type("Start", (), {"type": "start"})()) and False)
    pyatspi.Registry.start()
    return reader.report()


if __name__ == "__main__":
    sys.exit(main())
