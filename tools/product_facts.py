"""The product's facts as the build tools read them: product.json at the top
of the tree (name, version, identifier, the maker's host and link address),
the one place they are kept. product.h (CMake), the page (web/src/product.ts),
the Linux package and the Windows installer all take them from there."""
import json
import os
from urllib.parse import parse_qsl, urlencode, urlsplit, urlunsplit


def product_facts(source_dir):
    with open(os.path.join(source_dir, "product.json"), encoding="utf-8") as file:
        return json.load(file)


def maker_homepage(facts):
    """The footer link's address with its utm_ tracking parameters removed."""
    parts = urlsplit(facts["makerAddress"])
    query = [(key, value) for key, value in parse_qsl(parts.query, keep_blank_values=True)
             if not key.startswith("utm_")]
    return urlunsplit((parts.scheme, parts.netloc, parts.path, urlencode(query), parts.fragment))
