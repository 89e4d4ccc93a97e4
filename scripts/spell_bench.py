#!/usr/bin/env python3
"""The spelling checker against aspell, in one run: speed of a check of a
large English text, false flags on clean text, missed misspellings and the
share of false flags at each scowl level of the accept list, and the
suggestions over the ispell pipe on generated and codespell misspellings.

Called by scripts/spell_bench.sh, which builds what it needs:
    spell_bench.py BUILD_DIR [COUNT]
"""
import glob
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import suggest_bench as sb  # noqa: E402  (the misspelling makers)

LEVELS = [35, 50, 60, 70, 80, 95]


def large_text():
    parts = []
    for path in sorted(glob.glob("/usr/share/common-licenses/*")) + \
            sorted(glob.glob("/usr/share/doc/*/copyright")):
        try:
            with open(path, "rb") as f:
                parts.append(f.read())
        except OSError:
            pass
    return b"".join(parts)


def clean_text():
    parts = []
    for path in sorted(glob.glob("/usr/share/common-licenses/*")):
        if os.path.isfile(path) and not os.path.islink(path):
            with open(path, "rb") as f:
                parts.append(f.read())
    return b"".join(parts)


def timed(cmd, data, runs=3, env=None):
    best = None
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run(cmd, input=data, stdout=subprocess.DEVNULL, env=env)
        spent = time.perf_counter() - start
        best = spent if best is None else min(best, spent)
    return best


def words_of(cmd, data, env=None):
    out = subprocess.run(cmd, input=data, capture_output=True, env=env).stdout
    return out.decode("utf-8", "replace").split("\n")[:-1]


def pipe_lists(cmd, typos, env=None):
    """The suggestions of an ispell pipe for each word; [] when it took the
    word as correct or had none."""
    out = subprocess.run(cmd, input="".join("^" + t + "\n" for t in typos), capture_output=True,
                         text=True, errors="replace", env=env).stdout
    lists, current = [], None
    for line in out.splitlines()[1:]:
        if line == "":
            lists.append(current or [])
            current = None
        elif line.startswith("&"):
            current = [s.strip().lower() for s in line.split(":", 1)[1].split(",")]
    return lists


def main():
    build = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 2000
    query = os.path.join(build, "tools", "pelu-query")
    data_dir = os.path.join(build, "data")
    home = tempfile.mkdtemp(prefix="spell_bench.")
    env = dict(os.environ, XDG_CONFIG_HOME=home)  # no personal list

    big = large_text()
    print("Check of a large English text: %d licence and copyright files, %.1f MB" %
          (len(glob.glob("/usr/share/common-licenses/*")) +
           len(glob.glob("/usr/share/doc/*/copyright")), len(big) / 1e6))
    t_pelu = timed([query, "spell"], big, env=env)
    t_aspell = timed(["aspell", "list"], big)
    n_pelu = len(words_of([query, "spell"], big, env=env))
    n_aspell = len(words_of(["aspell", "list"], big))
    t_start = timed([query, "spell"], b"", runs=10, env=env)
    print("  pelu-query spell   %8.1f ms  %6d flagged  %5.1fx aspell's speed" %
          (t_pelu * 1000, n_pelu, t_aspell / t_pelu))
    print("  aspell list        %8.1f ms  %6d flagged" % (t_aspell * 1000, n_aspell))
    print("  pelu-query spell of an empty text (start-up): %.1f ms" % (t_start * 1000))

    clean = clean_text()
    flagged = words_of([query, "spell"], clean, env=env)
    aspell_flagged = words_of(["aspell", "list"], clean)
    print("\nFalse flags on clean English (the licence texts of /usr/share/common-licenses,"
          " %d words):" % len(clean.split()))
    print("  pelu-query spell %5d (%d distinct)   aspell list %5d (%d distinct)" %
          (len(flagged), len(set(flagged)), len(aspell_flagged), len(set(aspell_flagged))))

    # Misspellings made from the dictionary's words (as scripts/suggest_bench.sh).
    forms_out = subprocess.run([os.path.join(build, "tools", "pelu-suggest-forms"),
                                os.path.join(data_dir, "PELU.dat")], capture_output=True,
                               text=True).stdout
    forms = [tuple(l.split("\t")[:3]) for l in forms_out.splitlines()]
    aspell_words = sb.known_to_aspell(sorted({f for f, _, _ in forms if sb.WORD.match(f)}))
    cases = sb.generate(forms, count, aspell_words)
    typos = [c[1] for c in cases]
    vocabulary = {f for f, _, _ in forms}
    spelt = sb.codespell_cases(vocabulary, count)
    spelt_typos = [c[1] for c in spelt]

    # The level of scowl's lists: more words flag fewer right ones and miss
    # more misspellings.
    print("\nScowl level of the accept list (PELU.spl): false flags on the licence texts"
          " against misspellings taken as words")
    print("  level  list words  false flags  generated missed  codespell missed")
    lexicon = os.path.abspath(os.path.join(data_dir, "PELU.lex"))
    for level in LEVELS:
        d = tempfile.mkdtemp(prefix="spell_level.", dir=home)
        os.symlink(lexicon, os.path.join(d, "PELU.lex"))
        subprocess.run([os.path.join(build, "tools", "pelu-spell-list"), "--lexicon",
                        os.path.join(d, "PELU.lex"), "--level", str(level), "-o",
                        os.path.join(d, "PELU.spl")], check=True, stderr=subprocess.DEVNULL)
        cmd = [query, "spell", "--lexicon", os.path.join(d, "PELU.lex")]
        ff = len(words_of(cmd, clean, env=env))
        missed = len(typos) - len(words_of(cmd, "\n".join(typos).encode() + b"\n", env=env))
        missed_cs = len(spelt_typos) - len(
            words_of(cmd, "\n".join(spelt_typos).encode() + b"\n", env=env))
        with open(os.path.join(d, "PELU.spl"), "rb") as f:
            size = int.from_bytes(f.read(12)[8:12], "little")
        print("  %5d  %10d  %11d  %9d (%4.1f%%)  %9d (%4.1f%%)" %
              (level, size, ff, missed, 100.0 * missed / len(typos), missed_cs,
               100.0 * missed_cs / len(spelt_typos)))
    a_missed = len(typos) - len(words_of(["aspell", "list"], "\n".join(typos).encode() + b"\n"))
    a_missed_cs = len(spelt_typos) - len(
        words_of(["aspell", "list"], "\n".join(spelt_typos).encode() + b"\n"))
    print("  aspell %10s  %11d  %9d (%4.1f%%)  %9d (%4.1f%%)" %
          ("", len(aspell_flagged), a_missed, 100.0 * a_missed / len(typos), a_missed_cs,
           100.0 * a_missed_cs / len(spelt_typos)))

    print("\nSuggestions over the ispell pipe (pelu-query -a against aspell -a); a misspelling"
          " taken as a word\ncounts as no candidate.")
    print("Generated misspellings of the dictionary's words (%d):" % len(cases))
    sb.report(cases, {"pelu-query -a": sb.scored(pipe_lists([query, "-a"], typos, env), cases),
                      "aspell -a": sb.scored(pipe_lists(["aspell", "-a"], typos), cases)},
              sb.KINDS)
    print("\ncodespell's misspellings (one correction, a word of the dictionary; %d):" %
          len(spelt))
    sb.report(spelt,
              {"pelu-query -a": sb.scored(pipe_lists([query, "-a"], spelt_typos, env), spelt),
               "aspell -a": sb.scored(pipe_lists(["aspell", "-a"], spelt_typos), spelt)},
              sb.CODESPELL_KINDS)
    t_pipe = timed([query, "-a"], "".join("^" + t + "\n" for t in typos).encode(), env=env)
    t_apipe = timed(["aspell", "-a"], "".join("^" + t + "\n" for t in typos).encode())
    print("\n  pipe over the %d generated misspellings: pelu-query -a %.0f ms, aspell -a %.0f ms" %
          (len(typos), t_pipe * 1000, t_apipe * 1000))
    shutil.rmtree(home)


if __name__ == "__main__":
    main()
