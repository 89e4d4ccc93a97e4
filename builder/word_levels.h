// How common a word is, from graded word lists: each list file holds one word
// a line and has a level (smaller is more common, as in the graded lists of
// Debian's scowl package: 10, 20, 35, ... 95).  A word's level is the smallest
// level of a list that holds it; words in no list get kUnlisted.
#ifndef PELU_BUILDER_WORD_LEVELS_H_
#define PELU_BUILDER_WORD_LEVELS_H_

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pelu {

struct WordListFile {
  std::string path;
  int level;
};

class WordLevels {
 public:
  static constexpr int kUnlisted = 100;

  // Reads one list; false when the file cannot be read.
  bool AddList(const std::string& path, int level);
  void AddWord(std::string_view word, int level);

  // Level of the word spelt exactly so.
  int Level(std::string_view word) const;
  // Smallest level of the word in any capitalisation found in the lists.
  int LevelAnyCase(std::string_view lower_word) const;
  size_t size() const { return exact_.size(); }

 private:
  std::unordered_map<std::string, int> exact_;
  std::unordered_map<std::string, int> folded_;
};

// The lists to read when none are named: the graded scowl lists where they
// are installed, else the three sizes of the wamerican lists.
std::vector<WordListFile> DefaultWordLists();

}  // namespace pelu

#endif  // PELU_BUILDER_WORD_LEVELS_H_
