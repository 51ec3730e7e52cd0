"""The product's name, version and identifier are kept once, in product.json.
Where a tool needs its own copy (npm's package.json and lockfile), the copy
agrees with it; no source of the host, the page, the tools or the packaging
spells them out again, so a release changes one file."""

import json
import os
import subprocess
import unittest

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def load(*path):
    with open(os.path.join(REPO, *path), encoding="utf-8") as file:
        return json.load(file)


class ProductFactsTest(unittest.TestCase):
    def setUp(self):
        self.facts = load("product.json")

    def test_npm_carries_the_same_version(self):
        lock = load("web", "package-lock.json")
        self.assertEqual(load("web", "package.json")["version"], self.facts["version"])
        self.assertEqual(lock["version"], self.facts["version"])
        self.assertEqual(lock["packages"][""]["version"], self.facts["version"])

    def test_no_source_spells_the_facts_out_again(self):
        for fact in ("version", "identifier", "makerAddress"):
            with self.subTest(fact=fact):
                found = subprocess.run(
                    ["git", "-C", REPO, "grep", "-l", "-F", self.facts[fact], "--",
                     "host", "web/src", "web/index.html", "tools", "packaging", "cmake", "scripts",
                     "CMakeLists.txt", "Makefile"],
                    capture_output=True, text=True).stdout.split()
                self.assertEqual(found, [])

    def test_the_maker_address_is_on_the_makers_host(self):
        from urllib.parse import urlsplit
        self.assertEqual(urlsplit(self.facts["makerAddress"]).hostname, self.facts["makerHost"])


if __name__ == "__main__":
    unittest.main()
