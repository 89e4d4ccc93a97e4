#!/usr/bin/env bash
# Checks a built lexicon over the whole of WordNet: every lemma of the index
# files is found by pelu-query define with as many senses as its synsets
# there, every exception-list form whose base is a lemma of its part of
# speech finds that lemma, and a second build gives the same bytes.
# usage: check_lexicon.sh PELU-MKDICT PELU-QUERY WORDNET-DIR COMMON-WORDS FREQUENCY-LIST PELU.lex
set -euo pipefail
mkdict=$1 query=$2 wordnet=$3 common=$4 frequency=$5 built=$6
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$mkdict" --lexicon "$tmp/PELU.lex" --wordnet "$wordnet" --add "$common" --frequency "$frequency" \
  --quiet
cmp "$built" "$tmp/PELU.lex"

python3 - "$query" "$wordnet" "$built" <<'PY'
import json, subprocess, sys
query, wordnet, built = sys.argv[1:4]
names = {'noun': 'n', 'verb': 'v', 'adj': 'a', 'adv': 'r'}
senses = {}  # lemma to {pos: synset count}
for pos in names:
    for line in open(f'{wordnet}/index.{pos}', encoding='latin-1'):
        if line.startswith(' '):
            continue
        fields = line.split()
        lemma = fields[0].replace('_', ' ')
        senses.setdefault(lemma, {})[pos] = int(fields[2])
bases = {}  # exception form to the lemmas it must find
for pos in names:
    for line in open(f'{wordnet}/{pos}.exc', encoding='latin-1'):
        fields = [f.replace('_', ' ') for f in line.split()]
        for base in fields[1:]:
            if pos in senses.get(base, {}):
                bases.setdefault(fields[0], set()).add(base)

words = sorted(senses) + sorted(bases)
run = subprocess.run([query, 'define', '--json', '--data', built],
                     input='\n'.join(words) + '\n', capture_output=True, text=True,
                     encoding='latin-1')
lines = run.stdout.splitlines()
if len(lines) != len(words):
    sys.exit(f'check_lexicon: {len(words)} words asked, {len(lines)} answers: {run.stderr}')
bad = 0
for word, line in zip(words[:len(senses)], lines):
    answer = json.loads(line)
    heads = [e['headword'] for e in answer['entries']]
    if not heads or heads[0] != word:
        bad += 1
        print(f'check_lexicon: {word}: found {heads}', file=sys.stderr)
        continue
    counts = {}
    for s in answer['entries'][0]['senses']:
        counts[s['pos']] = counts.get(s['pos'], 0) + 1
    if counts != senses[word]:
        bad += 1
        print(f'check_lexicon: {word}: senses {counts}, WordNet {senses[word]}', file=sys.stderr)
for word, line in zip(words[len(senses):], lines[len(senses):]):
    heads = {e['headword'] for e in json.loads(line)['entries']}
    if not bases[word] <= heads:
        bad += 1
        print(f'check_lexicon: {word}: found {sorted(heads)}, not {sorted(bases[word])}',
              file=sys.stderr)
if bad:
    sys.exit(f'check_lexicon: {bad} words wrong')
print(f'check_lexicon: {len(senses)} lemmas with all their senses, '
      f'{len(bases)} exception forms found as their lemmas')
PY
echo "check_lexicon: $built is complete and reproducible"
