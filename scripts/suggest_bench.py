#!/usr/bin/env python3
"""Misspellings made from the dictionary's own words, and how often the
suggestions, the window's look-up and aspell put the intended word first and
among the first five; then batch and single-word speed.

Called by scripts/suggest_bench.sh, which builds what it needs:
    suggest_bench.py BUILD_DIR [COUNT]
"""
import json
import os
import random
import re
import statistics
import subprocess
import sys
import tempfile
import time

import real_misspellings

KINDS = ["dropped", "doubled", "swapped", "substituted", "sound-alike", "inflection",
         "two slips", "three slips", "two sounds"]
CODESPELL_KINDS = ["1 slip", "2 slips", "3 slips+"]
CODESPELL = "/usr/lib/python3/dist-packages/codespell_lib/data/dictionary.txt"
WORD = re.compile(r"^[a-z]{4,14}$")
WORD_ANY = re.compile(r"^[a-z]{2,}$")
VOWELS = "aeiou"
ROWS = ["qwertyuiop", "asdfghjkl", "zxcvbnm"]

# Respellings by sound, tried in a shuffled order until one applies.
SOUND_RULES = [
    ("ph", "f"), ("f", "ph"), ("ck", "k"), ("c", "k"), ("k", "c"), ("ie", "ei"), ("ei", "ie"),
    ("tion", "sion"), ("sion", "tion"), ("ance", "ence"), ("ence", "ance"), ("ant", "ent"),
    ("ent", "ant"), ("able", "ible"), ("ible", "able"), ("er", "or"), ("or", "er"), ("ee", "ea"),
    ("ea", "ee"), ("ou", "ow"), ("ow", "ou"), ("wh", "w"), ("kn", "n"), ("wr", "r"), ("x", "ks"),
    ("qu", "kw"), ("ce", "se"), ("ci", "si"), ("s", "z"), ("y", "i"), ("ai", "ay"), ("al", "el"),
    ("el", "al"), ("cc", "c"), ("ss", "s"), ("ll", "l"), ("mm", "m"), ("rr", "r"), ("tt", "t"),
    ("pp", "p"), ("nn", "n"), ("ght", "te"), ("ough", "uff"), ("ei", "ee"), ("our", "or"),
    ("ise", "ize"), ("ize", "ise"), ("ery", "ary"), ("ary", "ery"), ("ous", "us"),
]


def neighbours(c):
    for r, row in enumerate(ROWS):
        k = row.find(c)
        if k < 0:
            continue
        out = [row[k - 1]] if k > 0 else []
        if k + 1 < len(row):
            out.append(row[k + 1])
        for other in (r - 1, r + 1):
            if 0 <= other < len(ROWS):
                out += [ROWS[other][j] for j in (k - 1, k) if 0 <= j < len(ROWS[other])]
        return out
    return []


def dropped(w, rng):
    k = rng.randrange(1, len(w))
    return w[:k] + w[k + 1:]


def doubled(w, rng):
    k = rng.randrange(1, len(w))
    return w[:k] + w[k] + w[k:]


# Two neighbours swapped, as the generator of realistic errors swaps them.
swapped = real_misspellings.swap


def substituted(w, rng):
    k = rng.randrange(1, len(w))
    near = neighbours(w[k])
    if w[k] in VOWELS and rng.random() < 0.5:
        choices = [v for v in VOWELS if v != w[k]]
    elif near and rng.random() < 0.7:
        choices = near
    else:
        choices = [c for c in "abcdefghijklmnopqrstuvwxyz" if c != w[k]]
    return w[:k] + rng.choice(choices) + w[k + 1:]


def sound_alike(w, rng):
    rules = SOUND_RULES[:]
    rng.shuffle(rules)
    for old, new in rules:
        places = [m.start() for m in re.finditer(re.escape(old), w)]
        if places:
            k = rng.choice(places)
            return w[:k] + new + w[k + len(old):]
    return None


def inflection(w, head, rng):
    """A wrongly made inflection: doubling dropped or added, a silent e kept,
    y not turned into i, es for s."""
    m = re.match(r"^(.*)([bcdfgklmnprstvz])\2(ing|ed|er|est)$", w)
    if m and head != w:
        return m.group(1) + m.group(2) + m.group(3)
    for ending in ("ing", "ed", "er"):
        if w.endswith(ending) and head.endswith("e") and w == head[:-1] + ending:
            return head + ending
    if w.endswith("ies") and head.endswith("y"):
        return head + "s"
    if w.endswith("ied") and head.endswith("y"):
        return head + "ed"
    if w.endswith("es") and w == head + "es":
        return head + "s"
    if w.endswith("ing") and w == head + "ing" and re.search(r"[aeiou][bdgmnprt]$", head):
        return head + head[-1] + "ing"
    return None


def inserted(w, rng):
    k = rng.randrange(1, len(w) + 1)
    near = neighbours(w[k - 1])
    c = rng.choice(near) if near and rng.random() < 0.7 else rng.choice(
        "abcdefghijklmnopqrstuvwxyz")
    return w[:k] + c + w[k:]


SLIPS = [dropped, doubled, swapped, substituted, inserted]


def slips(n):
    """n slips of any kind in a row, or two respellings by sound."""
    def make(w, rng):
        for _ in range(n):
            w = rng.choice(SLIPS)(w, rng) if n < 9 else sound_alike(w, rng)
            if not w:
                return None
        return w
    return make


def distance(a, b):
    """Slips between two words: letters left out, put in, changed, or two
    neighbours swapped (restricted Damerau-Levenshtein distance)."""
    prev2, prev = None, list(range(len(b) + 1))
    for i in range(1, len(a) + 1):
        cur = [i] + [0] * len(b)
        for j in range(1, len(b) + 1):
            cur[j] = min(prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + (a[i - 1] != b[j - 1]))
            if i > 1 and j > 1 and a[i - 1] == b[j - 2] and a[i - 2] == b[j - 1]:
                cur[j] = min(cur[j], prev2[j - 2] + 1)
        prev2, prev = prev, cur
    return prev[len(b)]


def generate(forms, count, aspell_words):
    """count misspellings, the kinds in turn, of single-word forms that aspell
    knows too; none may be a stored form itself.  The multi-slip kinds keep
    only misspellings that many slips away from their word."""
    rng = random.Random(16)
    stored = {f for f, _, _ in forms}
    pool = [(f, h) for f, h, _ in forms if WORD.match(f) and f in aspell_words]
    rng.shuffle(pool)
    inflected = [(f, h) for f, h in pool if f != h]
    out = []
    seen = set()
    makers = {"dropped": dropped, "doubled": doubled, "swapped": swapped,
              "substituted": substituted, "sound-alike": sound_alike,
              "two slips": slips(2), "three slips": slips(3), "two sounds": slips(9)}
    needed = {"two slips": 2, "three slips": 3}
    streams = {kind: iter(inflected if kind == "inflection" else pool) for kind in KINDS}
    live = list(KINDS)
    k = 0
    while len(out) < count and live:
        kind = live[k % len(live)]
        k += 1
        for word, head in streams[kind]:
            typo = inflection(word, head, rng) if kind == "inflection" else makers[kind](word, rng)
            if kind in needed and typo and distance(typo, word) != needed[kind]:
                continue
            if typo and typo not in stored and typo not in seen:
                seen.add(typo)
                out.append((kind, typo, word, head))
                break
        else:
            live.remove(kind)
    return out


def codespell_cases(vocabulary, limit):
    """codespell's misspellings with one correction, that correction a stored
    single word and the misspelling not; the kind is the number of slips."""
    cases = []
    with open(CODESPELL) as f:
        for line in f:
            typo, _, fix = line.strip().partition("->")
            if "," in fix or not WORD_ANY.match(typo) or not WORD_ANY.match(fix):
                continue
            if fix not in vocabulary or typo in vocabulary:
                continue
            d = distance(typo, fix)
            cases.append(("%d slip%s" % (min(d, 3), "s" if d > 1 else "") +
                          ("+" if d >= 3 else ""), typo, fix, fix))
    random.Random(7).shuffle(cases)
    return sorted(cases[:limit], key=lambda c: c[0])


def known_to_aspell(words):
    res = subprocess.run(["aspell", "list"], input="\n".join(words) + "\n", capture_output=True,
                         text=True, check=True)
    unknown = set(res.stdout.split())
    return {w for w in words if w not in unknown}


def run(cmd, text):
    return subprocess.run(cmd, input=text, capture_output=True, text=True,
                          errors="surrogateescape").stdout


def suggest_lists(query, data, typos):
    out = run([query, "suggest", "--data", data, "--json", "-n", "5"], "\n".join(typos) + "\n")
    return [[c["form"] for c in json.loads(line)["candidates"]] for line in out.splitlines()]


def lookup_lists(query, data, typos):
    """The window's answer, then the headwords that the next four browse steps
    would show."""
    result = []
    for start in range(0, len(typos), 500):
        chunk = typos[start:start + 500]
        out = run([query, "lookup", "--data", data, "--json", "--all", "--"] + chunk, "")
        for line in out.splitlines():
            r = json.loads(line)
            if not r["grade"]:
                result.append(([], []))
                continue
            entries = [e.lower() for e in r["entries"]]
            head = r["headword"].lower()
            at = entries.index(head) if head in entries else 0
            browse = [entries[(at + i) % len(entries)] for i in range(min(5, len(entries)))]
            result.append(([r["current_word"].lower()], browse))
    return result


def aspell_lists(typos):
    out = run(["aspell", "-a"], "".join("^" + t + "\n" for t in typos))
    lists = []
    for line in out.splitlines()[1:]:
        if line.startswith("&"):
            lists.append([s.strip().lower() for s in line.split(":", 1)[1].split(",")])
        elif line.startswith("#"):
            lists.append([])
        elif line.startswith("*"):
            lists.append([])
    return lists


def percent(n, d):
    return "%5.1f%%" % (100.0 * n / d) if d else "    -"


FAR = "3+ edits"


def report(cases, results, kinds):
    """top-1, top-5 and the share of words with no candidate, per kind, for
    all, and for the misspellings three or more edits from their word."""
    names = list(results)
    print("%-12s %6s  " % ("kind", "words") + "  ".join("%-21s" % n for n in names))
    print("%-12s %6s  " % ("", "") + "  ".join("%-21s" % "top-1  top-5   none" for _ in names))
    for kind in kinds + ["all", FAR]:
        if kind == FAR:
            rows = [i for i, c in enumerate(cases) if distance(c[1], c[2]) >= 3]
        else:
            rows = [i for i, c in enumerate(cases) if kind in ("all", c[0])]
        cells = []
        for n in names:
            top1 = sum(1 for i in rows if results[n][i][0])
            top5 = sum(1 for i in rows if results[n][i][1])
            none = sum(1 for i in rows if results[n][i][2])
            cells.append("%s %s %s" % (percent(top1, len(rows)), percent(top5, len(rows)),
                                       percent(none, len(rows))))
        print("%-12s %6d  " % (kind, len(rows)) + "  ".join("%-21s" % c for c in cells))


def scored(lists, cases):
    return [(l[:1] == [c[2]], c[2] in l[:5], not l) for l, c in zip(lists, cases)]


def large_vocabulary(build, forms):
    """Every WordNet lemma of one word, every word of the large American
    English list (its possessives left out), and the data file's forms, in
    lower case: the size of vocabulary that the full lexicon brings."""
    words = {f for f, _, _ in forms}
    for part in ("noun", "verb", "adj", "adv"):
        with open("/usr/share/wordnet/index." + part) as f:
            for line in f:
                if not line.startswith(" "):
                    lemma = line.split(" ", 1)[0]
                    if re.match(r"^[a-z][a-z'-]*$", lemma):
                        words.add(lemma)
    with open("/usr/share/dict/american-english-large", encoding="utf-8",
              errors="replace") as f:
        for line in f:
            w = line.strip().lower()
            if re.match(r"^[a-z][a-z-]*$", w):
                words.add(w)
    path = os.path.join(build, "suggest-bench-words.txt")
    with open(path, "w") as f:
        f.write("\n".join(sorted(words)) + "\n")
    return path, words


def words_lists(build, wordlist, typos):
    out = run([os.path.join(build, "tools", "pelu-suggest-words"), "-n", "5", wordlist],
              "\n".join(typos) + "\n")
    return [[c["form"] for c in json.loads(line)["candidates"]] for line in out.splitlines()]


def timed(cmd, text, runs):
    best = None
    for _ in range(runs):
        t0 = time.perf_counter()
        subprocess.run(cmd, input=text, capture_output=True, text=True)
        elapsed = time.perf_counter() - t0
        best = elapsed if best is None else min(best, elapsed)
    return best


def hyperfine_mean(commands, runs):
    with tempfile.NamedTemporaryFile(suffix=".json", delete=False) as f:
        path = f.name
    subprocess.run(["hyperfine", "-N", "--warmup", "20", "--runs", str(runs), "--export-json", path]
                   + commands, capture_output=True, check=True)
    with open(path) as f:
        data = json.load(f)
    os.remove(path)
    return [(r["mean"], r["stddev"]) for r in data["results"]]


def main():
    build = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 2000
    large = "--large" in sys.argv
    query = os.path.join(build, "tools", "pelu-query")
    data = os.path.join(build, "data", "PELU.dat")
    lines = run([os.path.join(build, "tools", "pelu-suggest-forms"), data], "").splitlines()
    forms = [tuple(l.split("\t")[:3]) for l in lines]
    aspell_words = known_to_aspell(sorted({f for f, _, _ in forms if WORD.match(f)}))
    cases = generate(forms, count, aspell_words)
    typos = [c[1] for c in cases]
    print("%d misspellings of single words of 4 to 14 letters that the dictionary holds"
          " and aspell knows, %d of each kind; none is itself a stored form." %
          (len(cases), len(cases) // len(KINDS)))
    print("Right: the intended form is the first (top-1) or among the first five (top-5)"
          " candidates; for the look-up,\nthe form shown, and for top-5 the headword shown or"
          " one of the next four that Right would show.  none: no candidate at all.\n")

    sug = suggest_lists(query, data, typos)
    look = lookup_lists(query, data, typos)
    asp = aspell_lists(typos)
    assert len(sug) == len(look) == len(asp) == len(cases), (len(sug), len(look), len(asp))
    results = {"pelu suggest": scored(sug, cases), "window look-up": [], "aspell -a": []}
    for i, (kind, typo, word, head) in enumerate(cases):
        shown, browse = look[i]
        results["window look-up"].append((shown == [word], head in browse, not shown))
    results["aspell -a"] = scored(asp, cases)
    report(cases, results, KINDS)

    vocabulary = {f for f, _, _ in forms}
    pool = [(f, h) for f, h, _ in forms if WORD.match(f) and f in aspell_words]
    real = real_misspellings.generate(pool, count, vocabulary)
    print("\n%d misspellings of the kinds people make (scripts/real_misspellings.py) of the"
          " same words:" % len(real))
    real_typos = [c[1] for c in real]
    report(real, {"pelu suggest": scored(suggest_lists(query, data, real_typos), real),
                  "aspell -a": scored(aspell_lists(real_typos), real)}, real_misspellings.KINDS)

    spelt = codespell_cases(vocabulary, count)
    print("\ncodespell's misspellings (one correction, a stored form; the misspelling not"
          " stored), by slips\nbetween them: %d" % len(spelt))
    typos_cs = [c[1] for c in spelt]
    report(spelt, {"pelu suggest": scored(suggest_lists(query, data, typos_cs), spelt),
                   "aspell -a": scored(aspell_lists(typos_cs), spelt)}, CODESPELL_KINDS)

    if large:
        wordlist, big = large_vocabulary(build, forms)
        size = run([os.path.join(build, "tools", "pelu-suggest-words"), "--size", wordlist], "")
        print("\nA large vocabulary: %d words (WordNet's one-word lemmas, the large American"
              " English list,\nthe data file's forms); its index: %s" % (len(big), size.strip()))
        big_forms = [(w, w, "0") for w in sorted(big)]
        big_aspell = known_to_aspell(sorted(w for w in big if WORD.match(w)))
        big_cases = generate(big_forms, count, big_aspell)
        big_typos = [c[1] for c in big_cases]
        report(big_cases, {"pelu suggest": scored(words_lists(build, wordlist, big_typos),
                                                  big_cases),
                           "aspell -a": scored(aspell_lists(big_typos), big_cases)}, KINDS)
        big_spelt = codespell_cases(big, count)
        print("\ncodespell's misspellings over the large vocabulary: %d" % len(big_spelt))
        t = [c[1] for c in big_spelt]
        report(big_spelt, {"pelu suggest": scored(words_lists(build, wordlist, t), big_spelt),
                           "aspell -a": scored(aspell_lists(t), big_spelt)}, CODESPELL_KINDS)
        # The word-list tool builds its index first: its time without words is
        # taken off.
        words_tool = [os.path.join(build, "tools", "pelu-suggest-words"), wordlist]
        t_build = timed(words_tool, "", 3)
        t_words = timed(words_tool, "\n".join(big_typos) + "\n", 3) - t_build
        t_asp = timed(["aspell", "-a"], "".join("^" + w + "\n" for w in big_typos), 3)
        print("\nBatch of %d misspelt words over the large vocabulary (best of runs):"
              % len(big_typos))
        print("  suggestions (index build of %.0f ms taken off) %8.1f ms   %5.1fx aspell's speed"
              % (t_build * 1000, t_words * 1000, t_asp / t_words))
        print("  aspell -a                                     %8.1f ms" % (t_asp * 1000))

    batch = "\n".join(typos) + "\n"
    with tempfile.TemporaryDirectory() as bare:
        # The same data file without its saved index: the index is built in
        # the process.
        copy = os.path.join(bare, "PELU.dat")
        with open(data, "rb") as src, open(copy, "wb") as dst:
            dst.write(src.read())
        t_pelu = timed([query, "suggest", "--data", data], batch, 5)
        t_built = timed([query, "suggest", "--data", copy], batch, 5)
        t_aspell = timed(["aspell", "-a"], "".join("^" + t + "\n" for t in typos), 3)
        print("\nBatch of %d misspelt words through one process (best of runs):" % len(typos))
        print("  pelu-query suggest (saved index mapped)  %8.1f ms   %5.1fx aspell's speed" %
              (t_pelu * 1000, t_aspell / t_pelu))
        print("  pelu-query suggest (index built)         %8.1f ms   %5.1fx aspell's speed" %
              (t_built * 1000, t_aspell / t_built))
        print("  aspell -a                                %8.1f ms" % (t_aspell * 1000))
        word = typos[0]
        single = hyperfine_mean([
            "%s suggest --data %s %s" % (query, data, word),
            "%s suggest --data %s %s" % (query, copy, word),
        ], 200)
        print("\nOne word (%s) as a whole process, mean of 200 runs (hyperfine):" % word)
        print("  pelu-query suggest (saved index mapped)  %8.2f ms  +- %.2f" %
              (single[0][0] * 1000, single[0][1] * 1000))
        print("  pelu-query suggest (index built)         %8.2f ms  +- %.2f" %
              (single[1][0] * 1000, single[1][1] * 1000))


if __name__ == "__main__":
    main()
