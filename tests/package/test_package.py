"""The Debian package that `make package` builds: its control fields and file
list, what Debian's and freedesktop's validators say about it, its icons, and
the program taken from it running under Xvfb."""
import configparser
import os
import re
import subprocess
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

from harness import x11
from harness.display import DisplayTestCase, Profile, wait_until
from harness.processes import ProcessGroup
from harness.window import CARD_DARK, CARD_MIDDLE, IDENTIFIER, TITLE, settled_screenshot

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
DEB = os.environ.get("KAVRI_DEB")
ARTIFACTS_DIR = os.environ.get("KAVRI_ARTIFACTS_DIR", tempfile.gettempdir())
DESKTOP_ENTRY = f"usr/share/applications/{IDENTIFIER}.desktop"
METAINFO = f"usr/share/metainfo/{IDENTIFIER}.metainfo.xml"
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)

# The page's subtitles, which the launcher shows as its comment.
COMMENTS = {
    "": "Rule of Three Calculator",
    "de": "Dreisatzrechner",
    "fr": "Calculatrice de règle de trois",
    "it": "Calcolatrice della regola del tre",
    "rm": "Calculader da la regla da trais",
    "ro": "Calculator regula de trei",
}


def setUpModule():
    global ROOT, _root_dir
    if not DEB or not os.path.isfile(DEB):
        raise RuntimeError(f"KAVRI_DEB ({DEB!r}) names no package; run these tests through `make package-tests`")
    _root_dir = tempfile.TemporaryDirectory(prefix="kavri-deb-")
    ROOT = _root_dir.name
    subprocess.run(["dpkg-deb", "-x", DEB, ROOT], check=True)


def tearDownModule():
    _root_dir.cleanup()


def run(*command):
    return subprocess.run(command, capture_output=True, text=True)


def listed_lines(name):
    """The lines of a list file next to this test, without comments and blanks."""
    with open(os.path.join(HERE, name), encoding="utf-8") as listing:
        return [line.split("#", 1)[0].strip() for line in listing if line.split("#", 1)[0].strip()]


def rgba(path):
    return subprocess.run(["convert", path, "-depth", "8", "rgba:-"], capture_output=True, check=True).stdout


def desktop_entry():
    parser = configparser.RawConfigParser(delimiters=("=",))
    parser.optionxform = str  # keys are case-sensitive
    parser.read(os.path.join(ROOT, DESKTOP_ENTRY), encoding="utf-8")
    return parser["Desktop Entry"]


class PackageTest(unittest.TestCase):
    def test_control_fields(self):
        fields = run("dpkg-deb", "-f", DEB).stdout
        def field(name):
            match = re.search(rf"^{name}: (.*)$", fields, re.MULTILINE)
            return match.group(1) if match else None
        self.assertEqual(field("Package"), "naltokavri")
        self.assertEqual(field("Version"), "1.5.3")
        self.assertEqual(field("Architecture"), run("dpkg", "--print-architecture").stdout.strip())
        self.assertEqual(field("Section"), "utils")
        self.assertEqual(field("Homepage"), "https://nalto.ch/naltokavri")
        self.assertRegex(field("Maintainer") or "", r"^\S.* <[^@\s]+@[^@\s]+\.[a-z]+>$")
        self.assertEqual(field("Description"), "rule of three calculator")
        self.assertIn("\n naltoKAVRI solves the rule of three.", fields)
        self.assertIn("\n .\n Its texts come in English", fields, "paragraphs are separated by ' .'")
        # Computed from the executable's libraries (shlibdeps), with versions.
        depends = field("Depends") or ""
        for library in ("libgtk-3-0", "libwebkit2gtk-4.1-0", "libbrotli1", "libc6", "libstdc++6"):
            self.assertRegex(depends, rf"(^|, ){re.escape(library)} \(>= [^)]+\)", depends)

    def test_contents_are_the_expected_files_owned_by_root(self):
        listing = run("dpkg-deb", "-c", DEB).stdout.splitlines()
        paths = []
        for line in listing:
            mode, owner, _size, _date, _time, path = line.split(None, 5)
            paths.append(path)
            with self.subTest(path=path):
                self.assertEqual(owner, "root/root")
                if mode.startswith("d") or path == "./usr/bin/naltokavri":
                    self.assertEqual(mode[1:], "rwxr-xr-x")
                else:
                    self.assertEqual(mode, "-rw-r--r--")
        self.assertEqual(paths, listed_lines("expected_files.txt"))

    def test_lintian_reports_only_the_known_remaining_tags(self):
        result = run("lintian", "--display-info", "--pedantic", "--tag-display-limit", "0", DEB)
        reported = sorted(line for line in result.stdout.splitlines() if re.match(r"^[EWIPXO]: ", line))
        self.assertEqual(reported, sorted(listed_lines("lintian_remaining.txt")), result.stdout + result.stderr)

    def test_desktop_entry_validates_and_names_the_program_and_its_icon(self):
        result = run("desktop-file-validate", os.path.join(ROOT, DESKTOP_ENTRY))
        self.assertEqual((result.returncode, result.stdout + result.stderr), (0, ""))

        entry = desktop_entry()
        self.assertEqual(entry["Type"], "Application")
        self.assertEqual(entry["Name"], "naltoKAVRI")
        for language, comment in COMMENTS.items():
            self.assertEqual(entry[f"Comment[{language}]" if language else "Comment"], comment)
        self.assertEqual(entry["Categories"], "Utility;Calculator;")
        self.assertEqual(entry["Icon"], IDENTIFIER)
        self.assertEqual(entry["StartupWMClass"], IDENTIFIER)
        keywords = entry["Keywords"].split(";")
        self.assertIn("rule of three", keywords)
        self.assertIn("proportion", keywords)
        self.assertTrue(os.access(os.path.join(ROOT, "usr", "bin", entry["Exec"]), os.X_OK), entry["Exec"])

    def test_metainfo_validates_and_describes_the_release(self):
        path = os.path.join(ROOT, METAINFO)
        result = run("appstreamcli", "validate", "--no-net", "--pedantic", path)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(result.stdout.strip(), "✔ Validation was successful.", result.stdout)

        component = ElementTree.parse(path).getroot()
        self.assertEqual(component.get("type"), "desktop-application")
        self.assertEqual(component.findtext("id"), IDENTIFIER)
        self.assertEqual(component.findtext("name"), "naltoKAVRI")
        self.assertEqual(component.findtext("metadata_license"), "CC0-1.0")
        self.assertIsNone(component.find("project_license"), "the product sets no licence")
        self.assertEqual(component.findtext("developer_name"), "nalto")
        self.assertEqual(component.findtext("url[@type='homepage']"), "https://nalto.ch/naltokavri")
        self.assertEqual(component.findtext("launchable[@type='desktop-id']"), f"{IDENTIFIER}.desktop")
        self.assertEqual(component.find("releases/release").get("version"), "1.5.3")
        self.assertIsNotNone(component.find("content_rating[@type='oars-1.1']"))
        self.assertRegex(component.findtext("screenshots/screenshot/image"), r"^https://")
        summaries = {summary.get("{http://www.w3.org/XML/1998/namespace}lang", ""): summary.text
                     for summary in component.findall("summary")}
        self.assertEqual(summaries, COMMENTS)
        self.assertEqual(len(component.findall("description/p")), 2)

    def test_icons_are_the_logo_at_every_size(self):
        theme = os.path.join(ROOT, "usr", "share", "icons", "hicolor")
        for size in ICON_SIZES:
            with self.subTest(size=size):
                path = os.path.join(theme, f"{size}x{size}", "apps", f"{IDENTIFIER}.png")
                dimensions = run("identify", "-format", "%w %h %[channels]", path).stdout
                self.assertEqual(dimensions, f"{size} {size} srgba")
        # The same drawing as the product's icon files (which the window icon comes from).
        for size, product_icon in ((32, "32x32.png"), (256, "128x128@2x.png")):
            self.assertEqual(rgba(os.path.join(theme, f"{size}x{size}", "apps", f"{IDENTIFIER}.png")),
                             rgba(os.path.join(REPO, "host", "icons", product_icon)), product_icon)
        svg = ElementTree.parse(os.path.join(theme, "scalable", "apps", f"{IDENTIFIER}.svg")).getroot()
        self.assertEqual(svg.tag, "{http://www.w3.org/2000/svg}svg")
        self.assertEqual(svg.get("viewBox"), "0 0 16 16")
        # Rendered at 32 px the way the desktop loads icons (gdk-pixbuf with
        # librsvg), it is the 32 px picture within edge smoothing.
        with tempfile.TemporaryDirectory() as scratch:
            rendered_png = os.path.join(scratch, "rendered.png")
            subprocess.run(["gdk-pixbuf-thumbnailer", "-s", "32",
                            os.path.join(theme, "scalable", "apps", f"{IDENTIFIER}.svg"), rendered_png], check=True)
            rendered = rgba(rendered_png)
        drawn = rgba(os.path.join(REPO, "host", "icons", "32x32.png"))
        self.assertEqual(len(rendered), len(drawn))
        mean_alpha_difference = sum(abs(rendered[i] - drawn[i]) for i in range(3, len(drawn), 4)) / (32 * 32)
        self.assertLess(mean_alpha_difference, 4)


class InstalledProgramTest(DisplayTestCase):
    def test_program_from_the_package_shows_the_page_in_a_window_of_the_launchers_class(self):
        profile = Profile()
        self.addCleanup(profile.cleanup)
        app = ProcessGroup([os.path.join(ROOT, "usr", "bin", "naltokavri")], profile.environment(self.display.name))
        self.addCleanup(app.end)
        window = wait_until(lambda: x11.find_window(self.display.name, TITLE), 60, "the window")
        wait_until(lambda: x11.geometry(self.display.name, window)[2], 30, "the window to be shown")

        screenshot = os.path.join(ARTIFACTS_DIR, "package-window.png")
        shot = settled_screenshot(self.display.name, screenshot)
        self.assertEqual(shot.returncode, 0, shot.stderr)
        self.assertEqual(x11.pixel(screenshot, *CARD_MIDDLE), CARD_DARK, "the page's dark card")
        self.assertEqual(x11.wm_class(self.display.name, window)[1], desktop_entry()["StartupWMClass"])

        x11.request_close(self.display.name, window)
        status, _, stderr = app.wait(timeout=30)
        self.assertEqual(status, 0, stderr)


if __name__ == "__main__":
    unittest.main()
