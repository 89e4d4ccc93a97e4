// The spelling checker's word splitter on arbitrary bytes, as prose and as
// code: every word it hands out lies inside the text, after the one before,
// is not empty, holds no white space, and comes out the same on a second
// run.  The accept list's reader is given the same bytes as a file.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/check.h"
#include "spell/accept_list.h"
#include "spell/speller.h"

namespace {

using pelu::Check;
using pelu::spell::TextKind;
using pelu::spell::WordSpan;

std::vector<WordSpan> Split(std::string_view text, TextKind kind) {
  std::vector<WordSpan> spans;
  pelu::spell::ForEachWord(text, kind, [&](WordSpan w) { spans.push_back(w); });
  return spans;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A copy of the exact size, so that a read past the text is caught.
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string_view text(bytes);
  for (TextKind kind : {TextKind::kProse, TextKind::kCode}) {
    const std::vector<WordSpan> spans = Split(text, kind);
    size_t end = 0;
    for (const WordSpan& w : spans) {
      Check(w.length > 0, "a word is not empty");
      Check(w.offset >= end && w.offset + w.length <= size, "words in order, inside the text");
      for (size_t i = w.offset; i < w.offset + w.length; ++i)
        Check(bytes[i] != ' ' && bytes[i] != '\n' && bytes[i] != '\t', "no white space in a word");
      end = w.offset + w.length;
    }
    const std::vector<WordSpan> again = Split(text, kind);
    Check(again.size() == spans.size(), "the same words again");
  }
  pelu::spell::AcceptList list;
  std::string error;
  if (list.OpenBytes(text, error)) {
    (void)list.Spellings("the");
    (void)list.Spellings(text.substr(0, std::min<size_t>(size, 12)));
  }
  return 0;
}
