/*
 * Builds a map from lower-cased word to its place in a list. Load reads the whole file, splits it
 * in the way the path's ending selects and hands each word to Add, which numbers it; Rank looks
 * words up through the same lower-casing.
 */
#include "builder/frequency_rank.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace pelu {

namespace {

std::string Lower(std::string_view word) {
  std::string lower(word);
  // tolower is undefined for negative values other than EOF, which a non-ASCII byte may be as a
  // plain char.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// The quoted strings of a JavaScript array literal, in order.  The package's
// words hold no escapes but "\'"; any escape is taken as the character after it.
template <typename Visit>
void ForEachQuotedWord(const std::string& text, Visit visit) {
  size_t i = text.find('[');
  if (i == std::string::npos) return;
  std::string word;
  for (++i; i < text.size() && text[i] != ']'; ++i) {
    const char quote = text[i];
    if (quote != '\'' && quote != '"') continue;
    word.clear();
    // Only the quote that opened the word closes it, and a "]" inside a word does not end the
    // array.
    for (++i; i < text.size() && text[i] != quote; ++i) {
      if (text[i] == '\\' && i + 1 < text.size()) ++i;
      word += text[i];
    }
    visit(word);
  }
}

}  // namespace

bool FrequencyRank::Load(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = "cannot read the frequency list " + path;
    return false;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
  const size_t before = rank_.size();
  const bool script = path.size() >= 3 && path.compare(path.size() - 3, 3, ".js") == 0;
  if (script) {
    ForEachQuotedWord(text, [this](const std::string& word) { Add(word); });
  } else {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
      // Left in place, the "\r" would become part of the word and make a blank line count as one.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!line.empty() && line[0] == '#') continue;  // a comment
      Add(line);
    }
  }
  if (rank_.size() == before) {
    *error = "no word in the frequency list " + path;
    return false;
  }
  return true;
}

void FrequencyRank::Add(std::string_view word) {
  if (word.empty()) return;
  // The place advances even when emplace keeps an existing key: in "the, of, in, of, on" the
  // second "of" uses up 4, so "on" gets 5.
  next_rank_++;
  rank_.emplace(Lower(word), next_rank_);
}

int FrequencyRank::Rank(std::string_view word) const {
  auto found = rank_.find(Lower(word));
  return found == rank_.end() ? kUnranked : found->second;
}

}  // namespace pelu
