"""A stand-in for the desktop settings portal on a private session bus: it
owns org.freedesktop.portal.Desktop and answers org.freedesktop.portal.Settings
for the appearance namespace's color-scheme, as xdg-desktop-portal does
(ReadOne, and the older Read that wraps the value in a second variant). Each
line on standard input is a new value, announced with SettingChanged.

Runs under Debian's python3 (python3-gi), in the session bus's environment.
Usage: settings_portal.py VALUE [--without-read-one]"""
import sys

from gi.repository import Gio, GLib

NAME = "org.freedesktop.portal.Desktop"
PATH = "/org/freedesktop/portal/desktop"
INTERFACE = "org.freedesktop.portal.Settings"
NAMESPACE = "org.freedesktop.appearance"
KEY = "color-scheme"


def interface_xml(with_read_one):
    read_one = ('<method name="ReadOne"><arg type="s" name="namespace" direction="in"/>'
                '<arg type="s" name="key" direction="in"/><arg type="v" name="value" direction="out"/></method>')
    return f"""<node><interface name="{INTERFACE}">
      <method name="ReadAll"><arg type="as" name="namespaces" direction="in"/>
        <arg type="a{{sa{{sv}}}}" name="value" direction="out"/></method>
      <method name="Read"><arg type="s" name="namespace" direction="in"/><arg type="s" name="key" direction="in"/>
        <arg type="v" name="value" direction="out"/></method>
      {read_one if with_read_one else ""}
      <signal name="SettingChanged"><arg type="s" name="namespace"/><arg type="s" name="key"/>
        <arg type="v" name="value"/></signal>
      <property name="version" type="u" access="read"/>
    </interface></node>"""


def main():
    value = int(sys.argv[1])
    with_read_one = "--without-read-one" not in sys.argv[2:]
    loop = GLib.MainLoop()
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    info = Gio.DBusNodeInfo.new_for_xml(interface_xml(with_read_one)).interfaces[0]
    state = {"value": value}

    def on_call(connection, sender, path, interface, method, parameters, invocation):
        namespace, key = parameters.unpack() if method != "ReadAll" else ("", "")
        if method == "ReadAll":
            invocation.return_value(GLib.Variant("(a{sa{sv}})", ({NAMESPACE: {KEY: GLib.Variant("u", state["value"])}},)))
        elif (namespace, key) != (NAMESPACE, KEY):
            invocation.return_dbus_error("org.freedesktop.portal.Error.NotFound", "Requested setting not found")
        elif method == "ReadOne":
            invocation.return_value(GLib.Variant("(v)", (GLib.Variant("u", state["value"]),)))
        else:
            invocation.return_value(GLib.Variant("(v)", (GLib.Variant("v", GLib.Variant("u", state["value"])),)))

    def on_property(connection, sender, path, interface, name):
        return GLib.Variant("u", 2 if with_read_one else 1)

    bus.register_object(PATH, info, on_call, on_property, None)

    def on_line(channel, condition):
        line = channel.readline()
        if not line:
            loop.quit()
            return False
        state["value"] = int(line)
        bus.emit_signal(None, PATH, INTERFACE, "SettingChanged",
                        GLib.Variant("(ssv)", (NAMESPACE, KEY, GLib.Variant("u", state["value"]))))
        bus.flush_sync(None)
        print("changed", flush=True)
        return True

    def on_name(connection, name):
        print("ready", flush=True)

    Gio.bus_own_name_on_connection(bus, NAME, Gio.BusNameOwnerFlags.NONE, on_name, None)
    GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.PRIORITY_DEFAULT, GLib.IO_IN | GLib.IO_HUP,
                      on_line)
    loop.run()


if __name__ == "__main__":
    main()
