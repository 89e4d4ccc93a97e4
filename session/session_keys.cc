#include "session/session_keys.h"

namespace pelu::session {
namespace {

void ReadWhole(term::KeyReader& reader, const std::string& bytes,
               std::vector<term::KeyEvent>& events) {
  reader.Feed(bytes.data(), bytes.size(), events);
  // Tokens are whole: what the reader still holds is a lone ESC.
  if (reader.pending()) reader.Flush(events);
}

}  // namespace

SessionKeys::SessionKeys() {
  kittyReader_.set_release_events(true);
  kittyReader_.set_signal_keys(false);
  legacyReader_.set_release_events(false);
  legacyReader_.set_signal_keys(false);
}

void SessionKeys::set_erase_byte(int erase) {
  legacyReader_.set_erase_byte(erase);
  kittyReader_.set_erase_byte(erase);
}

void SessionKeys::Read(const InputToken& token, std::vector<term::KeyEvent>& events) {
  const bool kitty = token.kind == InputKind::kKey && token.key.kittyForm;
  ReadWhole(kitty ? kittyReader_ : legacyReader_, token.bytes, events);
}

void SessionKeys::ReadText(const std::string& text, std::vector<term::KeyEvent>& events) {
  ReadWhole(legacyReader_, text, events);
}

}  // namespace pelu::session
