// What the language server asks of a spelling checker: the words of a text,
// whether each is spelt right, the suggestions for one that is not, and the
// user's own additions.  The server is written against this so that its
// tests can give it a small fixed vocabulary.
#ifndef PELU_LSP_CHECKER_H_
#define PELU_LSP_CHECKER_H_

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pelu::lsp {

// kProse: running text.  kCode: a comment or a string of source code, where
// identifiers are split into their words (camelCase, snake_case).
enum class CheckedKind { kProse, kCode };

class Checker {
 public:
  virtual ~Checker() = default;
  // Calls take(offset, length) for each word of text, in order (bytes).
  virtual void ForEachWord(std::string_view text, CheckedKind kind,
                           const std::function<void(size_t, size_t)>& take) const = 0;
  virtual bool IsCorrect(std::string_view word, bool sentenceStart) const = 0;
  virtual std::vector<std::string> Suggest(std::string_view word, int count) const = 0;
  // Adds word to the user's word list on disk; false with error set.
  virtual bool AddToPersonal(std::string_view word, std::string& error) = 0;
  // Accepts word until the server ends.
  virtual void AcceptForSession(std::string_view word) = 0;
};

}  // namespace pelu::lsp

#endif  // PELU_LSP_CHECKER_H_
