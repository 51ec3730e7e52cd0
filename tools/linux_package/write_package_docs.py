#!/usr/bin/env python3
"""Writes the documents that the Debian package carries: its copyright file and
changelog (in /usr/share/doc/<package>/) and the program's manual page.

Usage: write_package_docs.py SOURCE_DIR OUTPUT_DIR PACKAGE VERSION MAINTAINER RELEASE_DATE

copyright
    Who made the program and under which terms its parts come. The product
    sets no licence of its own, so none is stated for its own code. The page
    that the executable embeds is built from npm libraries whose licences ask
    for their notices to travel with every copy; those notices are copied
    here in full from the installed packages (web/node_modules), for every
    library that ends up in the page: the page's run-time dependencies with
    their own, as web/package-lock.json records them, and Tailwind CSS, whose
    generated rules are the stylesheet.
changelog.gz
    The release in Debian's changelog format.
<package>.1.gz
    The manual page, from packaging/linux/naltokavri.1.in.
The two .gz files are compressed without a name or a time stamp, so that the
same input gives the same bytes.
"""
import datetime
import email.utils
import gzip
import io
import json
import os
import sys

# Build-time packages whose output is part of the page itself.
GENERATED_INTO_THE_PAGE = ("tailwindcss",)


def bundled_packages(web_dir):
    """(name, version, licence, licence file) for each library in the built page."""
    with open(os.path.join(web_dir, "package-lock.json"), encoding="utf-8") as lock_file:
        packages = json.load(lock_file)["packages"]
    chosen = []
    for path, record in packages.items():
        name = path.removeprefix("node_modules/")
        if not path.startswith("node_modules/") or "/node_modules/" in name:
            continue
        if (record.get("dev") or record.get("devOptional")) and name not in GENERATED_INTO_THE_PAGE:
            continue
        folder = os.path.join(web_dir, path)
        licence_files = sorted(entry for entry in os.listdir(folder)
                               if entry.lower().startswith(("license", "licence", "copying")))
        if not licence_files:
            raise SystemExit(f"write_package_docs: {name} has no licence file in {folder}")
        chosen.append((name, record["version"], record.get("license", "see below"),
                       os.path.join(folder, licence_files[0])))
    return sorted(chosen)


def copyright_text(product, homepage, packages):
    rule = "-" * 72
    lines = [
        f"{product}",
        "",
        f"{product} is made by nalto ({homepage}).",
        "Its own code and artwork carry no licence statement, and none is granted",
        "here.",
        "",
        "The executable embeds the program's page, whose script and stylesheet",
        "contain the following libraries, each under its own licence. Their",
        "notices follow in full. On Debian systems the complete texts of the",
        "common licences that they name (such as the Apache License 2.0) are in",
        "/usr/share/common-licenses/.",
        "",
    ]
    lines += [f"  {name} {version} ({licence})" for name, version, licence, _ in packages]
    for name, version, _, licence_file in packages:
        with open(licence_file, encoding="utf-8") as notice:
            text = notice.read().strip("\n")
        lines += ["", rule, f"{name} {version}: {os.path.basename(licence_file)}", rule, "", text]
    return "\n".join(lines) + "\n"


def gzip_bytes(text):
    compressed = io.BytesIO()
    with gzip.GzipFile(filename="", mode="wb", compresslevel=9, fileobj=compressed, mtime=0) as out:
        out.write(text.encode("utf-8"))
    return compressed.getvalue()


def changelog_gz(package, version, maintainer, release_date):
    day = datetime.datetime.combine(datetime.date.fromisoformat(release_date), datetime.time(),
                                    tzinfo=datetime.timezone.utc)
    text = (f"{package} ({version}) unstable; urgency=medium\n\n"
            f"  * Release {version}.\n\n"
            f" -- {maintainer}  {email.utils.format_datetime(day)}\n")
    return gzip_bytes(text)


def write_if_changed(path, data):
    if os.path.exists(path):
        with open(path, "rb") as existing:
            if existing.read() == data:
                return
    with open(path, "wb") as out:
        out.write(data)


def main():
    source_dir, output_dir, package, version, maintainer, release_date = sys.argv[1:7]
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    from write_desktop_files import fill, maker_homepage, product_facts, read
    facts = product_facts(source_dir)
    product = facts["productName"]
    homepage = maker_homepage(facts)
    os.makedirs(output_dir, exist_ok=True)
    packages = bundled_packages(os.path.join(source_dir, "web"))
    write_if_changed(os.path.join(output_dir, "copyright"),
                     copyright_text(product, homepage, packages).encode("utf-8"))
    write_if_changed(os.path.join(output_dir, "changelog.gz"),
                     changelog_gz(package, version, maintainer, release_date))
    manual = fill(read(os.path.join(source_dir, "packaging", "linux", "naltokavri.1.in")), {
        "NAME": product, "VERSION": version, "RELEASE_DATE": release_date, "HOMEPAGE": homepage,
        "IDENTIFIER": facts["identifier"]})
    write_if_changed(os.path.join(output_dir, f"{package}.1.gz"), gzip_bytes(manual))


if __name__ == "__main__":
    main()
