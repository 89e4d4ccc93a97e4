#!/usr/bin/env python3
"""Counts the slips in real misspellings, for the suggestions' error model.

Reads codespell's list of misspellings (lines "typo->correction, ...") and, for
every pair of lower-case words at most two slips apart, aligns the typo with
its first correction and counts each slip: a letter left out after another, a
letter put in after another, one letter typed for another, two neighbours
swapped.  Also counts the letters and letter pairs of the corrections, which
say how often each slip could have been made (once for each pair used).

Writes suggest/error_counts.inc, rows of a C++ table:

    {kind, a, b, count},

kind 'd': b left out after a;  'i': b put in after a;  's': a typed as b;
't': ab typed as ba;  'u': letter a in the corrections (b is 0);
'p': pair ab in the corrections.  a is '^' at the start of a word.

usage: scripts/learn_error_model.py [DICTIONARY] [OUTPUT]
"""
import os
import re
import subprocess
import sys
from collections import Counter

WORD = re.compile(r"^[a-z]+$")
MAX_SLIPS = 2


def default_dictionary():
    out = subprocess.run(["dpkg", "-L", "codespell"], capture_output=True, text=True).stdout
    for line in out.splitlines():
        if line.endswith("/data/dictionary.txt"):
            return line
    sys.exit("learn_error_model: codespell's data/dictionary.txt not found")


def pairs(path):
    with open(path, encoding="utf-8") as f:
        for line in f:
            if "->" not in line:
                continue
            typo, fixes = line.rstrip("\n").split("->", 1)
            first = fixes.split(",")[0].strip()
            if WORD.match(typo) and WORD.match(first) and typo != first:
                yield typo, first


def align(typo, word):
    """The slips of a cheapest alignment (optimal string alignment, unit
    costs), or None when there are more than MAX_SLIPS."""
    n, m = len(typo), len(word)
    if abs(n - m) > MAX_SLIPS:
        return None
    d = [[0] * (m + 1) for _ in range(n + 1)]
    for i in range(n + 1):
        d[i][0] = i
    for j in range(m + 1):
        d[0][j] = j
    for i in range(1, n + 1):
        for j in range(1, m + 1):
            best = d[i - 1][j - 1] + (typo[i - 1] != word[j - 1])
            best = min(best, d[i - 1][j] + 1, d[i][j - 1] + 1)
            if (i > 1 and j > 1 and typo[i - 1] == word[j - 2] and typo[i - 2] == word[j - 1]
                    and typo[i - 1] != typo[i - 2]):
                best = min(best, d[i - 2][j - 2] + 1)
            d[i][j] = best
    if d[n][m] > MAX_SLIPS:
        return None
    slips = []
    i, j = n, m
    while i > 0 or j > 0:
        before = word[j - 2] if j > 1 else "^"
        # A doubled letter put in or left out is counted after its twin, where
        # the slip is made, not after the letter before the pair.
        if i > 0 and j > 0 and typo[i - 1] == word[j - 1] and d[i][j] == d[i - 1][j] + 1:
            slips.append(("i", word[j - 1], typo[i - 1]))
            i -= 1
        elif j > 1 and word[j - 1] == word[j - 2] and d[i][j] == d[i][j - 1] + 1:
            slips.append(("d", before, word[j - 1]))
            j -= 1
        elif i > 0 and j > 0 and typo[i - 1] == word[j - 1] and d[i][j] == d[i - 1][j - 1]:
            i, j = i - 1, j - 1
        elif (i > 1 and j > 1 and typo[i - 1] == word[j - 2] and typo[i - 2] == word[j - 1]
              and typo[i - 1] != typo[i - 2] and d[i][j] == d[i - 2][j - 2] + 1):
            slips.append(("t", word[j - 2], word[j - 1]))
            i, j = i - 2, j - 2
        elif i > 0 and j > 0 and d[i][j] == d[i - 1][j - 1] + 1:
            slips.append(("s", word[j - 1], typo[i - 1]))
            i, j = i - 1, j - 1
        elif j > 0 and d[i][j] == d[i][j - 1] + 1:
            slips.append(("d", before, word[j - 1]))
            j -= 1
        else:
            slips.append(("i", word[j - 1] if j > 0 else "^", typo[i - 1]))
            i -= 1
    return slips


def main():
    source = sys.argv[1] if len(sys.argv) > 1 else default_dictionary()
    here = os.path.dirname(os.path.abspath(__file__))
    output = sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, "..", "suggest",
                                                                 "error_counts.inc")
    counts = Counter()
    used = 0
    for typo, word in pairs(source):
        slips = align(typo, word)
        if slips is None:
            continue
        used += 1
        counts.update(slips)
        for k, letter in enumerate(word):
            counts[("u", letter, "")] += 1
            counts[("p", word[k - 1] if k > 0 else "^", letter)] += 1

    def char(c):
        return "0" if c == "" else "'%s'" % c

    order = {"d": 0, "i": 1, "s": 2, "t": 3, "u": 4, "p": 5}
    rows = sorted(counts.items(), key=lambda kv: (order[kv[0][0]], kv[0][1], kv[0][2]))
    with open(output, "w", encoding="ascii") as out:
        out.write("// Made by scripts/learn_error_model.py from %d pairs of codespell's\n"
                  "// data/dictionary.txt (typo and first correction, at most %d slips apart).\n"
                  "// Not edited by hand: run the script again.\n"
                  "// kind  a    b    count\n" % (used, MAX_SLIPS))
        for (kind, a, b), n in rows:
            out.write("{'%s', %s, %s, %d},\n" % (kind, char(a), char(b), n))
    print("learn_error_model: %d pairs, %d rows -> %s" % (used, len(rows), output))


if __name__ == "__main__":
    main()
