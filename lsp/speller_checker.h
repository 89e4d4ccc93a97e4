// The server's checker over the spelling library (spell/speller.h).
#ifndef PELU_LSP_SPELLER_CHECKER_H_
#define PELU_LSP_SPELLER_CHECKER_H_

#include <string>

#include "lsp/checker.h"
#include "spell/speller.h"

namespace pelu::lsp {

class SpellerChecker : public Checker {
 public:
  // Opens the speller over the lexicon at lexiconPath; false with error set.
  bool Open(const std::string& lexiconPath, std::string& error) {
    return speller_.Open(lexiconPath, error);
  }

  void ForEachWord(std::string_view text, CheckedKind kind,
                   const std::function<void(size_t, size_t)>& take) const override;
  bool IsCorrect(std::string_view word, bool sentenceStart) const override {
    return speller_.IsCorrect(word, sentenceStart);
  }
  std::vector<std::string> Suggest(std::string_view word, int count) const override {
    return speller_.Suggest(word, count);
  }
  bool AddToPersonal(std::string_view word, std::string& error) override {
    return speller_.AddToPersonal(word, error);
  }
  void AcceptForSession(std::string_view word) override { speller_.AcceptForSession(word); }

 private:
  spell::Speller speller_;
};

}  // namespace pelu::lsp

#endif  // PELU_LSP_SPELLER_CHECKER_H_
