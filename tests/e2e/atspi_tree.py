#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads a running program's windows over the accessibility bus (AT-SPI), as a screen reader
such as Orca does, and checks what it would say of every control.

  atspi_tree.py APP_NAME WINDOW_NAME PASSWORD EXPECTED...

WINDOW_NAME: the start of the name of the window to read. PASSWORD: text typed into the password
field, which must be nowhere in what the bus exposes. EXPECTED: "role=name" pairs that must each
be there, as focusable controls but for scroll bars (a push button must also offer the press
action).
"""
import sys
import time

import pyatspi

# The roles of controls a user acts on; each must have a name.
CONTROL_ROLES = {"push button", "radio button", "check box", "text", "password text", "entry",
                 "combo box", "scroll bar"}


def find_window(app_name, window_name):
    for _ in range(100):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == app_name:
                for window in app:
                    if window is not None and window.name.startswith(window_name):
                        return window
        time.sleep(0.1)
    return None


def walk(node, depth=0):
    yield node, depth
    for child in node:
        if child is not None:
            yield from walk(child, depth + 1)


def text_of(node):
    try:
        text = node.queryText()
        return text.getText(0, text.characterCount)
    except NotImplementedError:
        return ""


def main():
    app_name, window_name, password = sys.argv[1:4]
    expected = [item.split("=", 1) for item in sys.argv[4:]]
    window = find_window(app_name, window_name)
    if window is None:
        print(f"FAIL: no window {window_name!r} of {app_name!r} on the accessibility bus")
        return 1
    failures = 0

    def check(what, good):
        nonlocal failures
        print(("ok: " if good else "FAIL: ") + what)
        failures += 0 if good else 1

    seen = []
    for node, depth in walk(window):
        role = node.getRoleName()
        states = node.getState()
        actions = []
        try:
            action = node.queryAction()
            actions = [action.getName(i) for i in range(action.nActions)]
        except NotImplementedError:
            pass
        text = text_of(node)
        print("  " * depth + f"{role} {node.name!r} actions={actions} text={text[:40]!r}")
        seen.append((role, node.name, states, actions, text))

    for role, name, states, actions, text in seen:
        if role in CONTROL_ROLES and states.contains(pyatspi.STATE_SHOWING):
            check(f"the {role} {name!r} has a name", bool(name.strip()))
        check(f"the {role} {name!r} exposes no password", not password or password not in
              text and password not in name)
    for role, name in expected:
        found = [s for s in seen if s[0] == role and s[1] == name]
        check(f"a {role} named {name!r}", len(found) == 1)
        if found and role != "scroll bar":
            check(f"the {role} {name!r} can take the focus",
                  found[0][2].contains(pyatspi.STATE_FOCUSABLE))
            if role == "push button":
                check(f"the {role} {name!r} can be pressed",
                      any(a.lower() in ("press", "click") for a in found[0][3]))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
