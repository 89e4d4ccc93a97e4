#!/usr/bin/env bash
# Writes data/word_frequency.txt, the word-frequency list that pelu-mkdict
# ranks the entries by, from npm's popular-english-words at the version that
# data/npm/package-lock.json pins (npm checks the package against the
# lock's integrity hash).  The list is kept in the repository so that a
# build needs no network: run this only to move to another version, then
# review the diff and rebuild.
set -euo pipefail
cd "$(dirname "$0")/.."
npm ci --prefix data/npm --no-audit --no-fund --loglevel=error >/dev/null
package=data/npm/node_modules/popular-english-words
version=$(node -p "require('./$package/package.json').version")
{
  echo "# npm's popular-english-words $version (ISC licence), words.js: one word a line,"
  echo "# the most frequent in Wikipedia's text first.  Written by scripts/update_word_frequency.sh."
  (cd "$package" && node --input-type=module -e "
    import {words} from './words.js';
    for (const w of words) if (/^[\x21-\x7e][\x20-\x7e]*$/.test(w) && !w.startsWith('#')) console.log(w);")
} > data/word_frequency.txt
echo "update_word_frequency: data/word_frequency.txt from popular-english-words $version," \
  "$(grep -vc '^#' data/word_frequency.txt) words"
