// Command lines of the dictionary protocol, of arbitrary bytes: split into
// words, then answered by a client dialogue over a small dictionary.  The
// input is cut into lines at LF bytes, as the server cuts what a client sends.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "dictserver/client_dialogue.h"
#include "dictserver/command_words.h"
#include "dictserver/test_catalog.h"
#include "fuzz/check.h"

namespace pelu {
namespace {

void CheckWords(std::string_view line) {
  CommandWords words;
  const SplitResult result = SplitCommand(line, words);
  Check((result == SplitResult::kWords) == (words.count > 0), "word count and result disagree");
  size_t total = 0;
  for (int i = 0; i < words.count; ++i) {
    // Quotes and backslashes are ASCII: taking them out of text leaves text.
    Check(IsText(words.words[i]), "a word that is not text");
    total += words.words[i].size();
  }
  Check(total <= line.size(), "words longer than their line");
}

// Every line of an answer ends with CR LF, holds no other line break, is
// text and keeps within the 1024 bytes; the first is a status line.
void CheckAnswer(const std::string& out) {
  size_t start = 0;
  while (start < out.size()) {
    const size_t end = out.find("\r\n", start);
    Check(end != std::string::npos, "an answer line without CR LF");
    const std::string_view line(out.data() + start, end - start);
    Check(line.size() + 2 <= static_cast<size_t>(kMaxCommandLine), "an answer line too long");
    Check(line.find_first_of("\r\n") == std::string_view::npos, "a line break inside a line");
    Check(IsText(line), "an answer line that is not text");
    if (start == 0) {
      Check(line.size() >= 4 && line[0] >= '1' && line[0] <= '5' && line[3] == ' ',
            "an answer that does not begin with a status line");
    }
    start = end + 2;
  }
}

int FuzzCommand(const uint8_t* data, size_t size) {
  static const std::unique_ptr<Catalog> catalog = [] {
    auto c = SmallCatalog();
    AddTestDatabase(*c, "second", SecondServerDictionary());
    return c;
  }();
  ClientDialogue dialogue(*catalog, "<1.0.0@fuzz>");
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  size_t start = 0;
  while (start <= input.size()) {
    size_t end = input.find('\n', start);
    if (end == std::string_view::npos) end = input.size();
    std::string_view line = input.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    CheckWords(line);
    std::string out;
    const AfterAnswer after = dialogue.Respond(line, out);
    CheckAnswer(out);
    if (after == AfterAnswer::kClose) break;
    start = end + 1;
  }
  return 0;
}

}  // namespace
}  // namespace pelu

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return pelu::FuzzCommand(data, size);
}
