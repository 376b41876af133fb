"""The running program as a screen reader sees it, through AT-SPI: every focusable node has a
role and a name, every button or cell has a press action; pressing a grid cell and a slot shows
their colours, storing into a slot renames it, each change of the colour on show raises a name
change of the colour bar, the arrows in the palette area move the focus from cell to cell, and a
message box comes up as an alert. Exits non-zero with the faults found."""

import subprocess
import sys

import pyatspi
from gi.repository import GLib

faults = []


def fail(text):
    faults.append(text)


def actions(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def children(node):
    return [node.getChildAtIndex(i) for i in range(node.childCount)]


def walk(node, found, qts=None):
    """Collects node and all below it; qts, when given, collects the nodes that Qt makes of its
    own on its own terms: the entries of the name list's drop-down."""
    found.append(node)
    inside_list = node.getRoleName() == "list" and node.parent is not None \
        and node.parent.getRoleName() == "combo box"
    for child in children(node):
        if inside_list and qts is not None:
            qts.append(child)
        walk(child, found, qts)


def app():
    desktop = pyatspi.Registry.getDesktop(0)
    for candidate in desktop:
        if candidate is not None and candidate.name == "Colvane":
            return candidate
    sys.exit("the program is not on the accessibility bus")


def find(nodes, role, name):
    for node in nodes:
        if node.getRoleName() == role and node.name == name:
            return node
    sys.exit(f"no {role} named {name!r}")


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def press(node, name="Press"):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == name:
            action.doAction(i)
            return
    fail(f"{node.getRoleName()} {node.name!r} has no {name} action")


def run_with_events(step, kind="object:property-change:accessible-name", prefix="Color bar"):
    """Runs step inside the event loop; returns the names of the sources of the events of kind
    heard meanwhile that start with prefix."""
    names = []

    def heard(event):
        if event.source_name.startswith(prefix):
            names.append(event.source_name)
            if kind == "window:activate":
                names.append(event.source.getRoleName())

    def go():
        step()
        GLib.timeout_add(1500, lambda: pyatspi.Registry.stop() or False)
        return False

    pyatspi.Registry.registerEventListener(heard, kind)
    GLib.idle_add(go)
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(heard, kind)
    return names


def main():
    nodes = []
    entries = []
    walk(app(), nodes, entries)
    clickable = {"push button", "list item"}
    for node in nodes:
        state = node.getState()
        role = node.getRoleName()
        if not state.contains(pyatspi.STATE_FOCUSABLE):
            continue
        if not role or role == "unknown":
            fail(f"a focusable node without a role: {node.name!r}")
        if not node.name.strip():
            fail(f"a focusable {role} without a name")
        # The drop-down's entries are chosen by Qt's own list, which has no press action.
        if role in clickable and node not in entries and "Press" not in actions(node):
            fail(f"{role} {node.name!r} cannot be pressed")
    # The name list's drop-down is reached apart from its list: it is named as the list is.
    combo = next((node for node in nodes if node.getRoleName() == "combo box"), None)
    if combo is None:
        sys.exit("no combo box")
    drop_downs = [child for child in children(combo) if child.getRoleName() == "list"]
    if [child.name for child in drop_downs] != ["IE 4+"]:
        fail(f"the name list's drop-down is {[child.name for child in drop_downs]}")
    if not any(entry.name == "aliceblue" for entry in entries):
        fail("the name list's drop-down lists no names")
    for name in ("Color bar: white", "Palette area", "Hue strip", "Current color",
                 "Copy the Hex code", "Red", "Slot 3: white"):
        if not any(node.name == name for node in nodes):
            fail(f"nothing is named {name!r}")

    hex_box = find(nodes, "text", "Hex:")
    area = find(nodes, "list", "Palette area")
    # The grid palette, row by row: the third cell of the top row is #FFFF99.
    cell = area.getChildAtIndex(2)
    if cell.name != "#FFFF99":
        fail(f"the grid's third cell is named {cell.name!r}")
    heard = run_with_events(lambda: press(cell))
    if text_of(hex_box) != "#FFFF99":
        fail(f"pressing the cell shows {text_of(hex_box)}")
    if "Color bar: #FFFF99" not in heard:
        fail(f"no name change of the colour bar for the cell, only {heard}")

    slot = find(nodes, "push button", "Slot 3: white")
    press(slot, "ShowMenu")  # stores the colour on show
    if slot.name != "Slot 3: #FFFF99":
        fail(f"a stored slot is named {slot.name!r}")
    press(find(children(area), "list item", "red"))
    if text_of(hex_box) != "#FF0000":
        fail(f"pressing the red cell shows {text_of(hex_box)}")
    heard = run_with_events(lambda: press(slot))
    if text_of(hex_box) != "#FFFF99":
        fail(f"pressing the slot shows {text_of(hex_box)}")
    if heard[-1:] != ["Color bar: #FFFF99"]:
        fail(f"pressing the slot told {heard}")

    # Walking the cells with the arrows: each cell that takes the focus is told.
    def walk_cells():
        press(area.getChildAtIndex(0), "SetFocus")
        subprocess.run(["xdotool", "key", "--delay", "50", "Right", "Right"], check=True)

    focused = run_with_events(walk_cells, "object:state-changed:focused", "")
    if "#FFFF99" not in focused:
        fail(f"the arrows in the palette area told the focus of {focused}")

    # A message box comes up as an alert that takes the focus, its text inside.
    heard = run_with_events(lambda: press(find(nodes, "push button", "How to use")),
                            "window:activate", "")
    if "alert" not in heard:
        fail(f"the usage box did not come up as an alert: {heard}")
    boxes = [window for window in children(app()) if window.getRoleName() == "alert"]
    if not boxes:
        fail("no alert window for the usage box")
    else:
        inside = []
        walk(boxes[0], inside)
        if not any(node.name.startswith("Veltranix--(Colvane)") for node in inside):
            fail("the usage box's text is not in its alert")
        press(find(inside, "push button", "OK"))

    for fault in faults:
        print("FAIL:", fault, file=sys.stderr)
    return 1 if faults else 0


sys.exit(main())
