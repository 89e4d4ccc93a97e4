// pelu-spell-list: builds the spelling checker's accept list (PELU.spl,
// doc/spelling.md) from the lexicon's words and forms and scowl's graded
// lists up to a level.  Run by the build beside PELU.lex.
//
//   pelu-spell-list --lexicon PELU.lex --scowl DIR --level N -o PELU.spl
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "lexicon/lexicon.h"
#include "spell/accept_list.h"

namespace {

// The scowl lists read at each level: the common and the American, British
// and Canadian spellings, with their proper names, capitalised words,
// contractions and abbreviations.
constexpr const char* kRegions[] = {"english", "american", "british", "british_z", "canadian"};
constexpr const char* kKinds[] = {"words", "proper-names", "upper", "contractions",
                                  "abbreviations"};
constexpr int kLevels[] = {10, 20, 35, 40, 50, 55, 60, 70, 80, 95};

int Fail(const std::string& message) {
  std::fprintf(stderr, "pelu-spell-list: %s\n", message.c_str());
  return 1;
}

// Letters, apostrophes and hyphens only (the words the checker asks about).
bool Checkable(const std::string& word) {
  if (word.empty()) return false;
  for (unsigned char c : word)
    if (!(c >= 0x80 || ((c | 32) >= 'a' && (c | 32) <= 'z') || c == '\'' || c == '-')) return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string lexiconPath, scowl = "/usr/share/dict/scowl", output;
  int level = 70;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--lexicon")
      lexiconPath = argv[i + 1];
    else if (option == "--scowl")
      scowl = argv[i + 1];
    else if (option == "--level")
      level = std::atoi(argv[i + 1]);
    else if (option == "-o")
      output = argv[i + 1];
    else
      return Fail("unknown option " + option);
  }
  if (lexiconPath.empty() || output.empty() || argc % 2 == 0)
    return Fail("usage: --lexicon PELU.lex [--scowl DIR] [--level N] -o FILE");

  std::vector<std::string> spellings;
  std::set<std::string> scowlFolds, scowlWords;
  for (int l : kLevels) {
    if (l > level) break;
    for (const char* region : kRegions) {
      for (const char* kind : kKinds) {
        std::ifstream in(scowl + "/" + region + "-" + kind + "." + std::to_string(l));
        for (std::string line; std::getline(in, line);) {
          if (!line.empty() && line.back() == '\r') line.pop_back();
          if (!Checkable(line)) continue;
          scowlFolds.insert(pelu::spell::FoldCase(line));
          scowlWords.insert(line);
          spellings.push_back(line);
        }
      }
    }
  }
  if (spellings.empty()) return Fail("no scowl lists in " + scowl);

  pelu::Lexicon lexicon;
  std::string error;
  if (!lexicon.Open(lexiconPath, error)) return Fail(error);
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(lexicon.database(), "SELECT word FROM lemma UNION SELECT form FROM form",
                         -1, &statement, nullptr) != SQLITE_OK)
    return Fail(sqlite3_errmsg(lexicon.database()));
  size_t fromLexicon = 0;
  while (sqlite3_step(statement) == SQLITE_ROW) {
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    if (text == nullptr) continue;
    const std::string word = text;
    // The lexicon keeps every word in lower case: where scowl writes a word
    // only with capitals (a name), its spelling holds.
    if (!Checkable(word) || (scowlFolds.count(word) != 0 && scowlWords.count(word) == 0)) continue;
    spellings.push_back(word);
    ++fromLexicon;
  }
  sqlite3_finalize(statement);

  const std::string bytes = pelu::spell::BuildAcceptList(std::move(spellings));
  FILE* file = std::fopen(output.c_str(), "wb");
  if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
      std::fclose(file) != 0)
    return Fail(output + ": cannot be written");
  std::fprintf(stderr, "pelu-spell-list: %s: scowl level %d, %zu words of the lexicon\n",
               output.c_str(), level, fromLexicon);
  return 0;
}
