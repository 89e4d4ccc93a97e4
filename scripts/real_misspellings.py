"""Misspellings of the kinds that people make, from general knowledge of
English spelling rather than from any list of misspellings: words spelt by
ear (ph for f, c for k or s, shun for tion, ie for ei), vowels of unstressed
syllables confused, doubled letters made single and single ones doubled,
silent letters left out, endings confused (-ance/-ence, -able/-ible,
-ant/-ent, -ary/-ery), a syllable of a long word left out, neighbours
swapped, and two or three of these in one word; two words run together, and
the apostrophe left out.
A module of the benchmarks (lexicon_bench.py, suggest_bench.py):
    generate(pool, count, stored, seed) -> [(kind, typo, word, head)]
    run_together(phrases, count, stored, seed) -> [(kind, typo, phrase, phrase)]
    apostrophe_left_out(words, stored) -> [(kind, typo, word, word)]
"""
import random
import re

VOWELS = "aeiou"

# Respellings by ear: (pattern, replacements).  A pattern is a regular
# expression over the word; each replacement is tried where it matches.
SOUNDS = [
    (r"ph", ["f"]), (r"(?<=[aeiou])f(?=[aeiou])", ["ph"]),
    (r"c(?=[eiy])", ["s"]), (r"s(?=[eiy])", ["c"]), (r"c(?=[aou])", ["k"]),
    (r"ck", ["k", "c"]), (r"k(?=[aou])", ["c"]), (r"qu", ["kw"]), (r"x", ["ks"]),
    (r"(?<=.)tion", ["sion", "shun", "cion"]), (r"(?<=.)sion", ["tion"]),
    (r"(?<=.)cian", ["tion", "sian"]), (r"(?<=.)cious", ["tious", "shus"]),
    (r"(?<=.)tious", ["cious"]), (r"(?<=.)ture", ["cher", "tcher"]),
    (r"ie", ["ei"]), (r"ei", ["ie"]), (r"ea", ["ee", "e"]), (r"ee", ["ea"]),
    (r"oo", ["u"]), (r"ou", ["ow", "u"]), (r"au", ["aw", "o"]), (r"aw", ["au"]),
    (r"ai", ["ay", "a"]), (r"ay", ["ai", "ey"]), (r"(?<=.)y(?=[^aeiou])", ["i"]),
    (r"(?<=[^aeiou])i(?=[^aeiou])", ["y"]), (r"(?<=.)ge", ["j"]), (r"dge", ["ge", "j"]),
    (r"gh(?=t)", [""]), (r"ough", ["uff", "o", "ow"]), (r"(?<=.)ph", ["ff"]),
    (r"(?<=.)s(?=[aeiou])", ["z"]), (r"(?<=.)z", ["s"]), (r"(?<=.)ew", ["ue", "oo"]),
    (r"eu", ["u"]), (r"(?<=.)our", ["or"]), (r"(?<=.)or$", ["er"]), (r"(?<=.)er$", ["or", "ar"]),
    (r"(?<=.)ar$", ["er"]), (r"(?<=.)ise$", ["ize"]), (r"(?<=.)ize$", ["ise"]),
    (r"(?<=[^aeiou])le$", ["el", "al"]), (r"(?<=.)el$", ["le"]), (r"(?<=.)al$", ["le", "el"]),
    (r"(?<=.)ous$", ["us", "ious"]), (r"(?<=.)ious$", ["ous"]), (r"(?<=.)cede", ["ceed", "sede"]),
    (r"(?<=.)ceed", ["cede"]), (r"(?<=.)sc(?=[eiy])", ["s"]), (r"(?<=.)s(?=[eiy])", ["ss"]),
    (r"(?<=.)ic$", ["ick"]), (r"(?<=.)que$", ["k"]), (r"(?<=.)ight", ["ite"]),
]

# Endings that sound alike.
ENDINGS = [
    ("ance", "ence"), ("ence", "ance"), ("ant", "ent"), ("ent", "ant"), ("ancy", "ency"),
    ("ency", "ancy"), ("able", "ible"), ("ible", "able"), ("ary", "ery"), ("ery", "ary"),
    ("ory", "ary"), ("ise", "ize"), ("ize", "ise"), ("ify", "efy"), ("ism", "isim"),
    ("ment", "mant"), ("ful", "full"), ("ly", "ley"), ("ally", "aly"), ("ically", "icly"),
    ("ous", "ose"), ("ite", "ate"), ("ate", "ite"), ("ive", "iv"), ("er", "ar"), ("or", "ar"),
    ("ence", "ense"), ("ense", "ence"), ("ise", "ice"), ("al", "ul"),
]

# Letters that are written but not heard, in the places where they are
# silent: the letter to leave out is the group "x".
SILENT = [
    r"(?<=[aeiou]m)(b)$", r"(?<=m)(b)(?=[aeiou]?[rs]?$)", r"^(k)(?=n)", r"^(w)(?=r)",
    r"(?<=[aeiou])(g)(?=n)", r"(?<=m)(n)$", r"^(p)(?=s)", r"(?<=s)(c)(?=[eiy])",
    r"(?<=w)(h)", r"(?<=r)(h)", r"(?<=g)(h)(?=[aeiou])", r"(?<=[aeiou])(g)(?=h)",
    r"(?<=.)(d)(?=g[eiy])", r"(?<=g)(u)(?=[aeiou])", r"(?<=s)(t)(?=le$|en$)",
    r"(?<=[^aeiou])(e)(?=ment$|ly$|ful$)", r"(?<=[bcdfgklmnprstvz])(e)(?=[bcdfgklmnprstvz])",
    r"(?<=[aeiou])(u)(?=[aeiou])", r"(?<=[^aeiou])(h)(?=[aeiou])",
    r"(?<=[aeiou][^aeiou])(e)(?=r[aeiou])", r"(?<=[^aeiou])(o)(?=r[aeiou])",
]

def places(word, pattern):
    return [(m.start(), m.end()) for m in re.finditer(pattern, word)]


def by_sound(w, rng):
    rules = SOUNDS[:]
    rng.shuffle(rules)
    for pattern, news in rules:
        found = places(w, pattern)
        if found:
            a, b = rng.choice(found)
            return w[:a] + rng.choice(news) + w[b:]
    return None


def vowel(w, rng):
    """A vowel of a syllable that is not the first, as an unstressed one is
    heard (a schwa): written as another vowel (seperate, definate,
    independant)."""
    spots = [k for k in range(2, len(w) - 1) if w[k] in VOWELS and w[k - 1] not in VOWELS
             and w[k + 1] not in VOWELS]
    if not spots:
        return None
    k = rng.choice(spots)
    likely = {"a": "eio", "e": "aio", "i": "eay", "o": "aeu", "u": "oae"}[w[k]]
    return w[:k] + rng.choice(likely) + w[k + 1:]


def doubling(w, rng):
    """A doubled consonant made single (acommodate), or a single one doubled
    (untill, begining as beginning is the other way)."""
    doubles = [k for k in range(1, len(w) - 1) if w[k] == w[k + 1] and w[k] not in VOWELS]
    singles = [k for k in range(1, len(w)) if w[k] not in VOWELS + "yhwxjq"
               and w[k - 1] != w[k] and (k + 1 >= len(w) or w[k + 1] != w[k])]
    if doubles and (not singles or rng.random() < 0.6):
        k = rng.choice(doubles)
        return w[:k] + w[k + 1:]
    if singles:
        k = rng.choice(singles)
        return w[:k] + w[k] + w[k:]
    return None


def silent(w, rng):
    found = []
    for pattern in SILENT:
        found += [(m.start(1), m.end(1)) for m in re.finditer(pattern, w)]
    if not found:
        return None
    a, b = rng.choice(found)
    return w[:a] + w[b:]


def ending(w, rng):
    found = [(old, new) for old, new in ENDINGS if w.endswith(old) and len(w) > len(old) + 2]
    if not found:
        return None
    old, new = rng.choice(found)
    return w[:-len(old)] + new


def syllable(w, rng):
    """A syllable of a long word left out, as the hand skips what the ear
    hears twice or hardly at all (probly, goverment, indepently)."""
    spots = [(k, n) for n in (2, 3) if len(w) - n >= 7 for k in range(2, len(w) - n - 1)
             if w[k] not in VOWELS and any(c in VOWELS for c in w[k + 1:k + n])]
    if not spots:
        return None
    k, n = rng.choice(spots)
    return w[:k] + w[k + n:]


def swap(w, rng):
    spots = [k for k in range(1, len(w) - 1) if w[k] != w[k + 1]]
    if not spots:
        return None
    k = rng.choice(spots)
    return w[:k] + w[k + 1] + w[k] + w[k + 2:]


ONE = {"by sound": by_sound, "vowel": vowel, "doubling": doubling, "silent": silent,
       "ending": ending, "syllable": syllable, "swap": swap}
# The errors of which two or three come together: those of spelling, weighed
# as people make them (sounds and vowels most), now and then a swap.
MIXED = [by_sound, by_sound, by_sound, vowel, vowel, vowel, doubling, doubling, silent, ending,
         swap]
KINDS = list(ONE) + ["two errors", "three errors"]


def several(n):
    def make(w, rng):
        out = w
        done = 0
        for _ in range(4 * n):
            changed = rng.choice(MIXED)(out, rng)
            if changed and changed != out:
                out = changed
                done += 1
                if done == n:
                    return out
        return None
    return make


MAKERS = dict(ONE, **{"two errors": several(2), "three errors": several(3)})


def generate(pool, count, stored, seed=24):
    """count misspellings, the kinds in turn, of the (word, head) pairs of
    pool, none of them a stored word: [(kind, typo, word, head)]."""
    rng = random.Random(seed)
    # People misspell long words more than short ones.
    pool = [p for p in pool if len(p[0]) >= 5]
    rng.shuffle(pool)
    streams = {kind: iter(pool) for kind in KINDS}
    live = list(KINDS)
    out, seen = [], set()
    k = 0
    while len(out) < count and live:
        kind = live[k % len(live)]
        k += 1
        for word, head in streams[kind]:
            typo = MAKERS[kind](word, rng)
            if typo and len(typo) > 2 and typo != word and typo not in stored and typo not in seen:
                seen.add(typo)
                out.append((kind, typo, word, head))
                break
        else:
            live.remove(kind)
    return out


def run_together(phrases, count, stored, seed=24):
    """count phrases of two words written as one (alot, infact), none of them
    a stored word: [(kind, typo, phrase, phrase)]."""
    rng = random.Random(seed)
    phrases = sorted(phrases)
    rng.shuffle(phrases)
    out = []
    for phrase in phrases:
        typo = phrase.replace(" ", "")
        if typo not in stored:
            out.append(("run together", typo, phrase, phrase))
            if len(out) == count:
                break
    return out


def apostrophe_left_out(words, stored):
    """Each word of one apostrophe written without it (dont, theyre), where
    that is not a stored word itself: [(kind, typo, word, word)]."""
    return [("apostrophe", w.replace("'", ""), w, w) for w in sorted(words)
            if re.match(r"^[a-z]+'[a-z]*$", w) and w.replace("'", "") not in stored]

