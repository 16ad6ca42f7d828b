#!/usr/bin/env python3
"""Lays out Qt Designer forms as the designer saves them: one element per line, indented by one
space per level, UTF-8 with the XML header. Text of an element without child elements is kept
exactly, blanks included.

    scripts/format-forms.py [--check] [FORM.ui ...]    (default: every forms/*.ui)

Without --check, a form whose layout changes is rewritten only when uic generates the same code
from the old and the new text. With --check, nothing is written: the forms that are not laid
out are listed and the exit status is 1.
"""

import argparse
import concurrent.futures
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path

TOP = Path(__file__).resolve().parent.parent
UIC = os.environ.get("UIC", "/usr/lib/qt6/libexec/uic")
HEADER = '<?xml version="1.0" encoding="UTF-8"?>\n'


class FormError(Exception):
    pass


def escape(text, in_attribute):
    # The escapes of Qt's XML writer; carriage returns are escaped in text too, so that reading
    # the form back gives the same text.
    text = (text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
            .replace('"', "&quot;").replace("\r", "&#13;"))
    if in_attribute:
        text = text.replace("\t", "&#9;").replace("\n", "&#10;")
    return text


def write_element(element, depth, out):
    if not isinstance(element.tag, str):
        raise FormError("comments and processing instructions are not kept")
    indent = " " * depth
    attributes = "".join(f' {name}="{escape(value, True)}"'
                         for name, value in element.attrib.items())
    children = list(element)
    if not children:
        text = element.text or ""
        if text:
            out.append(f"{indent}<{element.tag}{attributes}>{escape(text, False)}"
                       f"</{element.tag}>\n")
        else:
            out.append(f"{indent}<{element.tag}{attributes}/>\n")
        return
    if (element.text or "").strip():
        raise FormError(f"<{element.tag}> holds text beside elements")
    out.append(f"{indent}<{element.tag}{attributes}>\n")
    for child in children:
        write_element(child, depth + 1, out)
        if (child.tail or "").strip():
            raise FormError(f"text after <{child.tag}>")
    out.append(f"{indent}</{element.tag}>\n")


def formatted(data):
    builder = ET.TreeBuilder(insert_comments=True, insert_pis=True)
    parser = ET.XMLParser(target=builder)
    try:
        parser.feed(data)
        root = parser.close()
    except ET.ParseError as error:
        raise FormError(str(error)) from None
    out = [HEADER]
    write_element(root, 0, out)
    return "".join(out).encode("utf-8")


def generated(name, data, folder):
    # uic names the file in its output, so both texts are read under the form's own name.
    path = Path(folder) / name
    path.write_bytes(data)
    result = subprocess.run([UIC, str(path)], capture_output=True)
    if result.returncode != 0:
        raise FormError("uic: " + result.stderr.decode("utf-8", "replace").strip())
    return result.stdout


def format_form(path, check):
    """None when the form is laid out (or was rewritten), else a message."""
    data = path.read_bytes()
    try:
        new = formatted(data)
    except FormError as error:
        return f"{path}: {error}"
    if new == data:
        return None
    if check:
        return f"{path}: not laid out (run scripts/format-forms.py)"
    with tempfile.TemporaryDirectory() as old_folder, tempfile.TemporaryDirectory() as new_folder:
        try:
            same = generated(path.name, data, old_folder) == generated(path.name, new, new_folder)
        except (OSError, FormError) as error:
            return f"{path}: {error}"
    if not same:
        return f"{path}: left as it was: uic generates different code from the laid-out text"
    path.write_bytes(new)
    print(f"laid out {path}")
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--check", action="store_true",
                        help="write nothing; fail when a form is not laid out")
    parser.add_argument("forms", nargs="*", type=Path)
    arguments = parser.parse_args()
    forms = arguments.forms or sorted((TOP / "forms").glob("*.ui"))
    with concurrent.futures.ThreadPoolExecutor() as pool:
        problems = [p for p in pool.map(lambda f: format_form(f, arguments.check), forms) if p]
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
