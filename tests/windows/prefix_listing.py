"""What a wine prefix holds, as comparable sets: every folder, file (with
its size and SHA-256) and link of drive C:, and every registry key and value
of HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE as regedit exports them."""

import hashlib
import os
import re

from wine_session import windows_path


def files(prefix):
    found = set()
    drive = os.path.join(prefix, "drive_c")
    for folder, folders, names in os.walk(drive):
        relative = os.path.relpath(folder, drive)
        for name in folders:
            path = os.path.join(folder, name)
            if os.path.islink(path):
                found.add(f"link {os.path.join(relative, name)} -> {os.readlink(path)}")
            else:
                found.add(f"folder {os.path.join(relative, name)}")
        for name in names:
            path = os.path.join(folder, name)
            if os.path.islink(path):
                found.add(f"link {os.path.join(relative, name)} -> {os.readlink(path)}")
                continue
            with open(path, "rb") as data:
                digest = hashlib.sha256(data.read()).hexdigest()
            found.add(f"file {os.path.join(relative, name)} {os.path.getsize(path)} {digest}")
    return found


def parse_registry_export(text):
    """Lines "KEY" for each key and "KEY | name=data" for each value of a
    regedit export, with continued lines joined."""
    entries, key = set(), None
    text = re.sub(r"\\\r?\n\s*", "", text)
    for line in text.splitlines():
        if line.startswith("[") and line.endswith("]"):
            key = line[1:-1]
            entries.add(key)
        elif key is not None and line and not line.startswith(";"):
            entries.add(f"{key} | {line}")
    return entries


# Records that change with every program run, whatever it does, and so say
# nothing about what an installer did: wine's display driver records each
# desktop it opens under a key of its own, the service manager counts the
# services it has started (msiexec starts the installer service each time),
# and wine lists the machine's network interfaces under NetworkCards when a
# program first asks for them, at a moment of its own choosing. Likewise the
# device manager marks each interface of wine's own virtual input devices
# as linked (a "Linked" value under the interface's Control key) while the
# device is plugged in, which comes and goes with wine's sessions.
PER_RUN_RECORDS = (
    "HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Control\\Video\\",
    "HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Control\\ServiceCurrent | ",
    "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\NetworkCards\\",
    "HKEY_LOCAL_MACHINE\\Software\\Wow6432Node\\Microsoft\\Windows NT\\CurrentVersion\\NetworkCards\\",
)

DEVICE_LINK = re.compile(r'HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Control\\DeviceClasses\\[^|]*\\Control'
                         r'( \| "Linked"=.*)?$')


def registry(session, folder):
    entries = set()
    for root in ("HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE"):
        export = os.path.join(folder, f"{root}.reg")
        status, _, err, _, _ = session.run("regedit", "/E", windows_path(export), root, timeout=300)
        if status != 0 or not os.path.exists(export):
            raise RuntimeError(f"regedit could not export {root}: {err}")
        with open(export, "rb") as data:
            raw = data.read()
        os.remove(export)
        entries |= parse_registry_export(raw.decode("utf-16") if raw[:2] == b"\xff\xfe" else raw.decode())
    return {entry for entry in entries if not entry.startswith(PER_RUN_RECORDS) and not DEVICE_LINK.match(entry)}


def listing(session, folder):
    return {"files": files(session.prefix), "registry": registry(session, folder)}


def difference(before, after):
    """The entries that went (-) and came (+), sorted, one per line."""
    lines = []
    for part in ("files", "registry"):
        lines += [f"- {part}: {entry}" for entry in sorted(before[part] - after[part])]
        lines += [f"+ {part}: {entry}" for entry in sorted(after[part] - before[part])]
    return lines
