#!/usr/bin/env python3
# Turns a tree text into the SQL that builds the same store rows in one transaction: the
# strings interned once, one item row per line with its parent and child list. Used by
# bench/text_exchange.sh to time the sqlite3 shell against quib-cli txt2db.
#   tree_text_rows.py TEXT OUTPUT.sql
import struct
import sys

SCHEMA = """CREATE TABLE stringsTab (sx INTEGER PRIMARY KEY, strings TEXT);
CREATE TABLE itemsTab (ix INTEGER PRIMARY KEY, px INTEGER, tx INTEGER, sx INTEGER, space BLOB);
CREATE INDEX sxi ON itemsTab (sx);
CREATE INDEX si ON stringsTab (strings);
CREATE TABLE quIbTab (lfx INTEGER PRIMARY KEY, value INTEGER, name TEXT);
"""


def lines_of(path):
    with open(path, "rb") as f:
        data = f.read().replace(b"\r\n", b"\n").replace(b"\r", b"\n")
    return [line for line in data.split(b"\n") if line]


def bare_text(body):
    # Near enough for timing: the link mark and a two-character prefix go.
    if body.startswith(b"\xb0"):
        body = body[1:]
    if body[:1] in b".#*~!+:" and len(body) > 1:
        body = body[2:] if not body.startswith(b"#http://") else body[8:]
    return body.strip()


def main():
    lines = lines_of(sys.argv[1])
    strings = {}
    items = []  # (px, sx)
    children = {}
    parents = [1]  # parents[d - 1] is the parent of depth d
    for number, line in enumerate(lines, 1):
        tabs = len(line) - len(line.lstrip(b"\t"))
        depth = max(tabs, 1) if number > 1 else 0
        text = bare_text(line[tabs:])
        sx = strings.setdefault(text, len(strings) + 1) if text else 0
        px = 1 if number == 1 else parents[depth - 1]
        items.append((px, sx))
        if number > 1:
            children.setdefault(px, []).append(number)
        del parents[depth:]
        parents.append(number)
    with open(sys.argv[2], "wb") as out:
        out.write(SCHEMA.encode() + b"BEGIN;\n")
        for text, sx in strings.items():
            quoted = text.replace(b"'", b"''")
            out.write(b"INSERT INTO stringsTab VALUES(%d,'%s');\n" % (sx, quoted))
        for ix, (px, sx) in enumerate(items, 1):
            kids = children.get(ix)
            space = b"NULL"
            if kids:
                words = [len(kids) + 2, len(kids) + 2] + kids
                space = b"X'" + struct.pack("<%di" % len(words), *words).hex().encode() + b"'"
            tx = 7 if sx == 0 else 1
            out.write(b"INSERT INTO itemsTab VALUES(%d,%d,%d,%d,%s);\n" % (ix, px, tx, sx, space))
        out.write(b"COMMIT;\n")


if __name__ == "__main__":
    main()
