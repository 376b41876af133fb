#!/usr/bin/python3
# Sets or removes a property of the X root window, as a desktop sets a monitor's profile.
#   root_property.py set NAME FILE        the file's bytes, format 8, type CARDINAL
#   root_property.py fill NAME MEGABYTES   that many MiB of zeros, appended in pieces
#   root_property.py delete NAME
import sys

from Xlib import X, Xatom, display

action, name = sys.argv[1], sys.argv[2]
d = display.Display()
root = d.screen().root
atom = d.intern_atom(name)
if action == "set":
    with open(sys.argv[3], "rb") as f:
        root.change_property(atom, Xatom.CARDINAL, 8, f.read())
elif action == "fill":
    # Requests are at most 256 KiB without the big-requests extension, which this library lacks.
    piece = bytes(128 << 10)
    root.change_property(atom, Xatom.CARDINAL, 8, b"")
    for i in range(int(sys.argv[3]) * 8):
        root.change_property(atom, Xatom.CARDINAL, 8, piece, X.PropModeAppend)
        if i % 64 == 63:
            d.sync()
elif action == "delete":
    root.delete_property(atom)
d.sync()
