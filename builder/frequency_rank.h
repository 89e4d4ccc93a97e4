// How often a word is written today: its place in a word-frequency list
// ordered from the most frequent word down (npm's popular-english-words,
// ranked by frequency in Wikipedia's text, all in lower case).  Rank 1 is
// the commonest word; words not in the list have kUnranked.
#ifndef PELU_BUILDER_FREQUENCY_RANK_H_
#define PELU_BUILDER_FREQUENCY_RANK_H_

#include <string>
#include <string_view>
#include <unordered_map>

namespace pelu {

class FrequencyRank {
 public:
  static constexpr int kUnranked = 1 << 30;

  // Reads the list: either the package's words.js (a file named *.js: one
  // JavaScript array of quoted words) or plain text with one word a line,
  // where a line that begins with "#" is a comment.  A word listed twice
  // keeps its first, better rank.  False, with *error set, when the file
  // cannot be read or holds no word.
  bool Load(const std::string& path, std::string* error);
  // Adds words in order after those already read (for tests and fixtures).
  void Add(std::string_view word);

  // Rank of the word, compared in lower case (the list has no capitals).
  int Rank(std::string_view word) const;
  size_t size() const { return rank_.size(); }

 private:
  std::unordered_map<std::string, int> rank_;
  int next_rank_ = 0;  // places counted, repeats included, as the list has them
};

}  // namespace pelu

#endif  // PELU_BUILDER_FREQUENCY_RANK_H_
