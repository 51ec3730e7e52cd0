"""The page is rebuilt whenever anything the page build reads changes: every
file that git keeps under web/ (except the page's own tests) and the
product's facts are among the Makefile's page sources. A file left out there is embedded stale after a
change, with no error anywhere."""

import os
import subprocess
import unittest

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def make_variable(name):
    database = subprocess.run(["make", "-pn", "-C", REPO, "dist/index.html"], capture_output=True, text=True,
                              env={**os.environ, "MAKEFLAGS": ""}).stdout
    for line in database.splitlines():
        if line.startswith(f"{name} := "):
            return set(line.split(" := ", 1)[1].split())
    raise AssertionError(f"the Makefile defines no {name}")


class PageSourcesTest(unittest.TestCase):
    def test_every_file_the_page_build_reads_is_a_page_source(self):
        kept = subprocess.run(["git", "-C", REPO, "ls-files", "web"], capture_output=True, text=True,
                              check=True).stdout.split()
        read_by_build = {path for path in kept if not path.startswith("web/tests/")} | {"product.json"}
        self.assertIn("web/index.css", read_by_build)
        self.assertEqual(read_by_build - make_variable("WEB_SOURCES"), set())

    def test_packages_and_page_tests_do_not_trigger_a_page_build(self):
        sources = make_variable("WEB_SOURCES")
        self.assertFalse(any(path.startswith(("web/node_modules/", "web/tests/")) for path in sources))


if __name__ == "__main__":
    unittest.main()
