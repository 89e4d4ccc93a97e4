// pelu-suggest-words: suggestions over an index built from a word list (one
// word a line, lower case), for measuring the ranking over a vocabulary larger
// than a data file holds.  Reads one word a line from standard input and
// prints, for each, one JSON line as `pelu-query suggest --json` does
// ({"word", "candidates": [{"form", ...}]}).  With --size only prints the
// index's size in bytes and its number of forms.  Not installed.
//
//   pelu-suggest-words [-n N] [--size] WORDLIST
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "suggest/suggest.h"

int main(int argc, char** argv) {
  int count = 10;
  bool sizeOnly = false;
  const char* path = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-n") == 0 && i + 1 < argc) {
      count = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--size") == 0) {
      sizeOnly = true;
    } else {
      path = argv[i];
    }
  }
  if (path == nullptr || count < 1 || count > pelu::kMaxSuggestions) {
    std::fprintf(stderr, "usage: pelu-suggest-words [-n N] [--size] WORDLIST\n");
    return 2;
  }
  std::ifstream in(path);
  std::vector<std::string> words;
  for (std::string line; std::getline(in, line);) words.push_back(line);
  auto index = std::make_unique<pelu::SuggestIndex>();
  if (!pelu::BuildWordIndex(words, *index)) {
    std::fprintf(stderr, "pelu-suggest-words: no index from %s\n", path);
    return 1;
  }
  if (sizeOnly) {
    const pelu::SuggestIndex& x = *index;
    std::printf("%zu bytes, %u forms (text %u, forms %zu, deletions %zu + %zu, sounds %zu + %zu)\n",
                x.block.size() * 8, x.forms.size, x.text.size,
                x.forms.size * sizeof(pelu::IndexedForm), x.deletions.postings.size * 4ul,
                x.deletions.start.size * 4ul, x.sounds.postings.size * 4ul,
                x.sounds.start.size * 4ul);
    return 0;
  }
  pelu::Suggestion list[pelu::kMaxSuggestions];
  std::string out;
  for (std::string word; std::getline(std::cin, word);) {
    const int n = pelu::Suggest(*index, word.c_str(), list, count);
    out = "{\"word\":\"" + word + "\",\"candidates\":[";
    for (int i = 0; i < n; ++i) {
      out += std::string(i > 0 ? "," : "") + "{\"form\":\"" + list[i].form +
             "\",\"score\":" + std::to_string(list[i].score) + "}";
    }
    out += "]}\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
  }
  return 0;
}
