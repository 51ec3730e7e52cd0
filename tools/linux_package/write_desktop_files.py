#!/usr/bin/env python3
"""Writes the desktop entry and the AppStream metainfo file of the Linux install.

Usage: write_desktop_files.py SOURCE_DIR OUTPUT_DIR EXECUTABLE RELEASE_DATE
       write_desktop_files.py --homepage SOURCE_DIR   (prints the homepage)

Every text comes from where the product already keeps it, so the launcher and
the software centre can never disagree with the program: the name, version
and identifier from product.json, the translated one-line summary from the
page's subtitles (web/src/translations.ts), the maker's address from
product.json without its tracking parameters, and the long
description from packaging/linux/description.txt, which the Debian package
shares. Files that already hold the same text are left untouched.
"""
import json
import os
import re
import sys
from xml.sax.saxutils import escape

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from product_facts import maker_homepage, product_facts  # noqa: E402


def read(path):
    with open(path, encoding="utf-8") as source:
        return source.read()


def ts_string(text):
    """The value of a TypeScript double-quoted string literal (JSON's escapes)."""
    return json.loads(f'"{text}"')


def page_subtitles(translations):
    """The subtitle of each language, in the page's order."""
    rows = re.findall(r'^\s*(\w+): \{[^}]*\bsubtitle: "((?:[^"\\]|\\.)*)"', translations, re.MULTILINE)
    if len(rows) != 6:
        raise SystemExit(f"write_desktop_files: expected six languages in translations.ts, found {len(rows)}")
    return [(language, ts_string(subtitle)) for language, subtitle in rows]


def fill(template, values):
    def substitute(match):
        return values[match.group(1)]
    return re.sub(r"@([A-Z_]+)@", substitute, template)


def write_if_changed(path, text):
    if os.path.exists(path) and read(path) == text:
        return
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


def main():
    if sys.argv[1] == "--homepage":
        print(maker_homepage(product_facts(sys.argv[2])))
        return
    source_dir, output_dir, executable, release_date = sys.argv[1:5]
    packaging = os.path.join(source_dir, "packaging", "linux")
    facts = product_facts(source_dir)
    identifier = facts["identifier"]
    name = facts["productName"]
    subtitles = page_subtitles(read(os.path.join(source_dir, "web", "src", "translations.ts")))
    english = dict(subtitles)["en"]
    paragraphs = [" ".join(p.split()) for p in read(os.path.join(packaging, "description.txt")).split("\n\n") if p.strip()]

    values = {
        "NAME": name,
        "IDENTIFIER": identifier,
        "EXECUTABLE": executable,
        "VERSION": facts["version"],
        "RELEASE_DATE": release_date,
        "HOMEPAGE": escape(maker_homepage(facts)),
        "COMMENTS": "\n".join([f"Comment={english}"] +
                              [f"Comment[{language}]={text}" for language, text in subtitles if language != "en"]),
        "SUMMARIES": "\n".join([f"  <summary>{escape(english)}</summary>"] +
                               [f'  <summary xml:lang="{language}">{escape(text)}</summary>'
                                for language, text in subtitles if language != "en"]),
        "DESCRIPTION": "\n".join(f"    <p>{escape(p)}</p>" for p in paragraphs),
    }
    os.makedirs(output_dir, exist_ok=True)
    write_if_changed(os.path.join(output_dir, f"{identifier}.desktop"),
                     fill(read(os.path.join(packaging, "desktop-entry.in")), values))
    write_if_changed(os.path.join(output_dir, f"{identifier}.metainfo.xml"),
                     fill(read(os.path.join(packaging, "metainfo.xml.in")), values))


if __name__ == "__main__":
    main()
