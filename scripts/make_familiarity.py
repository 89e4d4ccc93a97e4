#!/usr/bin/env python3
"""Writes suggest/familiarity_words.inc: the commonest words of npm's
popular-english-words (ranked by frequency in Wikipedia's text), commonest
first, as one C++ string of zero-terminated words.  The suggestions rank a
form that people write often before a rare one at the same cost of slips.

usage: scripts/make_familiarity.py [WORD_LIST] [OUTPUT]
(WORD_LIST: data/word_frequency.txt, one word a line, or the package's words.js)
"""
import re
import sys

COUNT = 60000
WORD = re.compile(r"^[a-z][a-z'-]*$")


def main():
    source = sys.argv[1] if len(sys.argv) > 1 else \
        "data/word_frequency.txt"
    output = sys.argv[2] if len(sys.argv) > 2 else "suggest/familiarity_words.inc"
    with open(source, encoding="utf-8") as f:
        if source.endswith(".js"):
            listed = re.findall(r"'([^']*)'", f.read())
        else:
            listed = [line.rstrip("\n") for line in f if not line.startswith("#")]
    words, seen = [], set()
    for w in listed:
        if WORD.match(w) and w not in seen:
            seen.add(w)
            words.append(w)
        if len(words) == COUNT:
            break
    with open(output, "w", encoding="ascii") as out:
        out.write("// Made by scripts/make_familiarity.py from npm's popular-english-words\n"
                  "// (%d words, commonest first).  Not edited by hand: run the script again.\n"
                  % len(words))
        line = ""
        for w in words:
            piece = w + "\\0"
            if len(line) + len(piece) > 96:
                out.write('"%s"\n' % line)
                line = ""
            line += piece
        if line:
            out.write('"%s"\n' % line)


if __name__ == "__main__":
    main()
