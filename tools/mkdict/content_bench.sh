#!/usr/bin/env bash
# Prints how well a built PELU.dat covers what a reader types: the share of
# the commonest 100, 1,000, 5,000 and 20,000 English words found exact, of
# well-known names (places, times, languages and nationalities; people
# apart), and the build report's count of definition pieces.
#
# Frequency order: the graded word lists of Debian's scowl package, level by
# level (10, 20, 35, ...); within a level, the words WordNet does not hold
# nor as a form of a word it holds (its lists are of nouns, verbs,
# adjectives and adverbs only, so these are the function words) first at
# level 10, then by the number of times WordNet's
# sense-tagged corpus tagged the word (cntlist.rev), then alphabetically.
# Also by the word-frequency list's order (npm's popular-english-words, from
# Wikipedia's text): its words in lower case that WordNet holds as a lemma or
# an irregular form, or that scowl lists, which leaves out most of the
# encyclopedia's markup ("nbsp") but not all ("username").
# usage: content_bench.sh [PELU-MKDICT PELU-QUERY PELU.dat [WORDNET-DIR] [COMMON-WORDS]
#                         [FREQUENCY-LIST]]
# (without arguments, the tools and PELU.dat of the checkout's build/)
set -eu
build=$(dirname "$0")/../../build
mkdict=${1:-$build/tools/pelu-mkdict} query=${2:-$build/tools/pelu-query} data=${3:-$build/data/PELU.dat}
for f in "$mkdict" "$query" "$data"; do
  [ -e "$f" ] || { echo "content_bench: $f is missing (build first, or name the files)" >&2; exit 2; }
done
wordnet=${4:-/usr/share/wordnet}
common=${5:-$(dirname "$0")/../../data/common_words.txt}
frequency=${6:-$(dirname "$0")/../../data/word_frequency.txt}
scowl=/usr/share/dict/scowl
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Tagged uses per lemma, and the lemmas WordNet holds.
awk '{ split($1, k, "%"); n[k[1]] += $3 } END { for (w in n) print w "\t" n[w] }' \
  "$wordnet/cntlist.rev" > "$tmp/tags"
cat "$wordnet"/index.noun "$wordnet"/index.verb "$wordnet"/index.adj "$wordnet"/index.adv |
  awk '!/^ / { print $1 }' | sort -u > "$tmp/lemmas"
cat "$wordnet"/*.exc > "$tmp/forms"

for level in 10 20 35 40 50 55 60 70; do
  iconv -f utf-8 -t ascii//TRANSLIT "$scowl/english-words.$level" 2>/dev/null |
    grep -E "^[a-z][a-z'-]{0,19}$" | grep -v "'s$" | awk -v l="$level" '{ print l "\t" $0 }'
done | awk -F'\t' -v tags="$tmp/tags" -v lemmas="$tmp/lemmas" -v forms="$tmp/forms" '
  BEGIN {
    while ((getline line < tags) > 0) { split(line, f, "\t"); t[f[1]] = f[2] }
    while ((getline w < lemmas) > 0) held[w] = 1
    while ((getline line < forms) > 0) { split(line, f, " "); exc[f[1]] = 1 }
  }
  # A form of a word WordNet holds ("goes", "attaches") is not a function word.
  function inflected(w,   n) {
    if (w in exc) return 1
    n = length(w)
    if (w ~ /s$/ && substr(w, 1, n - 1) in held) return 1
    if (w ~ /es$/ && substr(w, 1, n - 2) in held) return 1
    if (w ~ /(ies|ied)$/ && (substr(w, 1, n - 3) "y") in held) return 1
    if (w ~ /ed$/ && (substr(w, 1, n - 2) in held || substr(w, 1, n - 1) in held)) return 1
    if (w ~ /ing$/ && (substr(w, 1, n - 3) in held || (substr(w, 1, n - 3) "e") in held ||
                       substr(w, 1, n - 4) in held)) return 1
    if (w ~ /(er|est)$/ && (substr(w, 1, n - 2) in held || substr(w, 1, n - 3) in held)) return 1
    return 0
  }
  !seen[$2]++ {
    lacking = ($1 == 10 && !($2 in held) && !inflected($2)) ? 0 : 1
    printf "%s\t%d\t%09d\t%s\n", $1, lacking, 999999999 - t[$2], $2
  }' | sort -t$'\t' -k1,1n -k2,2n -k3,3 -k4,4 | cut -f4 > "$tmp/order"

# PELU_BENCH_ORDER=FILE keeps the frequency order for a look.
[ -n "${PELU_BENCH_ORDER:-}" ] && cp "$tmp/order" "$PELU_BENCH_ORDER"

exact_share() {  # file of words, one a line -> "found/total"
  xargs -d '\n' "$query" lookup --json --data "$data" -- < "$1" 2>/dev/null |
    awk -v total="$(wc -l < "$1")" '/"grade":3/ { n++ } END { printf "%d/%d (%.1f%%)", n, total, 100 * n / total }'
}

echo "content_bench: $data"
echo "content_bench: frequency order: scowl levels, function words first at level 10, then WordNet tagged counts"
for n in 100 1000 5000 20000; do
  head -n "$n" "$tmp/order" > "$tmp/top"
  echo "content_bench: commonest $n found exact: $(exact_share "$tmp/top")"
done
head -n 1000 "$tmp/order" > "$tmp/top"
"$query" lookup --json --data "$data" -- $(cat "$tmp/top") 2>/dev/null |
  awk -F'"' '!/"grade":3/ { printf " %s", $4 } END { print "" }' | sed 's/^/content_bench: of the commonest 1000 not exact:/'

# The same by the word-frequency list's order.
if [ -f "$frequency" ]; then
  # The package's words.js (one array of quoted words), or one word a line.
  case $frequency in
    *.js)
      tr -d '\n' < "$frequency" | sed "s/^[^[]*\[//; s/\].*//" | tr ',' '\n' |
        sed "s/^ *['\"]//; s/['\"] *\$//; s/\\\\//g" > "$tmp/listed" ;;
    *) grep -v '^#' "$frequency" > "$tmp/listed" ;;
  esac
  cat "$scowl"/english-words.{10,20,35,40,50,55,60,70} | grep -E "^[a-z]" > "$tmp/scowl"
  awk -v lemmas="$tmp/lemmas" -v forms="$tmp/forms" -v scowl="$tmp/scowl" '
    BEGIN {
      while ((getline w < lemmas) > 0) known[w] = 1
      while ((getline line < forms) > 0) { split(line, f, " "); known[f[1]] = 1 }
      while ((getline w < scowl) > 0) known[w] = 1
    }
    /^[a-z][a-z\047-]*$/ && length($0) <= 20 && ($0 in known) && !seen[$0]++' \
    "$tmp/listed" > "$tmp/frequency_order"
  echo "content_bench: frequency order: popular-english-words, its words that WordNet or scowl hold"
  for n in 100 1000 5000 20000; do
    head -n "$n" "$tmp/frequency_order" > "$tmp/top"
    echo "content_bench: by the frequency list, commonest $n found exact: $(exact_share "$tmp/top")"
  done
  head -n 5000 "$tmp/frequency_order" | xargs -d '\n' "$query" lookup --json --data "$data" -- 2>/dev/null |
    awk -F'"' '!/"grade":3/ { printf " %s", $4 } END { print "" }' |
    sed 's/^/content_bench: by the frequency list, of the commonest 5000 not exact:/'
fi

# Well-known names, typed in lower case as a reader would.
cat > "$tmp/places" <<'NAMES'
africa asia europe antarctica australia
america canada mexico brazil argentina chile peru colombia cuba
england scotland ireland wales britain france germany spain portugal italy greece
netherlands belgium switzerland austria sweden norway denmark finland poland russia
ukraine turkey egypt israel iran iraq india pakistan china japan korea vietnam
thailand indonesia philippines nigeria kenya ethiopia morocco
london paris rome berlin madrid moscow tokyo beijing cairo athens vienna dublin
amsterdam brussels lisbon stockholm oslo warsaw prague budapest jerusalem delhi
chicago boston washington philadelphia detroit houston dallas seattle atlanta
miami denver toronto montreal sydney melbourne venice florence naples geneva
alabama alaska arizona arkansas california colorado connecticut delaware florida georgia
hawaii idaho illinois indiana iowa kansas kentucky louisiana maine maryland
massachusetts michigan minnesota mississippi missouri montana nebraska nevada
ohio oklahoma oregon pennsylvania tennessee texas utah vermont virginia wisconsin wyoming
mercury venus earth mars jupiter saturn uranus neptune pluto
nile amazon mississippi thames danube rhine ganges everest alps andes himalayas
monday tuesday wednesday thursday friday saturday sunday
january february march april may june july august september october november december
christmas easter thanksgiving halloween passover ramadan
english french german spanish italian russian chinese japanese greek latin arabic hebrew
american british irish scottish canadian mexican indian african european asian
NAMES
tr ' ' '\n' < "$tmp/places" | grep . > "$tmp/names"
# The largest cities, countries and famous people, one a line.
cat > "$tmp/world" <<'NAMES'
sydney mumbai istanbul shanghai karachi lagos dhaka bangkok tehran baghdad seoul manila jakarta
lima bogota santiago kinshasa nairobi johannesburg singapore osaka kyoto hanoi riyadh ankara
damascus beirut casablanca algiers khartoum havana caracas quito montevideo auckland brisbane perth
vancouver ottawa quebec edinburgh glasgow manchester liverpool birmingham munich hamburg frankfurt
milan barcelona marseille lyon zurich copenhagen helsinki kiev kabul islamabad calcutta bangalore
afghanistan albania algeria angola armenia bangladesh belarus bolivia bosnia bulgaria cambodia
cameroon chad congo croatia cyprus ecuador estonia ghana guatemala haiti honduras hungary iceland
jamaica jordan kazakhstan kuwait laos latvia lebanon libya lithuania luxembourg madagascar malaysia
mali malta mongolia mozambique myanmar nepal nicaragua panama paraguay qatar romania rwanda senegal
serbia slovakia slovenia somalia sudan syria taiwan tanzania tunisia uganda uruguay venezuela yemen
zambia zimbabwe
mandela kennedy roosevelt elizabeth victoria monet tchaikovsky wagner chopin handel dostoyevsky
twain hemingway austen virgil chaucer milton byron keats goethe voltaire rousseau descartes kant
nietzsche hegel abraham tesla faraday pasteur curie copernicus kepler haydn schubert brahms verdi
puccini cervantes orwell kafka mao castro franklin hamilton nixon reagan
NAMES
tr ' ' '\n' < "$tmp/world" | grep . > "$tmp/world_names"
printf '%s\n' "hong kong" "new york" "los angeles" "san francisco" "rio de janeiro" "sao paulo" \
  "buenos aires" "mexico city" "new zealand" "north korea" "south korea" "saudi arabia" \
  "south africa" "sri lanka" "van gogh" "addis ababa" >> "$tmp/world_names"
cat > "$tmp/people" <<'NAMES'
shakespeare napoleon lincoln jefferson darwin einstein newton galileo columbus
beethoven mozart bach plato aristotle socrates caesar cleopatra moses jesus
muhammad buddha confucius luther gandhi churchill hitler stalin lenin marx freud
dickens tolstoy dante homer picasso michelangelo rembrandt edison
NAMES
tr ' ' '\n' < "$tmp/people" | grep . > "$tmp/persons"
echo "content_bench: well-known places, times, languages and nationalities found exact: $(exact_share "$tmp/names")"
echo "content_bench: well-known people found exact: $(exact_share "$tmp/persons")"
echo "content_bench: largest cities, countries and more famous people found exact: $(exact_share "$tmp/world_names")"
cat "$tmp/names" "$tmp/persons" "$tmp/world_names" |
  xargs -d '\n' "$query" lookup --json --data "$data" -- 2>/dev/null |
  awk -F'"' '!/"grade":3/ { printf " %s", $4 } END { print "" }' | sed 's/^/content_bench: names not exact:/'

# British spellings of common words (scowl's British lists, levels 10 to 35).
cat "$scowl"/british-words.10 "$scowl"/british-words.20 "$scowl"/british-words.35 2>/dev/null |
  grep -E "^[a-z]{2,20}$" | sort -u > "$tmp/british"
if [ -s "$tmp/british" ]; then
  echo "content_bench: British spellings of common words found exact: $(exact_share "$tmp/british")"
fi

# The first sense shown for common words of several senses, for a reader
# to judge: the one a reader expects should lead.
echo "content_bench: first senses of common words of several senses:"
"$query" lookup --json --data "$data" -- sausage bear back cell bank club spring key box cold \
  bat page rose palm mole bug crane file plant date match light watch ring star table mouse \
  2>/dev/null | awk -F'"' '{ d = $0; sub(/.*"definition":"/, "", d); sub(/".*/, "", d)
    split(d, piece, "; "); printf "content_bench:   %-8s %s\n", $4, piece[1] }'

# Definition pieces, from a build like the one that made the file.
frequency_option=()
[ -f "$frequency" ] && frequency_option=(--frequency "$frequency")
"$mkdict" --wordnet "$wordnet" --add "$common" "${frequency_option[@]}" -o "$tmp/PELU.dat" 2>&1 |
  grep -E "definition pieces" | sed 's/^pelu-mkdict/content_bench/'
if cmp -s "$tmp/PELU.dat" "$data"; then
  echo "content_bench: (the pieces are of the same file)"
else
  echo "content_bench: (the pieces are of a default build, which differs from $data)"
fi

# Misspellings of the commonest 3,000 words of four letters or more (a letter
# dropped, doubled, two swapped, one way each, chosen by position), the
# same inputs for any file: the share whose word is shown first.
misspell() {
  awk 'length($0) >= 4 && $0 ~ /^[a-z]+$/ && n < 3000 { n++
         w = $0; len = length(w); i = (n % (len - 1)) + 1
         print substr(w, 1, i) substr(w, i + 2) "\t" w
         print substr(w, 1, i) substr(w, i, 1) substr(w, i + 1) "\t" w
         if (substr(w, i, 1) != substr(w, i + 1, 1))
           print substr(w, 1, i - 1) substr(w, i + 1, 1) substr(w, i, 1) substr(w, i + 2) "\t" w
       }' "$tmp/order"
}
misspell | awk -F'\t' 'NR == FNR { held[$0] = 1; next } !($1 in held)' "$tmp/order" - > "$tmp/misspelt"
shown_share() {  # data file -> share of misspellings shown as their word
  cut -f1 "$tmp/misspelt" | xargs -d '\n' -n 2000 "$query" lookup --json --data "$1" -- 2>/dev/null |
    awk -F'"headword":' '{ split($2, h, "\""); print tolower(h[2]) }' |
    paste - <(cut -f2 "$tmp/misspelt") |
    awk -F'\t' '$1 == $2 { n++ } END { printf "%d/%d (%.1f%%)", n, NR, 100 * n / NR }'
}
echo "content_bench: misspellings of the commonest 3000 words shown as their word: $(shown_share "$data")"
if [ -n "${PELU_BENCH_COMPARE:-}" ]; then
  echo "content_bench: the same misspellings on $PELU_BENCH_COMPARE: $(shown_share "$PELU_BENCH_COMPARE")"
fi
