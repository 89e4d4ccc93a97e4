// The language server's protocol over whole message bodies (JSON-RPC 2.0):
// the life cycle (initialize, shutdown, exit), the open documents and their
// edits, a diagnostic for each misspelt word, quick fixes that replace it by
// a suggestion or add it to the user's list, and a hover with the word's
// entry in the lexicon.  Every reply and notification goes out through send
// as one JSON text; framing it is the caller's.  No input stops the server:
// a bad message gets an error response (a request) or a log message (a
// notification).
#ifndef PELU_LSP_SERVER_H_
#define PELU_LSP_SERVER_H_

#include <cstddef>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "lexicon/lexicon.h"
#include "lsp/checker.h"
#include "lsp/document.h"

namespace pelu::lsp {

class Server {
 public:
  using Sender = std::function<void(const std::string& message)>;
  // The most diagnostics one document gets; the suggestions per quick fix.
  static constexpr size_t kMaxDiagnostics = 10000;
  static constexpr int kSuggestionCount = 5;

  // lexicon may be nullptr (no hover).
  Server(Checker& checker, Lexicon* lexicon, Sender send);

  void Handle(std::string_view body);
  // A message the reader could not frame.
  void FramingError(const std::string& error);

  bool exited() const { return exited_; }
  // The status the process ends with: 0 when shutdown came before exit.
  int exitStatus() const { return shutdown_ ? 0 : 1; }

 private:
  struct Misspelling {
    size_t offset, length;
    Position start, end;
  };
  struct OpenDocument {
    Document document;
    std::vector<Misspelling> misspellings;
  };
  using Json = nlohmann::json;

  void Send(const Json& message);
  void Reply(const Json& id, Json result);
  void ReplyError(const Json& id, int code, const std::string& message);
  void Log(int type, const std::string& message);

  // Each returns an empty string, or what was wrong with params.
  std::string Initialize(const Json& id, const Json& params);
  std::string DidOpen(const Json& params);
  std::string DidChange(const Json& params);
  std::string DidClose(const Json& params);
  std::string Hover(const Json& id, const Json& params);
  std::string CodeAction(const Json& id, const Json& params);
  std::string ExecuteCommand(const Json& id, const Json& params);

  void Check(const std::string& uri, OpenDocument& open);
  // The checker's verdict, remembered: a text says most of its words many
  // times over.
  bool IsCorrect(std::string_view word, bool sentenceStart);
  void ForgetVerdicts();
  Json DiagnosticJson(const OpenDocument& open, const Misspelling& misspelling) const;
  Json RangeJson(Position start, Position end) const;
  bool ReadPosition(const Json& value, Position& position) const;

  Checker& checker_;
  Lexicon* lexicon_;
  Sender send_;
  bool initialized_ = false, shutdown_ = false, exited_ = false;
  PositionEncoding encoding_ = PositionEncoding::kUtf16;
  std::map<std::string, OpenDocument> documents_;

  struct WordHash {
    using is_transparent = void;
    size_t operator()(std::string_view word) const { return std::hash<std::string_view>()(word); }
  };
  // By whether the word begins a sentence.
  std::unordered_map<std::string, bool, WordHash, std::equal_to<>> verdicts_[2];
};

}  // namespace pelu::lsp

#endif  // PELU_LSP_SERVER_H_
