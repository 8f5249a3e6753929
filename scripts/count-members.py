#!/usr/bin/env python3
"""Counts the member functions a class declares in a header: every declaration or inline
definition whose name is followed by a parameter list, constructors, destructor and
overrides included; data members (function objects too) are not counted.

    scripts/count-members.py src/ui/mainform/uMainForm.h TMainForm [-v]

-v lists the names before the count."""
import re, sys

def count(path, cls):
    text = open(path, encoding="utf-8").read()
    text = re.sub(r"//[^\n]*", "", text)
    text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
    start = re.search(r"\bclass\s+" + cls + r"\b[^;{]*\{", text)
    i, depth, body = start.end(), 1, []
    while depth:
        c = text[i]
        if c == "{":
            depth += 1
        elif c == "}":
            depth -= 1
        if depth == 1 and c != "}" or (depth == 2 and c == "{"):
            body.append(c)
        elif depth == 1 and c == "}":
            body.append("};")
        i += 1
    body = "".join(body)
    body = re.sub(r"\{\};", ";", body)
    statements = [s.strip() for s in re.split(r";", body)]
    names = []
    for s in statements:
        s = re.sub(r"^(public|protected|private|signals|public slots|private slots)\s*:", "", s).strip()
        s = s.replace("Q_OBJECT", "").strip()
        if not s or s.startswith(("using ", "friend ", "typedef ", "enum ", "struct ", "class ")):
            continue
        if re.match(r"^template\s*<[^>]*>\s*(class|struct)", s):
            continue
        m = re.search(r"(~?\b\w+|operator\S+)\s*\(", s)
        if not m:
            continue
        before = s[: m.start()]
        if "=" in before:  # a data member initialised by a call
            continue
        if re.search(r"std::function<", before) and before.count("<") != before.count(">"):
            continue
        names.append(m.group(1))
    return names

if __name__ == "__main__":
    names = count(sys.argv[1], sys.argv[2])
    if "-v" in sys.argv:
        print("\n".join(names))
    print(len(names))
