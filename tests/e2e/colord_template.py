# A colord for the tests (python3-dbusmock template): a device per XRandR output name given, each
# with one profile file, and FindDeviceByProperty answering after a delay when asked to.
#   python3 -m dbusmock --system --template colord_template.py \
#       -p '{"devices": {"screen": "/path/profile.icc"}, "delay": 0}'
import dbus

BUS_NAME = "org.freedesktop.ColorManager"
MAIN_OBJ = "/org/freedesktop/ColorManager"
MAIN_IFACE = "org.freedesktop.ColorManager"
SYSTEM_BUS = True


def load(mock, parameters):
    devices = {}
    for i, (output, profile) in enumerate(parameters.get("devices", {}).items()):
        device = f"/org/freedesktop/ColorManager/devices/xrandr_{i}"
        path = f"/org/freedesktop/ColorManager/profiles/icc_{i}"
        mock.AddObject(path, "org.freedesktop.ColorManager.Profile", {"Filename": profile}, [])
        mock.AddObject(device, "org.freedesktop.ColorManager.Device",
                       {"Profiles": dbus.Array([dbus.ObjectPath(path)], signature="o")}, [])
        devices[output] = device
    delay = float(parameters.get("delay", 0))
    mock.AddMethod(MAIN_IFACE, "FindDeviceByProperty", "ss", "o", f"""
time.sleep({delay})
devices = {devices!r}
if args[0] != "XRANDR_name" or args[1] not in devices:
    raise dbus.exceptions.DBusException("no such device",
                                        name="org.freedesktop.ColorManager.NotFound")
ret = dbus.ObjectPath(devices[args[1]])
""")
