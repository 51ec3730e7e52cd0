"""Which Debian packages each goal of the Makefile has the set-up install
(scripts/setup.sh --list prints a set's packages and installs nothing): the
quick loop of building and unit tests brings no browser, wine or cross
compiler, and `make test` still brings everything that any goal needs."""
import os
import subprocess
import unittest

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SETS = ["run", "unit", "e2e", "web", "package", "windows", "setup-checks", "fuzz"]


def setup_sets(*goals):
    """The sets that `make GOALS` hands to scripts/setup.sh."""
    plan = subprocess.run(["make", "-n", "-C", REPO, *goals], capture_output=True, text=True,
                          env={**os.environ, "MAKEFLAGS": ""}, timeout=120)
    for line in plan.stdout.splitlines():
        if line.startswith("scripts/setup.sh"):
            return line.split()[1:]
    raise AssertionError(f"make {' '.join(goals)} runs no set-up: {plan.stdout}{plan.stderr}")


def packages(*sets):
    # With a display, the run set leaves out what showing the app on Xvfb needs.
    listed = subprocess.run([os.path.join(REPO, "scripts", "setup.sh"), "--list", *sets], capture_output=True,
                            text=True, env={**os.environ, "DISPLAY": ":99"}, check=True, timeout=60)
    return set(listed.stdout.split())


class PackageSetsTest(unittest.TestCase):
    def test_each_goal_asks_for_the_set_it_needs(self):
        cases = [  # goals, sets
            ((), ["run"]), (("run",), ["run"]), (("build",), ["run"]), (("dist",), ["run"]),
            (("build-debug",), ["unit"]), (("unit-tests",), ["unit"]), (("asan-tests",), ["unit"]),
            (("e2e-tests",), ["e2e"]), (("web-tests",), ["web"]),
            (("package",), ["package"]), (("package-tests",), ["package"]),
            (("windows",), ["windows"]), (("windows-tests",), ["windows"]),
            (("setup-tests",), ["setup-checks"]), (("fuzz",), ["fuzz"]),
            (("test",), ["test"]), (("bench",), ["test"]),
            (("unit-tests", "web-tests"), ["unit", "web"]),
        ]
        for goals, sets in cases:
            with self.subTest(goals=goals):
                self.assertEqual(setup_sets(*goals), sets)

    def test_the_unit_set_is_the_run_set_and_the_unit_tests_tools(self):
        unit = packages("unit")
        self.assertLessEqual(packages("run"), unit)
        self.assertIn("libgtest-dev", unit)
        heavy = {"chromium", "wine64", "g++-mingw-w64-x86-64", "clang", "lintian", "wixl", "webkit2gtk-driver",
                 "xvfb", "xdotool"}
        self.assertEqual(unit & heavy, set())

    def test_the_test_set_holds_every_other_set(self):
        everything = packages("test")
        for name in SETS:
            with self.subTest(set=name):
                self.assertEqual(packages(name) - everything, set())
        self.assertEqual(packages(*SETS), everything)


if __name__ == "__main__":
    unittest.main()
