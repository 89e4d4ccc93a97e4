// The language server's input, of arbitrary bytes: framed by the message
// reader in pieces whose sizes the first byte chooses, and each body
// handled by a server over a small vocabulary.  The reader must hold no
// more than its bounds, and everything the server sends must be JSON.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "fuzz/check.h"
#include "lsp/message_reader.h"
#include "lsp/server.h"

namespace pelu {
namespace {

constexpr size_t kMaxBody = 4096;

// Words are runs of letters; "teh" is the one misspelling.
class SmallChecker : public lsp::Checker {
 public:
  void ForEachWord(std::string_view text, lsp::CheckedKind,
                   const std::function<void(size_t, size_t)>& take) const override {
    size_t at = 0;
    while (at < text.size()) {
      size_t end = at;
      while (end < text.size() && ((text[end] | 0x20) >= 'a' && (text[end] | 0x20) <= 'z')) ++end;
      if (end > at) take(at, end - at);
      at = end + 1;
    }
  }
  bool IsCorrect(std::string_view word, bool) const override { return word != "teh"; }
  std::vector<std::string> Suggest(std::string_view, int) const override { return {"the"}; }
  bool AddToPersonal(std::string_view, std::string&) override { return true; }
  void AcceptForSession(std::string_view) override {}
};

}  // namespace
}  // namespace pelu

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  size_t piece = 1 + data[0] % 64;
  std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  pelu::SmallChecker checker;
  pelu::lsp::Server server(checker, nullptr, [](const std::string& message) {
    nlohmann::json parsed = nlohmann::json::parse(message, nullptr, false);
    pelu::Check(!parsed.is_discarded() && parsed.is_object(), "the server sent no JSON object");
  });
  pelu::lsp::MessageReader reader(pelu::kMaxBody);
  std::string body, error;
  for (size_t at = 0; at < input.size() && !server.exited(); at += piece) {
    size_t count = std::min(piece, input.size() - at);
    reader.Feed(input.data() + at, count);
    for (;;) {
      pelu::lsp::MessageReader::Result got = reader.Next(body, error);
      if (got == pelu::lsp::MessageReader::kNeedMore) break;
      if (got == pelu::lsp::MessageReader::kError) {
        pelu::Check(!error.empty(), "an error without a message");
        server.FramingError(error);
      } else {
        pelu::Check(body.size() <= pelu::kMaxBody, "a body over the limit");
        server.Handle(body);
      }
    }
    pelu::Check(
        reader.Buffered() <= pelu::kMaxBody + pelu::lsp::MessageReader::kMaxHeaderBlock + 2 * piece,
        "the reader holds more than its bounds");
  }
  return 0;
}
