#include "session/session_keys.h"

namespace pelu::session {
namespace {

// Text typed as it stands: read from its bytes, as the terminal sends it.
void ReadWhole(term::KeyReader& reader, const std::string& bytes,
               std::vector<term::KeyEvent>& events) {
  reader.Feed(bytes.data(), bytes.size(), events);
  // The text is whole: what the reader still holds is a lone ESC.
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

// The splitter has cut the token and decoded its key: the readers only
// apply their policy.
void SessionKeys::Read(const InputToken& token, std::vector<term::KeyEvent>& events) {
  if (token.kind != InputKind::kKey) {
    legacyReader_.ReadText(token.bytes.data(), token.bytes.size(), events);
  } else if (token.ss3) {
    legacyReader_.ReadSs3(token.parameters.final, events);
  } else {
    (token.key.kittyForm ? kittyReader_ : legacyReader_).ReadReport(token.parameters, events);
  }
}

void SessionKeys::ReadText(const std::string& text, std::vector<term::KeyEvent>& events) {
  ReadWhole(legacyReader_, text, events);
}

}  // namespace pelu::session
