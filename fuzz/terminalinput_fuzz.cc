// What the terminal sends the resident host, on arbitrary bytes: the input
// splitter cuts it into text, keys, mouse reports, other sequences and
// pastes, and every byte must come out in exactly one token, in order; keys
// are turned into the legacy bytes a child without a keyboard protocol gets.
//
// Input: pieces, each a byte n and then n % 32 + 1 bytes as one read; bit 7
// of n lets the escape timeout run out after the piece (Flush), bit 6 puts
// the child's cursor keys in application mode.  The end of the input is the
// terminal closing: what is pending is flushed.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/check.h"
#include "session/input_splitter.h"
#include "session/key_report.h"

namespace pelu {
namespace {

void Collect(std::vector<session::InputToken>& tokens, bool applicationCursor, std::string& out) {
  for (const session::InputToken& t : tokens) {
    Check(!t.bytes.empty(), "an empty input token");
    out += t.bytes;
    if (t.kind == session::InputKind::kMouse) {
      Check(t.bytes.size() >= 4 && t.bytes.compare(0, 2, "\x1b[") == 0,
            "a mouse report that is not a whole CSI sequence");
    }
    if (t.kind == session::InputKind::kKey) {
      session::LegacyBytes(t.key, applicationCursor);
      session::KeyReport again;
      Check(session::ParseKeyReport(t.bytes.data(), t.bytes.size(), again),
            "a key token that does not parse as a key");
    }
  }
  tokens.clear();
}

int FuzzTerminalInput(const uint8_t* data, size_t size) {
  session::InputSplitter splitter;
  std::vector<session::InputToken> tokens;
  std::string fed, out;
  for (size_t at = 0; at < size;) {
    const uint8_t piece = data[at++];
    size_t length = piece % 32 + 1u;
    if (length > size - at) length = size - at;
    const char* bytes = reinterpret_cast<const char*>(data + at);
    splitter.Feed(bytes, length, tokens);
    fed.append(bytes, length);
    at += length;
    if ((piece & 0x80) != 0) splitter.Flush(tokens);
    Collect(tokens, (piece & 0x40) != 0, out);
    Check(fed.compare(0, out.size(), out) == 0, "tokens that are not the bytes fed, in order");
  }
  splitter.Flush(tokens);
  Collect(tokens, false, out);
  Check(out == fed, "bytes lost or added by the splitter");
  return 0;
}

}  // namespace
}  // namespace pelu

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return pelu::FuzzTerminalInput(data, size);
}
