/*
 * Keeps the smallest level seen for each word in two maps, one by exact spelling and one by lower
 * case. AddList feeds a file's lines to AddWord, which updates both maps, so lists can be added in
 * any order. DefaultWordLists only names the files it finds, with their levels; the caller still
 * has to add them.
 */
#include "builder/word_levels.h"

#include <algorithm>
#include <cstdio>

namespace pelu {
namespace {

bool Exists(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  std::fclose(file);
  return true;
}

// Changes ASCII letters only, whatever the locale, so the bytes of accented letters stay as they
// are.
std::string Lower(std::string_view word) {
  std::string out(word);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

}  // namespace

bool WordLevels::AddList(const std::string& path, int level) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  char line[256];
  while (std::fgets(line, sizeof line, file) != nullptr) {
    std::string_view word(line);
    while (!word.empty() && (word.back() == '\n' || word.back() == '\r')) word.remove_suffix(1);
    if (!word.empty()) AddWord(word, level);
  }
  std::fclose(file);
  return true;
}

void WordLevels::AddWord(std::string_view word, int level) {
  // emplace leaves a present entry alone, so the smaller level is set by hand. With "Polish" at 50
  // and "polish" at 35, the exact map keeps both and the folded one holds 35.
  auto [it, added] = exact_.emplace(std::string(word), level);
  if (!added) it->second = std::min(it->second, level);
  auto [fit, fadded] = folded_.emplace(Lower(word), level);
  if (!fadded) fit->second = std::min(fit->second, level);
}

int WordLevels::Level(std::string_view word) const {
  auto it = exact_.find(std::string(word));
  return it == exact_.end() ? kUnlisted : it->second;
}

// The word must already be in lower case: "Paris" is never a key of this map, "paris" can be.
int WordLevels::LevelAnyCase(std::string_view lower_word) const {
  auto it = folded_.find(std::string(lower_word));
  return it == folded_.end() ? kUnlisted : it->second;
}

std::vector<WordListFile> DefaultWordLists() {
  std::vector<WordListFile> lists;
  const std::string scowl = "/usr/share/dict/scowl/";
  // The British spellings ("colour", "centre") and the abbreviations
  // ("TV", "USA") are graded too: WordNet holds them, and readers type them.
  const char* kKinds[] = {"english-words",  "american-words",       "english-upper",
                          "american-upper", "english-proper-names", "american-proper-names",
                          "british-words",  "english-abbreviations"};
  const int kScowlLevels[] = {10, 20, 35, 40, 50, 55, 60, 70, 80, 95};
  // Tries all 80 pairs of kind and level and keeps those that exist, as an installation may hold
  // only some.
  for (const char* kind : kKinds)
    for (int level : kScowlLevels) {
      std::string path = scowl + kind + "." + std::to_string(level);
      if (Exists(path)) lists.push_back({path, level});
    }
  // One scowl list is enough to leave out the plain lists below, whose levels are set here by
  // hand.
  if (!lists.empty()) return lists;
  const WordListFile kWamerican[] = {{"/usr/share/dict/american-english", 50},
                                     {"/usr/share/dict/american-english-large", 70},
                                     {"/usr/share/dict/american-english-huge", 80}};
  for (const WordListFile& list : kWamerican)
    if (Exists(list.path)) lists.push_back(list);
  return lists;
}

}  // namespace pelu
