#!/usr/bin/env python3
"""How often the window shows the intended word first, plain and with
--suggest: on misspellings made from the dictionary's own words (as
scripts/suggest_bench.py makes them) and on codespell's list of real ones.

Called by scripts/window_top1.sh, which builds what it needs:
    window_top1.py BUILD_DIR [COUNT]

codespell's list is also what the suggestions' error model was counted
from (suggest/error_counts.inc), so its figure for --suggest is not a
held-out one.
"""
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import suggest_bench  # noqa: E402

CODESPELL = "/usr/lib/python3/dist-packages/codespell_lib/data/dictionary.txt"
LETTERS = re.compile(r"^[a-z]+$")


def answers(build, data, words):
    out = subprocess.run([os.path.join(build, "tools", "pelu-window-answers"), data],
                         input="\n".join(words) + "\n", capture_output=True, text=True,
                         check=True).stdout
    return [line.split("\t")[1:3] for line in out.splitlines()]


def codespell_cases(stored):
    """Misspellings with one correction, both in lower-case letters, the
    correction a stored form and the misspelling none."""
    cases = []
    with open(CODESPELL, encoding="utf-8") as f:
        for line in f:
            typo, _, fixes = line.rstrip("\n").partition("->")
            fixes = [x.strip() for x in fixes.split(",") if x.strip()]
            if len(fixes) != 1 or not LETTERS.match(typo) or not LETTERS.match(fixes[0]):
                continue
            if fixes[0] in stored and typo not in stored:
                cases.append(("codespell", typo, fixes[0], fixes[0]))
    return cases


def report(title, cases, shown):
    kinds = sorted({c[0] for c in cases}, key=lambda k: (k not in suggest_bench.KINDS,
                   suggest_bench.KINDS.index(k) if k in suggest_bench.KINDS else 0))
    print(title)
    print("%-12s %6s  %-8s %-8s" % ("kind", "words", "plain", "--suggest"))
    for kind in kinds + ["all"]:
        rows = [i for i, c in enumerate(cases) if kind in ("all", c[0])]
        plain = sum(1 for i in rows if shown[i][0] == cases[i][2])
        sug = sum(1 for i in rows if shown[i][1] == cases[i][2])
        print("%-12s %6d  %s   %s" % (kind, len(rows), suggest_bench.percent(plain, len(rows)),
                                     suggest_bench.percent(sug, len(rows))))
    print()


def main():
    build = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 2000
    data = os.path.join(build, "data", "PELU.dat")
    lines = subprocess.run([os.path.join(build, "tools", "pelu-suggest-forms"), data],
                           capture_output=True, text=True, check=True).stdout.splitlines()
    forms = [tuple(l.split("\t")[:3]) for l in lines]
    stored = {f for f, _, _ in forms}
    aspell_words = suggest_bench.known_to_aspell(
        sorted({f for f, _, _ in forms if suggest_bench.WORD.match(f)}))
    generated = suggest_bench.generate(forms, count, aspell_words)
    print("Top-1: the form the window shows is the intended one.\n")
    report("%d misspellings made from the dictionary's words:" % len(generated), generated,
           answers(build, data, [c[1] for c in generated]))
    if os.path.exists(CODESPELL):
        real = codespell_cases(stored)
        report("%d of codespell's misspellings (one correction, a stored form; the error model"
               " was counted from this list):" % len(real), real,
               answers(build, data, [c[1] for c in real]))
    else:
        print("codespell's list is not installed (Debian's codespell package)")


if __name__ == "__main__":
    main()
