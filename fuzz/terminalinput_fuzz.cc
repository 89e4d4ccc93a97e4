// What the terminal sends the resident host, on arbitrary bytes: the input
// splitter cuts it into text, keys, mouse reports, other sequences and
// pastes, and every byte must come out in exactly one token, in order; keys
// are turned into the legacy bytes a child without a keyboard protocol gets,
// and the session's key readers turn the keys and text into PC key events
// from what the splitter found, as the window's model gets them.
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
#include "session/session_keys.h"

namespace pelu {
namespace {

void ReadKeys(session::SessionKeys& keys, const session::InputToken& t) {
  std::vector<term::KeyEvent> events;
  if (t.kind == session::InputKind::kKey || t.kind == session::InputKind::kText) {
    keys.Read(t, events);
  } else if (t.kind == session::InputKind::kPaste) {
    keys.ReadText(session::PastedText(t.bytes), events);
  }
  for (const term::KeyEvent& e : events) {
    if (e.kind == term::KeyEvent::Kind::kKey) {
      Check(e.scan != 0 && e.scan < 0x80, "a key event with no scan code or a break code");
    } else {
      Check(e.kind != term::KeyEvent::Kind::kSignal, "a signal from the session's keys");
    }
  }
}

void Collect(std::vector<session::InputToken>& tokens, bool applicationCursor,
             session::SessionKeys& keys, std::string& out) {
  for (const session::InputToken& t : tokens) {
    ReadKeys(keys, t);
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
      Check(again.code == t.key.code && again.modifiers == t.key.modifiers &&
                again.type == t.key.type && again.kittyForm == t.key.kittyForm,
            "a key token whose key is not its bytes' key");
      Check(t.ss3 ? t.parameters.final == static_cast<uint8_t>(t.bytes.back())
                  : session::ReadKeyReport(t.parameters, again) && again.code == t.key.code,
            "a key token whose parameters are not its key's");
    }
  }
  tokens.clear();
}

int FuzzTerminalInput(const uint8_t* data, size_t size) {
  session::InputSplitter splitter;
  session::SessionKeys keys;
  keys.set_erase_byte(0x7F);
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
    Collect(tokens, (piece & 0x40) != 0, keys, out);
    Check(fed.compare(0, out.size(), out) == 0, "tokens that are not the bytes fed, in order");
  }
  splitter.Flush(tokens);
  Collect(tokens, false, keys, out);
  Check(out == fed, "bytes lost or added by the splitter");
  return 0;
}

}  // namespace
}  // namespace pelu

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return pelu::FuzzTerminalInput(data, size);
}
