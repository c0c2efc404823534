#!/usr/bin/env python3
"""Reads the running program's window through AT-SPI, as a screen reader does.

Prints role and name of every object in the tree of the application "tallywise" and the spin
buttons' values, and checks that the controls a user meets carry the roles and names they are
read by. Then presses Select All and Preview through their action interfaces and checks that
the count announces itself as a count of the selected files and the result pane announces a
report on each of them as inserted text.

Usage: atspi_tree.py FILE... (the names of the files the list shows)
Exits 0 when all checks hold, 1 otherwise.
"""
import sys
import time

import pyatspi
from gi.repository import GLib

APPLICATION = "tallywise"
WAIT_SECONDS = 10

# (role, name) pairs that must be in the tree.
EXPECTED = [
    ("frame", None),
    ("spin button", "Start from number:"),
    ("spin button", "Step:"),
    ("spin button", "Number of digits:"),
    ("push button", "Increase"),
    ("push button", "Decrease"),
    ("push button", "About the program"),
    ("push button", "Refresh tree"),
    ("push button", "Preview"),
    ("push button", "Apply"),
    ("text", "Preview:"),
    ("tree", "File list"),  # a list of rows with columns: the name and the new name
    ("tree", "Folder tree"),
    ("split pane", "Folder region divider"),
    ("panel", "Folder region"),
    ("panel", "Naming options"),
    ("label", "0 file(s) selected"),
    ("label", "file(s) selected"),
]
# Roles a user moves to or reads: each must say what it is.
NAMED_ROLES = {"push button", "spin button", "text", "list", "tree", "split pane", "panel",
               "check box", "combo box", "frame"}


def walk(node, depth, found):
    role = node.getRoleName()
    name = node.name or ""
    found.append((role, name, node))
    print(f"{'  ' * depth}{role}: {name!r}")
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            walk(child, depth + 1, found)


def find_application():
    """The application as it registers on the bus; it may come a moment after its window."""
    deadline = time.monotonic() + WAIT_SECONDS
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            app = desktop.getChildAtIndex(index)
            if app is not None and (app.name or "").lower() == APPLICATION:
                return app
        time.sleep(0.2)
    return None


def wait_after_press(found, button, event_type, wanted):
    """Presses the button and answers the first event of event_type that wanted accepts, or
    None when none comes within WAIT_SECONDS."""
    node = next((n for role, name, n in found if role == "push button" and name == button), None)
    if node is None:
        return None
    seen = []

    def on_event(event):
        if event.type == event_type and wanted(event):
            seen.append(event)
            pyatspi.Registry.stop()

    pyatspi.Registry.registerEventListener(on_event, event_type)
    action = node.queryAction()
    GLib.idle_add(lambda: action.doAction(0) and False)
    timeout = GLib.timeout_add_seconds(WAIT_SECONDS, lambda: pyatspi.Registry.stop() or False)
    pyatspi.Registry.start()
    if seen:
        GLib.source_remove(timeout)
    pyatspi.Registry.deregisterEventListener(on_event, event_type)
    return seen[0] if seen else None


def main(listed):
    app = find_application()
    if app is None:
        print(f"FAIL: no application {APPLICATION!r} on the accessibility bus")
        return 1
    found = []
    walk(app, 0, found)
    failures = []
    for role, name in EXPECTED:
        if not any(r == role and (name is None or n == name) for r, n, _ in found):
            failures.append(f"no {role} named {name!r}")
    for role, name, node in found:
        # The drop-down list of a combo box is Qt's own, read through the box.
        if role in NAMED_ROLES and not name and node.parent.getRoleName() != "combo box":
            failures.append(f"a {role} without a name (parent {node.parent.name!r})")
    for role, name, node in found:
        if role == "spin button":
            value = node.queryValue()
            print(f"value of {name!r}: {value.currentValue} in {value.minimumValue}..{value.maximumValue}")

    # Select All, then Preview, each pressed through its action interface as a reader does.
    selected = f"{len(listed)} file(s) selected"
    count = wait_after_press(found, "Select All", "object:property-change:accessible-name",
                             lambda event: event.source.name == selected)
    if count is None:
        failures.append(f"the count was not announced as {selected!r} after Select All")
    else:
        print(f"accessible-name from the count: {count.source.name!r}")
    report = wait_after_press(found, "Preview", "object:text-changed:insert",
                              lambda event: event.source.name == "Preview:")
    if report is None:
        failures.append("the pane announced no inserted text after Preview")
    else:
        print(f"text-changed:insert from the pane: {report.any_data!r}")
        for name in listed:
            if f"<- {name}" not in report.any_data:
                failures.append(f"the announced report names no {name!r}")

    for failure in failures:
        print(f"FAIL: {failure}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
