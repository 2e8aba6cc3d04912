#!/usr/bin/env python3
"""Brings the window's translation up to date with its sources.

Every Japanese string literal of the window (ui/) is a text to translate; every Japanese literal
of the layers below (engine/, input/, results/, batch/) is a piece the window may show inside a
notice or a caption, translated whole or piece by piece (ui/src/texts.cpp). This writes
ui/translations/taluvo_en.ts, keeping every translation already made and adding new texts as
unfinished, and ui/src/core_texts.inc, the pieces longest first. Run it after changing a text;
then translate what it marks unfinished (Qt Linguist, or by hand).
"""
import pathlib
import re
import sys
import xml.etree.ElementTree as ET
from xml.sax.saxutils import escape

ROOT = pathlib.Path(__file__).resolve().parent.parent
TS = ROOT / "ui/translations/taluvo_en.ts"
INC = ROOT / "ui/src/core_texts.inc"
JAPANESE = re.compile("[\u3000-\u30ff\u3400-\u9fff\uff00-\uffef]")
# A run of adjacent string literals (C++ joins them), possibly with u8/L prefixes.
LITERALS = re.compile(r'(?:(?:u8|L|u|U)?"(?:[^"\\\n]|\\.)*"\s*)+')
ONE = re.compile(r'(?:u8|L|u|U)?"((?:[^"\\\n]|\\.)*)"')
ESCAPES = {"n": "\n", "t": "\t", '"': '"', "\\": "\\", "'": "'", "r": "\r", "0": "\0"}


def unescape(body):
    out, i = [], 0
    while i < len(body):
        c = body[i]
        if c != "\\":
            out.append(c)
            i += 1
            continue
        n = body[i + 1]
        if n in ESCAPES:
            out.append(ESCAPES[n])
            i += 2
        elif n == "u":
            out.append(chr(int(body[i + 2:i + 6], 16)))
            i += 6
        elif n == "x":
            j = i + 2
            while j < len(body) and body[j] in "0123456789abcdefABCDEF":
                j += 1
            out.append(chr(int(body[i + 2:j], 16)))
            i = j
        else:
            out.append(n)
            i += 2
    return "".join(out)


def strip_comments(code):
    # Comments hold Japanese too; string literals are kept as they are.
    pattern = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:[^"\\\n]|\\.)*"', re.S)
    return pattern.sub(lambda m: m.group(0) if m.group(0).startswith('"') else " ", code)


def literals(folders):
    found = []
    for folder in folders:
        for path in sorted((ROOT / folder).rglob("*")):
            if path.suffix not in (".cpp", ".h", ".inc") or path.name == "core_texts.inc":
                continue
            code = strip_comments(path.read_text(encoding="utf-8"))
            for run in LITERALS.finditer(code):
                text = "".join(unescape(m.group(1)) for m in ONE.finditer(run.group(0)))
                if JAPANESE.search(text) and text not in found:
                    found.append(text)
    return found


def cpp_literal(text):
    body = text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n")
    return '"' + body + '"'


def main():
    window = literals(["ui/src", "ui/include"])
    core = literals(["engine", "input", "results", "batch"])
    known = {}
    if TS.exists():
        for message in ET.parse(TS).getroot().iter("message"):
            source = message.findtext("source") or ""
            translation = message.find("translation")
            if translation is not None and translation.text and translation.get("type") != "unfinished":
                known[source] = translation.text
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<!DOCTYPE TS>",
             '<TS version="2.1" language="en_GB" sourcelanguage="ja_JP">', "<context>",
             "    <name>Taluvo</name>"]
    unfinished = 0
    for source in window + [c for c in core if c not in window]:
        lines.append("    <message>")
        lines.append("        <source>" + escape(source) + "</source>")
        if source in known:
            lines.append("        <translation>" + escape(known[source]) + "</translation>")
        else:
            unfinished += 1
            lines.append('        <translation type="unfinished"></translation>')
        lines.append("    </message>")
    lines += ["</context>", "</TS>", ""]
    TS.write_text("\n".join(lines), encoding="utf-8")
    pieces = sorted(core, key=lambda t: (-len(t), t))
    INC.write_text("// Written by scripts/update-translations.py: the layers' Japanese literals, longest first.\n"
                   + "".join(cpp_literal(p) + ",\n" for p in pieces), encoding="utf-8")
    print(f"{len(window)} window texts, {len(core)} core pieces, {unfinished} unfinished", file=sys.stderr)


if __name__ == "__main__":
    main()
