#!/usr/bin/env python3
"""Finds things in a running program's window through AT-SPI, as a screen reader does.

  atspi_menu.py item APPLICATION NAME
      Waits for a shown object named NAME in the application (its name on the accessibility
      bus, without regard to case) that is an item of a view, and prints its centre in its
      window, "X Y", for xdotool to click. Exits 1 when
      there is none within 20 s, and lists what the application shows.

  atspi_menu.py walk ENTRY...
      With a menu open, presses Down and reads each item the menu highlights, as a screen
      reader says it, until an item is named ENTRY; with more than one ENTRY, the first ones
      name the submenus on the way, each opened with Right. Prints the items read, one a line,
      and leaves the last ENTRY highlighted. Exits 1 when the menu comes round to an item read
      before, or highlights nothing within 5 s of a key, without reaching ENTRY.

  atspi_menu.py list APPLICATION NAME
      Waits until the application shows an object named NAME with children, and prints the
      names of its children, one a line. Exits 1 when it shows none within 20 s.

Menus are read from the events their items send: Qt does not list its open menus among an
application's windows, so a walk through the tree would not find them.
"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

WAIT_SECONDS = 20
KEY_SECONDS = 5
VIEW_ITEM_ROLES = {"icon", "list item", "table cell", "tree item", "tree table"}
MENU_ITEM_ROLES = {"menu item", "check menu item", "radio menu item", "menu"}


def applications(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is not None and (app.name or "").lower() == name.lower():
            yield app


def showing(node, depth=0):
    """The shown objects under node, the node first; a hidden one's children are skipped.
    GTK 4 marks none showing, only visible."""
    try:
        states = node.getState()
        if depth > 0 and not (states.contains(pyatspi.STATE_SHOWING)
                              or states.contains(pyatspi.STATE_VISIBLE)):
            return
        count = node.childCount
    except Exception:
        return
    yield node
    if depth < 40:
        for index in range(count):
            child = node.getChildAtIndex(index)
            if child is not None:
                yield from showing(child, depth + 1)


def wait_for(application, found):
    """found(node) for the showing nodes of the application until it answers something, or
    (None, the lines seen) after WAIT_SECONDS."""
    deadline = time.monotonic() + WAIT_SECONDS
    while True:
        seen = []
        for app in applications(application):
            for node in showing(app):
                seen.append(f"{node.getRoleName()}: {node.name!r}")
                answer = found(node)
                if answer is not None:
                    return answer, seen
        if time.monotonic() >= deadline:
            return None, seen
        time.sleep(0.3)


def item(application, name):
    def centre(node):
        if node.getRoleName() not in VIEW_ITEM_ROLES or node.name != name:
            return None
        x, y, width, height = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        if width <= 0 or height <= 0:
            return None
        # Measured from its window's place as the toolkit tells both: Qt's window coordinates
        # are not the window's own, and GTK 4 tells window coordinates as screen ones.
        window = node
        while window.parent is not None and window.parent.getRoleName() != "application":
            window = window.parent
        left, top, _, _ = window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return f"{x - left + width // 2} {y - top + height // 2}"

    answer, seen = wait_for(application, centre)
    if answer is None:
        print(f"no item {name!r} showing in {application!r}; it shows:", file=sys.stderr)
        print("\n".join(f"  {line}" for line in seen), file=sys.stderr)
        return 1
    print(answer)
    return 0


def children_of(application, name):
    def names(node):
        if node.name != name or node.childCount == 0:
            return None
        return [node.getChildAtIndex(i).name for i in range(node.childCount)]

    answer, seen = wait_for(application, names)
    if answer is None:
        print(f"no {name!r} with items showing in {application!r}; it shows:", file=sys.stderr)
        print("\n".join(f"  {line}" for line in seen), file=sys.stderr)
        return 1
    print("\n".join(answer))
    return 0


def walk(path):
    heard = []  # (level, name) of each item highlighted, in order
    state = {"level": 0, "read": [], "waiting_since": time.monotonic(), "count": 0, "result": 1}

    def on_event(event):
        source = event.source
        try:
            role = source.getRoleName()
            name = source.name
        except Exception:
            return
        if role not in MENU_ITEM_ROLES:
            return
        if event.type.startswith("object:state-changed") and not event.detail1:
            return
        state["count"] += 1
        state["current"] = name

    def press(key):
        state["count"] = 0
        state["current"] = None
        state["waiting_since"] = time.monotonic()
        subprocess.run(["xdotool", "key", key], check=True)

    def step():
        if state["count"] == 0:
            if time.monotonic() - state["waiting_since"] < KEY_SECONDS:
                return True
            print(f"the menu highlighted nothing within {KEY_SECONDS} s of a key", file=sys.stderr)
            pyatspi.Registry.stop()
            return False
        # Events come in bursts (focus and selection for one item): the last one names it.
        name = state["current"]
        level = state["level"]
        if name in state["read"]:
            print(f"the menu came round to {name!r} without {path[level]!r}", file=sys.stderr)
            pyatspi.Registry.stop()
            return False
        state["read"].append(name)
        heard.append((level, name))
        if name == path[level]:
            if level == len(path) - 1:
                state["result"] = 0
                pyatspi.Registry.stop()
                return False
            state["level"] += 1
            state["read"] = []
            press("Right")
        else:
            press("Down")
        return True

    events = ["focus:", "object:state-changed:focused", "object:state-changed:selected",
              "object:state-changed:armed"]
    pyatspi.Registry.registerEventListener(on_event, *events)
    GLib.idle_add(lambda: press("Down") and False)
    # Every 400 ms: the events of one key have come by then.
    GLib.timeout_add(400, step)
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(on_event, *events)
    for level, name in heard:
        print(f"{'  ' * level}{name}")
    return state["result"]


def main(command, *arguments):
    if command == "item" and len(arguments) == 2:
        return item(*arguments)
    if command == "walk" and arguments:
        return walk(list(arguments))
    if command == "list" and len(arguments) == 2:
        return children_of(*arguments)
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
