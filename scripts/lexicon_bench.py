#!/usr/bin/env python3
"""The lexicon's figures in one run: its build time, the sizes of the data
files and the lexicon's counts; suggestions over its whole vocabulary
(pelu-query suggest) against aspell on misspellings made from
its familiar words (random slips, and errors of the kinds people make);
and the speed of one word as a whole process (define
against wn -over, suggest) and of a batch against aspell -a.

Called by scripts/lexicon_bench.sh, which builds what it needs:
    lexicon_bench.py BUILD_DIR [COUNT]
    lexicon_bench.py --define BUILD_DIR [OTHER-PELU-QUERY]
The second form gives only define of one word against wn -over, over
several words, in one hyperfine run (with another build's pelu-query
beside, for a before and after).
"""
import os
import sqlite3
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import real_misspellings as rm  # noqa: E402
import suggest_bench as sb  # noqa: E402


def vocabulary(lexicon):
    """(form, lemma, rank) for the ranked single words of the lexicon."""
    db = sqlite3.connect("file:%s?mode=ro" % lexicon, uri=True)
    rows = [(w, w, r) for w, r in db.execute("SELECT word, rank FROM lemma WHERE rank <= 40000")]
    rows += db.execute("SELECT form, lemma, rank FROM form WHERE rank <= 40000").fetchall()
    everything = {w for (w,) in db.execute("SELECT word FROM lemma UNION SELECT form FROM form")}
    counts = {t: db.execute("SELECT count(*) FROM %s" % t).fetchone()[0]
              for t in ("lemma", "synset", "sense", "link", "form")}
    counts["spellings"] = len(everything)
    return rows, everything, counts


# Options that an older build needs to reach the whole vocabulary
# (LEXICON_BENCH_SUGGEST="--all-words"), for a figure to compare with.
EXTRA = os.environ.get("LEXICON_BENCH_SUGGEST", "").split()


def all_words_lists(query, typos):
    out = sb.run([query, "suggest"] + EXTRA + ["--json", "-n", "5"], "\n".join(typos) + "\n")
    return [[c["form"] for c in sb.json.loads(line)["candidates"]] for line in out.splitlines()]


CODESPELL = "/usr/lib/python3/dist-packages/codespell_lib/data/dictionary.txt"


def codespell(query, everything, count):
    """codespell's misspellings whose one correction is a lexicon word (the
    error model was learnt from this list: a check of the whole, not a
    held-out measure)."""
    if not os.path.exists(CODESPELL):
        print("\n(codespell's list not installed: no codespell figures)")
        return
    pairs = []
    for line in open(CODESPELL, encoding="utf-8", errors="replace"):
        typo, _, fixes = line.strip().partition("->")
        fixes = [f.strip() for f in fixes.split(",") if f.strip()]
        if (len(fixes) == 1 and sb.WORD.match(typo) and sb.WORD.match(fixes[0])
                and fixes[0] in everything and typo not in everything):
            pairs.append((typo, fixes[0]))
    step = max(1, len(pairs) // count)
    pairs = pairs[::step][:count]
    cases = [("codespell", t, w, w) for t, w in pairs]
    typos = [t for t, _ in pairs]
    print("\n%d of codespell's misspellings with one correction, a lexicon word:" % len(pairs))
    sb.report(cases, {"pelu suggest": sb.scored(all_words_lists(query, typos), cases),
                      "aspell -a": sb.scored(sb.aspell_lists(typos), cases)}, [])


def report_offered(query, cases):
    """The report of cases, by whether the suggestions can offer the meant
    word at all (it suggests itself)."""
    itself = all_words_lists(query, [c[2] for c in cases])
    kinds = ["offered", "not offered"]
    cases = [(kinds[0] if own[:1] == [c[2]] else kinds[1],) + c[1:]
             for c, own in zip(cases, itself)]
    typos = [c[1] for c in cases]
    sb.report(cases, {"pelu suggest": sb.scored(all_words_lists(query, typos), cases),
                      "aspell -a": sb.scored(sb.aspell_lists(typos), cases)}, kinds)


# Words of few and of many senses, inflected forms, and a misspelling.
DEFINE_WORDS = ["dog", "went", "saw", "better", "run", "set", "good", "hippopotamus",
                "hippopotamous"]


def hyperfine_means(commands):
    """Mean seconds of each command, all in one hyperfine run."""
    # wn exits with the number of senses it found: hyperfine must not stop.
    with tempfile.NamedTemporaryFile(suffix=".json", delete=False) as f:
        path = f.name
    subprocess.run(["hyperfine", "-N", "-i", "--warmup", "20", "--runs", "300", "--export-json",
                    path] + commands, capture_output=True, check=True)
    means = [r["mean"] for r in sb.json.load(open(path))["results"]]
    os.remove(path)
    return means


def define_speed(build, other):
    """define WORD as a whole process against wn WORD -over, per word."""
    queries = [build + "/tools/pelu-query"] + ([other] if other else [])
    commands = ["/bin/true", queries[0] + " --version"]
    for word in DEFINE_WORDS:
        commands += [q + " define " + word for q in queries] + ["wn %s -over" % word]
    means = hyperfine_means(commands)
    print("One word as a whole process (hyperfine, one run; /bin/true %.3f ms,"
          " pelu-query --version %.3f ms):" % (means[0] * 1000, means[1] * 1000))
    print("  %-16s %10s %10s %7s" % ("word", "define", "wn -over", "ratio") +
          ("  %10s %7s" % ("other", "ratio") if other else ""))
    step = len(queries) + 1
    for i, word in enumerate(DEFINE_WORDS):
        row = means[2 + i * step:2 + (i + 1) * step]
        wn = row[-1]
        line = "  %-16s %7.3f ms %7.3f ms %7.2f" % (word, row[0] * 1000, wn * 1000, row[0] / wn)
        if other:
            line += "  %7.3f ms %7.2f" % (row[1] * 1000, row[1] / wn)
        print(line)


def main():
    if sys.argv[1] == "--define":
        define_speed(sys.argv[2], sys.argv[3] if len(sys.argv) > 3 else None)
        return
    build = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 2000
    query, mkdict = build + "/tools/pelu-query", build + "/tools/pelu-mkdict"
    data = build + "/data"
    lexicon = data + "/PELU.lex"
    source = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

    with tempfile.TemporaryDirectory() as tmp:
        t0 = time.perf_counter()
        subprocess.run([mkdict, "--lexicon", tmp + "/PELU.lex", "--add",
                        source + "/data/common_words.txt", "--frequency",
                        source + "/data/word_frequency.txt",
                        "--quiet"], check=True)
        built = time.perf_counter() - t0
    print("Build: pelu-mkdict --lexicon in %.1f s" % built)
    total = 0
    # Everything the build installs beside the programs, licences included.
    licences = {"WORDNET-LICENSE": source + "/doc/WORDNET-LICENSE",
                "SCOWL-COPYRIGHT": "/usr/share/doc/scowl/copyright"}
    for name in ("PELU.dat", "PELU.sug", "PELU.lex", "PELU.spl") + tuple(licences):
        path = licences.get(name, data + "/" + name)
        if os.path.exists(path):
            total += os.path.getsize(path)
            print("  %-16s %10d bytes" % (name, os.path.getsize(path)))
    print("  installed data   %10d bytes (%.1f MiB)" % (total, total / 1048576))

    forms, everything, counts = vocabulary(lexicon)
    print("Counts: " + ", ".join("%d %s" % (n, t) for t, n in counts.items()))

    aspell_words = sb.known_to_aspell(sorted({f for f, _, _ in forms if sb.WORD.match(f)}))
    sb_forms = [(f, h, r) for f, h, r in forms]
    cases = sb.generate(sb_forms, count, aspell_words)
    cases = [c for c in cases if c[1] not in everything]
    typos = [c[1] for c in cases]
    print("\n%d misspellings of familiar lexicon words that aspell knows, none a word of"
          " the lexicon:" % len(cases))
    pelu = all_words_lists(query, typos)
    asp = sb.aspell_lists(typos)
    results = {"pelu suggest": sb.scored(pelu, cases), "aspell -a": sb.scored(asp, cases)}
    sb.report(cases, results, sb.KINDS)

    pool = [(f, h) for f, h, _ in forms if sb.WORD.match(f) and f in aspell_words]
    real = rm.generate(pool, count, everything)
    print("\n%d misspellings of the kinds people make (scripts/real_misspellings.py) of the"
          " same words:" % len(real))
    real_typos = [c[1] for c in real]
    sb.report(real, {"pelu suggest": sb.scored(all_words_lists(query, real_typos), real),
                     "aspell -a": sb.scored(sb.aspell_lists(real_typos), real)}, rm.KINDS)

    # The lexicon's phrases of two common words.
    common = {f for f, h, r in forms if f == h and r is not None and r <= 3000}
    db = sqlite3.connect("file:%s?mode=ro" % lexicon, uri=True)
    phrases = [w for (w,) in db.execute("SELECT word FROM lemma WHERE word LIKE '% %'")
               if w.count(" ") == 1 and all(p in common for p in w.split(" "))]
    joined = rm.run_together(phrases, count // 4, everything)
    print("\n%d of the lexicon's phrases of two common words run together (noend, goaway),"
          " by whether the\nsuggestions' vocabulary holds the phrase:" % len(joined))
    report_offered(query, joined)
    marks = rm.apostrophe_left_out(everything, everything)
    print("\nThe lexicon's %d words with an apostrophe written without it (dont, theyre), by"
          " whether the\nsuggestions' vocabulary holds the word:" % len(marks))
    report_offered(query, marks)

    codespell(query, everything, count)

    batch = "\n".join(typos) + "\n"
    t_pelu = sb.timed([query, "suggest"] + EXTRA + ["-n", "10"], batch, 3)
    t_define = sb.timed([query, "define"], batch, 3)
    t_aspell = sb.timed(["aspell", "-a"], "".join("^" + t + "\n" for t in typos), 3)
    print("\nBatch of %d words through one process:" % len(typos))
    print("  pelu-query suggest               %8.1f ms   %5.1fx aspell's speed" %
          (t_pelu * 1000, t_aspell / t_pelu))
    print("  pelu-query define (suggesting)   %8.1f ms   %5.1fx aspell's speed" %
          (t_define * 1000, t_aspell / t_define))
    print("  aspell -a                        %8.1f ms" % (t_aspell * 1000))

    commands = [query + " define dog", "wn dog -over", query + " define went",
                "wn went -over", query + " define hippopotamous",
                " ".join([query, "suggest"] + EXTRA + ["hippopotamous"]),
                " ".join([query, "suggest"] + EXTRA + ["recieve"]), "/bin/true"]
    means = hyperfine_means(commands)
    print("\nOne word as a whole process (hyperfine, one run):")
    for command, mean in zip(commands, means):
        print("  %-58s %6.3f ms" % (command.replace(build + "/tools/", ""), mean * 1000))
    print("  define dog / wn dog -over: %.2f; define went / wn went -over: %.2f" %
          (means[0] / means[1], means[2] / means[3]))


if __name__ == "__main__":
    main()
