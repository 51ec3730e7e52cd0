"""The whole Windows web view path of the real executable under wine64, with a
stand-in WebView2 runtime installed in the wine prefix the way the runtime
installs itself (the EdgeUpdate registry values and the versioned runtime
folder). The stand-in plays a scenario against the executable and keeps a
journal; these tests read the journal and check each step against what the
rest of the tree says the answer must be: the asset server's rules and dist/
for the page's files, the refusal texts of the Linux bridge, the navigation
edge addresses of the end-to-end tests.

The scenario, in one run:
1. environment, controller and web view made; the first navigation;
2. resource requests for every file of dist/ and the edge addresses;
3. the page's messages, as the Windows transport script posts them;
4. navigations to foreign and own addresses, a new window;
5. activation, focus, a move;
6. the user's text size changing, context menus on the page and in a box,
   Alt+Space, then process failures;
7. closing the window right after one more open.
It runs at 96 DPI and again at 144 DPI.

Environment: KAVRI_WINDOWS_EXE, KAVRI_WEBVIEW2_STANDIN_DLL, KAVRI_RECORD_OPEN_EXE, KAVRI_RECORD_DDE_EXE,
KAVRI_DIST_DIR, KAVRI_STANDIN_WINE_PREFIX.
"""

import json
import os
import secrets
import shutil
import subprocess
import tempfile
import time
import unittest

from harness.display import wait_until
from harness.processes import ProcessGroup, program_of
from harness.window import SIZE
from wine_session import WineSession, left_behind, prefix_path, windows_path, wine_loader

ORIGIN = "http://kavri.localhost"
START = ORIGIN + "/index.html"
RUNTIME_VERSION = "120.0.2210.91"
RUNTIME_CLIENT = "{F3017226-FE2A-4295-8BDF-00C3A9A7E4C5}"
RUNTIME_FOLDER = "C:\\Program Files (x86)\\Microsoft\\EdgeWebView\\Application\\" + RUNTIME_VERSION
HANDLER_FOLDER = "C:\\kavri-handlers"
PROFILE_FOLDER_NAME = "ch.nalto.naltokavri"
MAKER_ADDRESS = "https://nalto.ch/naltokavri?utm_source=naltokavri&utm_medium=app"
DEFAULT_PATTERN = r"^((mailto:\w+)|(tel:\w+)|(https?://\w+)).+"
DIST = os.environ["KAVRI_DIST_DIR"]
# Past this many reloads a minute the window is left as it is (the Linux
# recovery's budget).
RELOAD_BUDGET = 3
# Opened by a click right before the window is closed, for a mail handler
# that takes its address through DDE once the opener has started it: the
# open reaches it only if the opener runs to its end.
OPEN_AT_CLOSE = "mailto:kavri@nalto.ch?subject=at-close"


# --------------------------------------------------------------- the page side

def page_message(message_id, document, command, args=None, raw_bytes=None):
    """What the Windows transport script posts: {id, document, text}, the
    document being the page's own random name and text the bridge script's
    JSON.stringify({command, args}) (or {command, bytes})."""
    body = {"command": command, "bytes": raw_bytes} if raw_bytes is not None else {"command": command, "args": args}
    text = json.dumps(body, separators=(",", ":"), ensure_ascii=False)
    return json.dumps({"id": message_id, "document": document, "text": text}, separators=(",", ":"),
                      ensure_ascii=False)


# Each document of the page draws its own name; the scenario's page has
# three (the first load, then two reloads).
DOCUMENT_NAMES = [secrets.token_hex(16) for _ in range(3)]


FRAME = "invalid args `{}` for command `open`: "
# (source, command, args or raw bytes, expected reply); from the Linux
# bridge's refusal table, leaving out the system's own error texts.
MESSAGE_CASES = [
    (START, "plugin:shell|open", {}, {"refusal": FRAME.format("path") + "command open missing required key path"}),
    (START, "plugin:shell|open", {"path": 5},
     {"refusal": FRAME.format("path") + "[json.exception.type_error.302] type must be string, but is number"}),
    (START, "plugin:shell|open", {"path": 5, "with": "Lynx"},
     {"refusal": FRAME.format("path") + "[json.exception.type_error.302] type must be string, but is number"}),
    (START, "plugin:shell|open", {"path": "https://ab", "with": "Lynx"},
     {"refusal": FRAME.format("with") + "unknown program Lynx"}),
    (START, "plugin:shell|open", {"path": "https://ab", "with": 7},
     {"refusal": FRAME.format("with") + "[json.exception.type_error.302] type must be string, but is number"}),
    (START, "plugin:shell|open", bytes([1, 2, 3]),
     {"refusal": FRAME.format("path") + "command open expected a value for key path but the IPC call used a bytes payload"}),
    (START, "plugin:shell|open", {"path": "ftp://files.example/x"},
     {"refusal": "Scoped command argument at position 0 was found, but failed regex validation " + DEFAULT_PATTERN}),
    (START, "plugin:shell|open", {"path": "https://a"},
     {"refusal": "Scoped command argument at position 0 was found, but failed regex validation " + DEFAULT_PATTERN}),
    (START, "plugin:shell|execute", {"program": "sh", "args": ["-c", "true"]},
     {"refusal": "Command plugin:shell|execute not allowed by ACL"}),
    # A document of another origin, or of another port of our host, is not ours.
    ("https://example.com/index.html", "plugin:shell|open", {"path": "https://ab"},
     {"refusal": "Command plugin:shell|open not allowed by ACL"}),
    ("http://kavri.localhost:8080/index.html", "plugin:shell|open", {"path": "https://ab"},
     {"refusal": "Command plugin:shell|open not allowed by ACL"}),
    # Accepted: the default handler, and a named program whose address must
    # arrive as exactly one argument however it is written.
    (START, "plugin:shell|open", {"path": MAKER_ADDRESS}, {"answer": None}),
    (START, "plugin:shell|open", {"path": "https://ab -profile x", "with": "firefox"}, {"answer": None}),
    (START, "plugin:shell|open", {"path": 'https://ab" -profile "x\\', "with": "Firefox"}, {"answer": None}),
]
OPENED_WITH_FIREFOX = ["https://ab -profile x", 'https://ab" -profile "x\\']

RACE_BEFORE = ("plugin:shell|open", {}, {"refusal": FRAME.format("path") + "command open missing required key path"})
RACE_AFTER = ("plugin:shell|open", {"path": "https://a"},
              {"refusal": "Scoped command argument at position 0 was found, but failed regex validation " + DEFAULT_PATTERN})


def messages():
    found = []
    for number, (source, command, args, _) in enumerate(MESSAGE_CASES, start=1):
        if isinstance(args, bytes):
            found.append({"source": source,
                          "json": page_message(number, DOCUMENT_NAMES[0], command, raw_bytes=list(args))})
        else:
            found.append({"source": source, "json": page_message(number, DOCUMENT_NAMES[0], command, args)})
    return found


# ------------------------------------------------------------ the asset side

def built_asset(suffix):
    names = [name for name in os.listdir(os.path.join(DIST, "assets")) if name.endswith(suffix)]
    assert len(names) == 1, names
    return "assets/" + names[0]


def type_by_name(name):
    """The asset server's table by name, for the files dist/ holds."""
    extension = name.rsplit(".", 1)[-1]
    return {"css": "text/css", "html": "text/html", "js": "text/javascript", "svg": "image/svg+xml"}[extension]


def resource_cases():
    """(address as the web view requests it, dist file of the body, type), or
    None for an address that is not the app's and must not be intercepted.
    Addresses reach WebResourceRequested as the web view sends them: without
    the fragment, with "." and ".." segments resolved."""
    script, stylesheet = built_asset(".js"), built_asset(".css")
    bundle = script.split("/")[1]
    cases = []
    for folder, _, files in os.walk(DIST):
        for name in files:
            relative = os.path.relpath(os.path.join(folder, name), DIST).replace(os.sep, "/")
            cases.append((f"{ORIGIN}/{relative}", relative, type_by_name(relative)))
    cases += [
        (f"{ORIGIN}/", "index.html", "text/html"),
        (f"{ORIGIN}/index.html?lang=de", "index.html", "text/html"),
        (f"{ORIGIN}/{stylesheet}", stylesheet, "text/css"),
        (f"{ORIGIN}/settings", "index.html", "text/html"),
        (f"{ORIGIN}/assets/", "index.html", "text/html"),
        (f"{ORIGIN}/missing.svg", "index.html", "image/svg+xml"),
        (f"{ORIGIN}/FAVICON.SVG", "index.html", "text/html"),
        (f"{ORIGIN}/assets//{bundle}", script, "text/javascript"),
        (f"{ORIGIN}/index%2Ehtml", "index.html", "text/html"),
        ("https://kavri.localhost/index.html", None, None),
        ("http://kavri.localhost:8080/index.html", None, None),
        ("https://example.com/index.html", None, None),
    ]
    return cases


FOREIGN_NAVIGATIONS = [
    "https://example.com/",
    "file:///C:/windows/win.ini",
    "data:text/html,<h1>elsewhere</h1>",
    "http://localhost:8080/",
    "https://example.com/submit",
    "https://kavri.localhost/index.html",
]
OWN_NAVIGATIONS = [START, ORIGIN + "/index.html?again"]
NEW_WINDOWS = ["https://example.org/popup"]


# ------------------------------------------------------ the desktop program

# Each setting the window puts for a desktop program, with the interface
# that brought it (the later ones only reachable through QueryInterface) and
# the value: a release build, so no developer tools; no browser keys, status
# bubble, pinch zoom, swipe navigation, saved passwords or form suggestions.
DESKTOP_SETTINGS = {
    "AreDevToolsEnabled": ("ICoreWebView2Settings", False),
    "IsZoomControlEnabled": ("ICoreWebView2Settings", False),
    "IsStatusBarEnabled": ("ICoreWebView2Settings", False),
    "AreBrowserAcceleratorKeysEnabled": ("ICoreWebView2Settings3", False),
    "IsPasswordAutosaveEnabled": ("ICoreWebView2Settings4", False),
    "IsGeneralAutofillEnabled": ("ICoreWebView2Settings4", False),
    "IsPinchZoomEnabled": ("ICoreWebView2Settings5", False),
    "IsSwipeNavigationEnabled": ("ICoreWebView2Settings6", False),
}


def menu_item(label, kind=0, children=None):
    """A default item as WebView2 describes one: its name is the English
    label in lower camel case ("Save as" -> "saveAs")."""
    words = label.replace("&", "").split()
    name = words[0].lower() + "".join(word.capitalize() for word in words[1:])
    item = {"name": name, "label": label, "kind": kind}
    if children is not None:
        item["children"] = children
    return item


SEPARATOR = {"name": "separator", "label": "", "kind": 3}
# The runtime's own menus: on the page (Back, Refresh, Save as, Print, as
# users see them, and Inspect), and in a box that takes typing.
PAGE_MENU = [menu_item("Back"), menu_item("Forward"), menu_item("Refresh"), SEPARATOR, menu_item("Save as"),
             menu_item("Print"), menu_item("Share"), SEPARATOR, menu_item("Inspect")]
EDITABLE_MENU = [menu_item("Emoji"), SEPARATOR, menu_item("Undo"), menu_item("Redo"), SEPARATOR, menu_item("Cut"),
                 menu_item("Copy"), menu_item("Paste"), menu_item("Paste as plain text"), SEPARATOR,
                 menu_item("Select all"), SEPARATOR,
                 menu_item("Writing direction", 4, [menu_item("Default"), menu_item("Left to right"),
                                                    menu_item("Right to left")]),
                 SEPARATOR, menu_item("Print"), menu_item("Inspect")]
# What editing is: cut, copy, paste, select all, and Windows' input items.
EDITING_ITEMS = {"undo", "redo", "cut", "copy", "paste", "pasteAsPlainText", "selectAll", "emoji"}

# The user's text size while the program runs, with the event or only with
# WM_SETTINGCHANGE; the last one stays for the steps after.
TEXT_SCALES = [{"scale": 1.25, "event": True}, {"scale": 2.25, "event": True}, {"scale": 1.5, "event": False},
               {"scale": 1.25, "event": True}]
LAST_TEXT_SCALE = TEXT_SCALES[-1]["scale"]


def scenario():
    return {
        "text_scales": TEXT_SCALES,
        "context_menus": [{"editable": False, "items": PAGE_MENU}, {"editable": True, "items": EDITABLE_MENU}],
        "window_menu_key": True,
        "open_at_close": {"source": START,
                          "json": page_message(1, secrets.token_hex(16), "plugin:shell|open", {"path": OPEN_AT_CLOSE})},
        "requests": [address for address, _, _ in resource_cases()],
        "messages": messages(),
        "reload_race": {"source": START,
                        "before": page_message(1, DOCUMENT_NAMES[1], RACE_BEFORE[0], RACE_BEFORE[1]),
                        "after": page_message(1, DOCUMENT_NAMES[2], RACE_AFTER[0], RACE_AFTER[1])},
        "navigations": FOREIGN_NAVIGATIONS + OWN_NAVIGATIONS,
        "new_windows": NEW_WINDOWS,
        "browser_process_exit": True,
        "render_process_exits": RELOAD_BUDGET,
    }


# ----------------------------------------------------------------- the prefix

def registry_text(value):
    return '"' + value.replace("\\", "\\\\").replace('"', '\\"') + '"'


def install(session, standin_dll, record_exe, logpixels):
    """The runtime as its installer leaves it, the handlers, and the display's DPI."""
    prefix = session.prefix
    dll = prefix_path(prefix, RUNTIME_FOLDER + "\\EBWebView\\x64\\EmbeddedBrowserWebView.dll")
    os.makedirs(os.path.dirname(dll), exist_ok=True)
    shutil.copyfile(standin_dll, dll)
    handlers = prefix_path(prefix, HANDLER_FOLDER)
    os.makedirs(os.path.join(handlers, "firefox"), exist_ok=True)
    shutil.copyfile(record_exe, os.path.join(handlers, "record-https.exe"))
    shutil.copyfile(record_exe, os.path.join(handlers, "firefox", "firefox.exe"))
    shutil.copyfile(os.environ["KAVRI_RECORD_DDE_EXE"], os.path.join(handlers, "record-dde.exe"))
    https_command = f'"{HANDLER_FOLDER}\\record-https.exe" "%1"'
    # The 32-bit registry view, where the per-machine runtime registers.
    machine = "HKEY_LOCAL_MACHINE\\Software\\Wow6432Node\\Microsoft\\EdgeUpdate"
    lines = [
        "REGEDIT4", "",
        f"[{machine}\\Clients\\{RUNTIME_CLIENT}]",
        f'"pv"={registry_text(RUNTIME_VERSION)}',
        f'"name"={registry_text("Microsoft Edge WebView2 Runtime")}',
        f'"location"={registry_text(RUNTIME_FOLDER.rsplit(chr(92), 1)[0])}', "",
        f"[{machine}\\ClientState\\{RUNTIME_CLIENT}]",
        f'"EBWebView"={registry_text(RUNTIME_FOLDER)}', "",
        # Wine's HKEY_CLASSES_ROOT is the machine's classes only.
        "[HKEY_LOCAL_MACHINE\\Software\\Classes\\https]",
        f'@={registry_text("URL:HyperText Transfer Protocol with Privacy")}',
        '"URL Protocol"=""', "",
        "[HKEY_LOCAL_MACHINE\\Software\\Classes\\https\\shell\\open\\command]",
        f"@={registry_text(https_command)}", "",
        "[HKEY_LOCAL_MACHINE\\Software\\Classes\\mailto]",
        f'@={registry_text("URL:MailTo Protocol")}',
        '"URL Protocol"=""', "",
        "[HKEY_LOCAL_MACHINE\\Software\\Classes\\mailto\\shell\\open\\command]",
        f"@={registry_text(chr(34) + HANDLER_FOLDER + chr(92) + 'record-dde.exe' + chr(34))}", "",
        "[HKEY_LOCAL_MACHINE\\Software\\Classes\\mailto\\shell\\open\\ddeexec]",
        f"@={registry_text('%1')}", "",
        "[HKEY_LOCAL_MACHINE\\Software\\Classes\\mailto\\shell\\open\\ddeexec\\Application]",
        f"@={registry_text('KavriRecordDde')}", "",
        "[HKEY_LOCAL_MACHINE\\Software\\Classes\\mailto\\shell\\open\\ddeexec\\Topic]",
        f"@={registry_text('System')}", "",
        "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\firefox.exe]",
        f"@={registry_text(HANDLER_FOLDER + chr(92) + 'firefox' + chr(92) + 'firefox.exe')}", "",
        "[HKEY_CURRENT_USER\\Control Panel\\Desktop]",
        f'"LogPixels"=dword:{logpixels:08x}', "",
        "[HKEY_CURRENT_CONFIG\\Software\\Fonts]",
        f'"LogPixels"=dword:{logpixels:08x}', "",
    ]
    with tempfile.NamedTemporaryFile("w", suffix=".reg", delete=False, encoding="ascii") as reg:
        reg.write("\r\n".join(lines) + "\r\n")
    try:
        subprocess.run([wine_loader(), "regedit", "/S", windows_path(reg.name)], env=session.environment(),
                       check=True, timeout=300, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    finally:
        os.unlink(reg.name)


class Run:
    """One wine run of the executable against the stand-in: its journal,
    exit status, standard streams and what the handlers recorded."""

    def __init__(self, logpixels, first_release=False):
        self.logpixels = logpixels
        self.first_release = first_release
        self.folder = tempfile.TemporaryDirectory(prefix="kavri-standin-")
        root = self.folder.name
        self.journal_file = os.path.join(root, "journal.jsonl")
        self.opened_file = os.path.join(root, "opened.jsonl")
        # The working folder of the run holds a program named like one of the
        # program table's: it must never be the one started.
        self.working_folder = os.path.join(root, "working folder")
        os.makedirs(self.working_folder)
        shutil.copyfile(os.environ["KAVRI_RECORD_OPEN_EXE"], os.path.join(self.working_folder, "firefox.exe"))
        scenario_file = os.path.join(root, "scenario.json")
        played = scenario()
        if first_release:
            # Nothing there to follow the text size with.
            del played["text_scales"]
        with open(scenario_file, "w", encoding="utf-8") as f:
            json.dump(played, f, ensure_ascii=False)

        prefix = os.environ["KAVRI_STANDIN_WINE_PREFIX"]
        # The DPI setting is read when wine's display starts: set it, then
        # start again with it.
        with WineSession(prefix) as session:
            install(session, os.environ["KAVRI_WEBVIEW2_STANDIN_DLL"], os.environ["KAVRI_RECORD_OPEN_EXE"], logpixels)
        with WineSession(prefix) as session:
            self.local_app_data = None
            env = session.environment()
            env.update(KAVRI_STANDIN_JOURNAL=windows_path(self.journal_file),
                       KAVRI_STANDIN_SCENARIO=windows_path(scenario_file),
                       KAVRI_RECORD_OPEN_LOG=windows_path(self.opened_file))
            if first_release:
                env["KAVRI_STANDIN_FIRST_RELEASE"] = "1"
            started = time.monotonic()
            with ProcessGroup([wine_loader(), os.environ["KAVRI_WINDOWS_EXE"]], env, cwd=self.working_folder) as group:
                try:
                    self.status, self.out, self.err = group.wait(300)
                except subprocess.TimeoutExpired:
                    self.status, self.out, self.err = None, "", "did not end within 300 s"
                self.seconds = time.monotonic() - started
                # Handlers the app started write their line on their own
                # time, and end after it.
                expected_opens = sum(1 for case in MESSAGE_CASES if case[3] == {"answer": None}) + 1
                try:
                    wait_until(lambda: len(self.opened()) >= expected_opens, 30, "the handlers' records")
                except TimeoutError:
                    pass
                self.left = [(pid, program_of(pid)) for pid in left_behind(group)]
        self.entries = self.read_journal()

    def read_journal(self):
        try:
            with open(self.journal_file, encoding="utf-8") as f:
                return [json.loads(line) for line in f if line.strip()]
        except FileNotFoundError:
            return []

    def opened(self):
        try:
            with open(self.opened_file, encoding="utf-8") as f:
                return [json.loads(line) for line in f if line.strip()]
        except FileNotFoundError:
            return []

    def events(self, name, **match):
        return [entry for entry in self.entries
                if entry["event"] == name and all(entry.get(key) == value for key, value in match.items())]

    def index_of(self, event, **match):
        for index, entry in enumerate(self.entries):
            if entry["event"] == event and all(entry.get(key) == value for key, value in match.items()):
                return index
        return None

    def step(self, name):
        """The journal entries written while the step `name` ran."""
        begin = self.index_of("step", name=name)
        end = self.index_of("step_end", name=name)
        if begin is None or end is None:
            return None
        return self.entries[begin:end + 1]

    def cleanup(self):
        # The journal and the handlers' records stay beside the prefix, for
        # reading after a failure.
        for kept, name in ((self.journal_file, "journal"), (self.opened_file, "opened")):
            if os.path.exists(kept):
                shutil.copyfile(kept, os.path.join(os.path.dirname(os.environ["KAVRI_STANDIN_WINE_PREFIX"]),
                                                   f"webview2-standin-{name}-{self.logpixels}dpi"
                                                   f"{'-first-release' if self.first_release else ''}.jsonl"))
        self.folder.cleanup()


def replies(entries, document, name, generation=1):
    """{id: [reply]} of the replies posted to one document that its page
    script takes as its own (the transport ignores replies naming another
    document), and the replies posted to it for another document."""
    own, stray = {}, []
    for entry in entries:
        if entry["event"] == "reply" and entry["document"] == document and entry["generation"] == generation:
            message = json.loads(entry["json"])
            if message.get("document") == name and isinstance(message.get("reply"), str):
                own.setdefault(message["id"], []).append(json.loads(message["reply"]))
            else:
                stray.append(message)
    return own, stray


class WebViewScenario:
    """The checks of one run; subclasses choose the DPI."""

    logpixels = 96

    @classmethod
    def setUpClass(cls):
        cls.played = Run(cls.logpixels)
        print(f"\nwine run of the scenario at {cls.logpixels} DPI: {cls.played.seconds:.1f} s, "
              f"{len(cls.played.entries)} journal entries")

    @classmethod
    def tearDownClass(cls):
        cls.played.cleanup()

    def scale(self, logical):
        return logical * self.logpixels // 96

    def client_at(self, text_scale):
        """The client area in physical pixels for the page's 500 x 480 at a
        text scale: whole logical pixels, then the display's DPI."""
        return [int(round(side * text_scale) * self.logpixels / 96 + 0.5) for side in SIZE]

    # Each test reads what it needs of the one run and says so when the run
    # never got there, whichever tests ran before it.
    def first(self, event, **match):
        found = self.played.events(event, **match)
        self.assertTrue(found, f"no {event} {match or ''} in the journal; stderr: {self.played.err}")
        return found[0]

    def index(self, event, **match):
        found = self.played.index_of(event, **match)
        self.assertIsNotNone(found, f"no {event} {match or ''} in the journal; stderr: {self.played.err}")
        return found

    def step(self, name):
        entries = self.played.step(name)
        self.assertIsNotNone(entries, f"the scenario's step {name} did not run; stderr: {self.played.err}")
        return entries

    def test_the_runtime_is_found_and_the_scenario_runs_to_its_end(self):
        self.assertTrue(self.played.events("entry"), f"the runtime was never started; stderr: {self.played.err}")
        self.assertTrue(self.played.events("closing"), "the scenario did not reach its last step")
        for entry in self.played.events("step_end"):
            if entry["name"] != "render_process_exited":
                self.assertFalse(entry["timed_out"], f"the step {entry['name']} waited in vain for the host's answer")

    def test_web_view2_is_called_on_the_windows_thread_and_only_as_the_runtime_allows(self):
        self.first("entry")
        self.assertEqual(self.played.events("wrong_thread"), [], "WebView2 called off the window's thread")
        self.assertEqual(self.played.events("unimplemented"), [])
        self.assertEqual(self.played.events("reply_refused"), [])
        self.assertEqual(self.played.events("foreign_response_object"), [])

    def test_environment_controller_and_web_view_are_made_and_the_page_is_loaded(self):
        entry = self.first("entry")
        self.assertEqual(entry["apartment"], "sta")
        self.assertEqual(entry["browser_folder_variable"], "")
        self.assertTrue(entry["local_app_data"])
        self.assertEqual(entry["user_data_folder"].lower(),
                         (entry["local_app_data"] + "\\" + PROFILE_FOLDER_NAME).lower())

        controller = self.first("create_controller", generation=1)
        self.assertTrue(controller["child_in_parent"])
        parent = controller["parent"]
        # The window is per-monitor DPI aware from its creation on, so its
        # client area is 500 x 480 logical pixels, drawn at the display's DPI.
        self.assertEqual(parent["window_awareness"], 2, parent)
        self.assertEqual(parent["dpi"], self.logpixels, parent)
        self.assertEqual(parent["physical_client"], [self.scale(SIZE[0]), self.scale(SIZE[1])])

        ready = self.index("scenario_start")
        before_ready = self.played.entries[:ready]
        bounds = [e for e in before_ready if e["event"] == "put_bounds" and e["generation"] == 1]
        self.assertTrue(bounds, "the controller was never given its bounds")
        self.assertEqual(bounds[-1]["rect"], [0, 0, self.scale(SIZE[0]), self.scale(SIZE[1])])
        self.assertEqual(bounds[-1]["rect"][2:], bounds[-1]["parent"]["physical_client"])

        self.assertTrue([e for e in before_ready if e["event"] == "move_focus"], "focus never moved into the web view")
        self.assertTrue(self.played.entries[ready]["focus_in_web_view"], self.played.entries[ready])

        first_navigation = self.index("navigate")
        scripts = [e for e in self.played.entries[:first_navigation] if e["event"] == "add_script"]
        self.assertTrue(any(s["bridge_script"] for s in scripts), "no bridge script before the first navigation")
        self.assertTrue(any(s["interception_script"] for s in scripts), "no link script before the first navigation")
        self.assertEqual(self.played.entries[first_navigation]["uri"], START)
        document = self.first("document", generation=1, document=1)
        self.assertEqual(document["uri"], START)
        self.assertTrue(document["bridge_script"] and document["interception_script"], document)

    def test_every_request_to_the_origin_is_answered_as_the_asset_server_answers(self):
        answered = {entry["uri"]: entry for entry in self.played.events("resource")}
        for address, file, content_type in resource_cases():
            with self.subTest(address=address):
                entry = answered[address]
                if file is None:
                    self.assertFalse(entry["intercepted"], "an address outside the origin was intercepted")
                    continue
                self.assertTrue(entry["intercepted"], "not covered by the host's filter")
                self.assertTrue(entry["answered"], "no response")
                self.assertEqual((entry["status"], entry["reason"]), (200, "OK"))
                self.assertEqual(sorted(map(tuple, entry["headers"])),
                                 sorted([("Access-Control-Allow-Origin", ORIGIN), ("Content-Type", content_type)]))
                with open(os.path.join(DIST, file), "rb") as f:
                    self.assertEqual(bytes.fromhex(entry["body_hex"]), f.read())

    def test_page_messages_get_the_bridges_replies_through_post_web_message_as_json(self):
        answers, stray = replies(self.step("messages"), 1, DOCUMENT_NAMES[0])
        self.assertEqual(stray, [])
        for number, (source, command, args, expected) in enumerate(MESSAGE_CASES, start=1):
            with self.subTest(source=source, command=command, args=args):
                self.assertEqual(answers.get(number), [expected])

        opened = self.played.opened()
        default_handler = [o for o in opened if o["program"].lower().endswith("record-https.exe")]
        self.assertEqual([o["arguments"] for o in default_handler], [[MAKER_ADDRESS]])
        named = [o for o in opened if o["program"].lower().endswith("\\firefox\\firefox.exe")]
        self.assertEqual(sorted(o["arguments"] for o in named), sorted([a] for a in OPENED_WITH_FIREFOX))
        self.assertEqual(sorted(o["shell_arguments"] for o in named), sorted([a] for a in OPENED_WITH_FIREFOX))
        planted = [o for o in opened if "working folder" in o["program"].lower()]
        self.assertEqual(planted, [], "a program was started from the working folder")

    def test_a_reply_reaches_only_the_document_that_asked(self):
        step = self.step("reload_race")
        documents = [e["document"] for e in step if e["event"] == "document"]
        self.assertEqual(len(documents), 2, "the stand-in did not reload twice")
        asked_before, asked_after = documents
        self.assertEqual(replies(step, asked_after, DOCUMENT_NAMES[2]), ({1: [RACE_AFTER[2]]}, []))
        self.assertEqual(replies(step, asked_before, DOCUMENT_NAMES[1]), ({}, []))

    def test_foreign_navigations_are_cancelled_and_no_window_is_opened(self):
        step = self.step("navigations")
        for address in FOREIGN_NAVIGATIONS + OWN_NAVIGATIONS:
            for frame in (False, True):
                with self.subTest(address=address, frame=frame):
                    seen = [e for e in step if e["event"] == "navigation_starting" and e["uri"] == address
                            and e["frame"] == frame]
                    self.assertEqual(len(seen), 1)
                    self.assertEqual(seen[0]["cancelled"], address not in OWN_NAVIGATIONS)
        for address in NEW_WINDOWS:
            with self.subTest(new_window=address):
                self.assertEqual([(e["handled"], e["new_window_given"]) for e in self.played.events("new_window", uri=address)],
                                 [(True, False)])
                self.assertFalse([o for o in self.played.opened() if address in o["arguments"]])

    def test_activation_and_focus_move_the_keyboard_focus_into_the_web_view(self):
        elsewhere = self.first("focus_elsewhere")
        self.assertTrue(elsewhere["focus_is_other"], "the other window never had the focus")
        for name in ("after_activate", "after_set_focus"):
            with self.subTest(name):
                facts = self.first(name)
                self.assertGreaterEqual(facts["move_focus_calls"], 1, facts)
                self.assertTrue(facts["focus_in_web_view"], facts)

    def test_a_move_of_the_window_is_told_to_the_controller(self):
        self.assertGreaterEqual(self.first("after_move")["position_notices"], 1,
                                "the controller was not told that the window moved")

    def test_process_failures_load_the_start_address_again_within_the_budget(self):
        self.assertEqual(self.first("after_gpu_process_exited")["loads"], 0)
        browser_exit = self.first("after_browser_process_exited")
        self.assertEqual((browser_exit["new_environments"], browser_exit["new_controllers"]), (1, 1), browser_exit)
        self.assertEqual(browser_exit["source"], START)
        # The new web view is sized for the text size the user has by then.
        second = self.played.events("put_bounds", generation=2)
        self.assertTrue(second and second[-1]["rect"] == [0, 0] + self.client_at(LAST_TEXT_SCALE), second)
        before = self.first("before_browser_process_exited")
        self.assertTrue(before["active"] and before["focus_in_web_view"], before)
        self.assertTrue(browser_exit["focus_in_web_view"], "focus not moved into the new web view")
        render = self.played.events("after_render_process_exited")
        # The new browser's page load counts against the budget too.
        self.assertEqual([r["loads"] for r in render], [1] * (RELOAD_BUDGET - 1) + [0])
        for r in render[:RELOAD_BUDGET - 1]:
            self.assertTrue(r["source"].startswith(ORIGIN + "/"), r)

    def test_closing_the_window_closes_the_controller_and_ends_with_status_0(self):
        self.assertEqual(self.played.status, 0, self.played.err)
        self.assertEqual(self.played.err, "")
        self.assertEqual(self.played.left, [], "processes of the run stayed behind")
        self.first("create_controller")
        last = max(c["generation"] for c in self.played.events("create_controller"))
        self.assertTrue(self.played.events("close", generation=last), "the controller was not closed")


    # ------------------------------------------------ the desktop program

    def puts_before_first_navigation(self, generation):
        made = self.index("create_controller", generation=generation)
        navigated = self.index("navigate", generation=generation)
        return self.played.entries[made:navigated]

    def test_the_desktop_settings_are_put_through_their_interfaces_before_the_page_loads(self):
        for generation in (1, 2):
            window = self.puts_before_first_navigation(generation)
            for name, (interface, value) in DESKTOP_SETTINGS.items():
                with self.subTest(generation=generation, setting=name):
                    puts = [(i, e) for i, e in enumerate(window) if e["event"] == "setting" and e["name"] == name]
                    self.assertTrue(puts, f"{name} was never put")
                    at, last = puts[-1]
                    self.assertEqual((last["interface"], last["value"]), (interface, value))
                    if interface != "ICoreWebView2Settings":
                        asked = [e for e in window[:at] if e["event"] == "interface_given"
                                 and e["interface"] == interface]
                        self.assertTrue(asked, f"{interface} was not asked for by QueryInterface")
            # The default menus stay on: the editing menu is WebView2's own.
            self.assertFalse([e for e in window if e["event"] == "setting"
                              and e["name"] == "AreDefaultContextMenusEnabled" and not e["value"]])

    def test_only_the_editing_items_stay_in_a_box_and_no_menu_opens_elsewhere(self):
        self.assertTrue(self.played.events("interface_given", interface="ICoreWebView2_11"))
        page = self.first("context_menu", editable=False)
        self.assertTrue(page["handled"], "the page's menu would be shown")
        self.assertEqual(page["selected_command_id"], -1, "a command of the page's menu was run")

        box = self.first("context_menu", editable=True)
        self.assertFalse(box["handled"], "the box's menu would not be shown")
        self.assertEqual(box["selected_command_id"], -1)
        names = [item["name"] for item in box["items"]]
        self.assertEqual([n for n in names if n != "separator"],
                         [item["name"] for item in EDITABLE_MENU if item["name"] in EDITING_ITEMS])
        self.assertNotEqual(names[0], "separator")
        self.assertNotEqual(names[-1], "separator")
        self.assertFalse([a for a, b in zip(names, names[1:]) if a == b == "separator"], names)

    def test_the_window_follows_the_text_size_and_the_page_keeps_its_layout(self):
        # At the default size nothing was zoomed.
        first_change = self.index("step", name="text_scale")
        self.assertFalse([e for e in self.played.entries[:first_change] if e["event"] == "put_zoom_factor"])
        changes = self.played.events("after_text_scale")
        self.assertEqual([(c["text_scale"], c["with_event"]) for c in changes],
                         [(t["scale"], t["event"]) for t in TEXT_SCALES])
        for change in changes:
            with self.subTest(text_scale=change["text_scale"], with_event=change["with_event"]):
                client = change["parent"]["physical_client"]
                self.assertEqual(change["bounds"], [0, 0] + client, "the web view does not fill the window")
                work = change["work_area"]
                frame = change["frame"]
                self.assertTrue(work[0] <= frame[0] and work[1] <= frame[1] and frame[2] <= work[2]
                                and frame[3] <= work[3], f"the window {frame} leaves the work area {work}")
                # The page's own size in CSS pixels.
                page = [side / (change["rasterization_scale"] * change["zoom"]) for side in client]
                self.assertAlmostEqual(page[0], SIZE[0], delta=1.5, msg=page)
                self.assertAlmostEqual(page[1], SIZE[1], delta=1.5, msg=page)
                wanted = self.client_at(change["text_scale"])
                if wanted[1] + 80 < work[3] - work[1]:
                    self.assertEqual(client, wanted)
                    self.assertEqual(change["zoom"], 1)
                else:
                    self.assertLess(change["zoom"], 1, "a window too large for the screen, and the page not zoomed")

    def test_alt_space_opens_the_window_menu_from_the_web_view(self):
        pressed = self.first("after_window_menu")
        self.assertTrue(pressed["handled"], "the key went on to the page as well")
        self.assertGreaterEqual(pressed["window_menus"], 1, "the window menu did not open")

    def test_an_open_made_just_before_the_close_still_reaches_the_handler(self):
        handed = [o["dde_command"] for o in self.played.opened() if o["program"].lower().endswith("record-dde.exe")]
        self.assertEqual(handed, [OPEN_AT_CLOSE], "the open was lost when the window closed")


class OnTheFirstRelease(unittest.TestCase):
    """A runtime of WebView2's first release, which answers E_NOINTERFACE for
    every later interface: the program carries on without those features."""

    @classmethod
    def setUpClass(cls):
        cls.played = Run(96, first_release=True)
        print(f"\nwine run of the scenario on a first-release runtime: {cls.played.seconds:.1f} s, "
              f"{len(cls.played.entries)} journal entries")

    @classmethod
    def tearDownClass(cls):
        cls.played.cleanup()

    def test_the_scenario_runs_to_its_end_and_the_close_ends_with_status_0(self):
        self.assertTrue(self.played.events("entry") and self.played.events("entry")[0]["first_release"])
        self.assertTrue(self.played.events("closing"), f"the scenario did not reach its last step; {self.played.err}")
        self.assertEqual(self.played.status, 0, self.played.err)
        self.assertEqual(self.played.err, "")
        self.assertEqual(self.played.events("unimplemented"), [])
        self.assertEqual(self.played.events("wrong_thread"), [])

    def test_the_later_interfaces_are_asked_for_and_done_without(self):
        asked = {entry["iid"] for entry in self.played.events("unknown_interface")}
        for iid in ("fdb5ab74-af33-4854-84f0-0a631deb5eba", "cb56846c-4168-4d53-b04f-03b6d6796ff2",
                    "183e7052-1d03-43a0-ab99-98e043b66b39", "11cb3acd-9bc8-43b8-83bf-f40753714f87",
                    "0be78e56-c193-4051-b943-23b460c08bdb", "f9614724-5d2b-41dc-aef7-73d62b51543b"):
            self.assertIn(iid, asked)
        puts = {entry["name"]: entry for entry in self.played.events("setting")}
        self.assertEqual({entry["interface"] for entry in puts.values()}, {"ICoreWebView2Settings"})
        for name in ("AreDevToolsEnabled", "IsStatusBarEnabled", "IsZoomControlEnabled"):
            self.assertFalse(puts[name]["value"], name)

    def test_without_the_menu_event_there_is_no_default_menu_at_all(self):
        puts = [e for e in self.played.events("setting") if e["name"] == "AreDefaultContextMenusEnabled"]
        self.assertTrue(puts and not puts[-1]["value"], "the runtime's own menus stayed on")
        self.assertEqual(len(self.played.events("context_menus_off")), 2)
        for menu in self.played.events("context_menu"):
            self.assertTrue(menu["handled"], menu)

    def test_the_window_keeps_its_size_and_alt_space_still_opens_its_menu(self):
        bounds = self.played.events("put_bounds", generation=1)
        self.assertTrue(bounds and bounds[-1]["rect"] == [0, 0, SIZE[0], SIZE[1]], bounds[-1:])
        self.assertEqual(self.played.events("put_zoom_factor"), [])
        pressed = self.played.events("after_window_menu")
        self.assertTrue(pressed and pressed[0]["handled"] and pressed[0]["window_menus"] >= 1, pressed)


class At96Dpi(WebViewScenario, unittest.TestCase):
    logpixels = 96


class At144Dpi(WebViewScenario, unittest.TestCase):
    logpixels = 144


if __name__ == "__main__":
    unittest.main()
