#!/usr/bin/env python3
"""Writes the desktop entry and the AppStream metainfo file of the Linux install.

Usage: write_desktop_files.py SOURCE_DIR OUTPUT_DIR EXECUTABLE RELEASE_DATE
       write_desktop_files.py --homepage SOURCE_DIR   (prints the homepage)

Every text comes from where the product already keeps it, so the launcher and
the software centre can never disagree with the program: the name, version
and identifier from host/config/product.h, the translated one-line summary
from the page's subtitles (web/src/translations.ts), the maker's address from
the page (web/src/product.ts) without its tracking parameters, and the long
description from packaging/linux/description.txt, which the Debian package
shares. Files that already hold the same text are left untouched.
"""
import json
import os
import re
import sys
from urllib.parse import parse_qsl, urlencode, urlsplit, urlunsplit
from xml.sax.saxutils import escape


def read(path):
    with open(path, encoding="utf-8") as source:
        return source.read()


def cpp_constant(header, name):
    match = re.search(rf'\b{name}\s*=\s*"([^"]*)"', header)
    if not match:
        raise SystemExit(f"write_desktop_files: no constant {name} in product.h")
    return match.group(1)


def ts_string(text):
    """The value of a TypeScript double-quoted string literal (JSON's escapes)."""
    return json.loads(f'"{text}"')


def page_subtitles(translations):
    """The subtitle of each language, in the page's order."""
    rows = re.findall(r'^\s*(\w+): \{[^}]*\bsubtitle: "((?:[^"\\]|\\.)*)"', translations, re.MULTILINE)
    if len(rows) != 6:
        raise SystemExit(f"write_desktop_files: expected six languages in translations.ts, found {len(rows)}")
    return [(language, ts_string(subtitle)) for language, subtitle in rows]


def maker_homepage(product_ts):
    """The footer link's address with its utm_ tracking parameters removed."""
    host = re.search(r'MAKER_HOST = "([^"]+)"', product_ts).group(1)
    address = re.search(r"MAKER_ADDRESS = `([^`]+)`", product_ts).group(1).replace("${MAKER_HOST}", host)
    parts = urlsplit(address)
    query = [(key, value) for key, value in parse_qsl(parts.query, keep_blank_values=True)
             if not key.startswith("utm_")]
    return urlunsplit((parts.scheme, parts.netloc, parts.path, urlencode(query), parts.fragment))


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
        print(maker_homepage(read(os.path.join(sys.argv[2], "web", "src", "product.ts"))))
        return
    source_dir, output_dir, executable, release_date = sys.argv[1:5]
    packaging = os.path.join(source_dir, "packaging", "linux")
    product = read(os.path.join(source_dir, "host", "config", "product.h"))
    identifier = cpp_constant(product, "identifier")
    name = cpp_constant(product, "product_name")
    subtitles = page_subtitles(read(os.path.join(source_dir, "web", "src", "translations.ts")))
    english = dict(subtitles)["en"]
    paragraphs = [" ".join(p.split()) for p in read(os.path.join(packaging, "description.txt")).split("\n\n") if p.strip()]

    values = {
        "NAME": name,
        "IDENTIFIER": identifier,
        "EXECUTABLE": executable,
        "VERSION": cpp_constant(product, "version_text"),
        "RELEASE_DATE": release_date,
        "HOMEPAGE": escape(maker_homepage(read(os.path.join(source_dir, "web", "src", "product.ts")))),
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
