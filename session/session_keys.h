// The keys in what the terminal sends during the resident session, as key
// events for the model: the kitty protocol's reports through a reader that
// gives key releases, every other key and plain text through one that does
// not (a terminal that reports no releases never lets a key come up).
// Ctrl+C, Ctrl+Z and Ctrl+\ are keys here: their signals are the child's.
#ifndef PELU_SESSION_SESSION_KEYS_H_
#define PELU_SESSION_SESSION_KEYS_H_

#include <string>
#include <vector>

#include "session/input_splitter.h"
#include "term/key_reader.h"

namespace pelu::session {

class SessionKeys {
 public:
  SessionKeys();
  // The terminal's erase byte, or -1.
  void set_erase_byte(int erase);
  // Appends the events of a whole text or key token.
  void Read(const InputToken& token, std::vector<term::KeyEvent>& events);
  // Appends the events of text typed as it stands (pasted text).
  void ReadText(const std::string& text, std::vector<term::KeyEvent>& events);

 private:
  term::KeyReader kittyReader_;   // reports in the kitty forms: releases come
  term::KeyReader legacyReader_;  // everything else
};

}  // namespace pelu::session

#endif  // PELU_SESSION_SESSION_KEYS_H_
