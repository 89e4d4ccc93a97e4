// pelu-lsp: the spelling checker and the lexicon as a language server on
// standard input and output.  The protocol lives in lsp/; this reads the
// command line, opens the files and moves the bytes.
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "lexicon/lexicon.h"
#include "lexicon/lexicon_path.h"
#include "lsp/message_reader.h"
#include "lsp/server.h"
#include "lsp/speller_checker.h"

namespace {

const char kHelp[] =
    "usage: pelu-lsp [--data FILE] [--stdio]\n"
    "A language server on standard input and output: a diagnostic for each\n"
    "misspelt word, quick fixes with the suggestions, and the word's entry in\n"
    "the lexicon on hover.\n"
    "  --data FILE  the lexicon (default: PELU.lex beside the program's dictionary)\n"
    "  --stdio      talk on standard input and output (the only way; accepted\n"
    "               because clients pass it)\n"
    "  --help       this text\n"
    "  --version    the version\n";

// write may take fewer bytes than it is offered: if 60 of 100 go out, the next round offers the
// remaining 40 from offset 60. An interrupted call is repeated with done unchanged. After a false
// return, part of the bytes may already have been sent.
bool WriteAll(const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t written = write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(written);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string lexiconPath;
  for (int i = 1; i < argc; ++i) {
    std::string argument = argv[i];
    if (argument == "--help") {
      std::fputs(kHelp, stdout);
      return 0;
    }
    if (argument == "--version") {
      std::printf("pelu-lsp %s\n", PELU_VERSION_TEXT);
      return 0;
    }
    if (argument == "--stdio") continue;
    // "--data" as the last argument has no value to take, so it fails this test and ends as an
    // unknown option with status 2. When the option is repeated, the last one counts.
    if (argument == "--data" && i + 1 < argc) {
      lexiconPath = argv[++i];
      continue;
    }
    if (argument.rfind("--data=", 0) == 0) {
      lexiconPath = argument.substr(7);
      continue;
    }
    std::fprintf(stderr, "pelu-lsp: %s: unknown option (pelu-lsp --help)\n", argument.c_str());
    return 2;
  }
  // An empty value, as in "--data=", also ends up here and gets the default path.
  if (lexiconPath.empty()) lexiconPath = pelu::DefaultLexiconPath();

  std::string error;
  pelu::lsp::SpellerChecker checker;
  // The checker and the lexicon each open the same file for themselves. Both must succeed before
  // any input is read. They are declared before the server that is handed them, so they outlive
  // it.
  if (!checker.Open(lexiconPath, error)) {
    std::fprintf(stderr, "pelu-lsp: %s\n", error.c_str());
    return 1;
  }
  pelu::Lexicon lexicon;
  if (!lexicon.Open(lexiconPath, error)) {
    std::fprintf(stderr, "pelu-lsp: %s\n", error.c_str());
    return 1;
  }
  // A client that goes away shows as a failed write, not a signal.
  signal(SIGPIPE, SIG_IGN);
  // Shared with the callback by reference. After one failed write, later messages are dropped,
  // since the client may have received half a message, and the read loop ends at its next test.
  bool writeFailed = false;
  pelu::lsp::Server server(checker, &lexicon, [&](const std::string& message) {
    if (writeFailed) return;
    // The length counts bytes, not characters, as the protocol asks; size() of the UTF-8 text
    // gives just that.
    std::string framed = "Content-Length: " + std::to_string(message.size()) + "\r\n\r\n";
    framed += message;
    writeFailed = !WriteAll(framed);
  });
  pelu::lsp::MessageReader reader;
  static char buffer[1 << 16];
  std::string body;
  while (!server.exited() && !writeFailed) {
    ssize_t count = read(STDIN_FILENO, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    // Zero is the end of input: the client closed its side without the server having exited.
    if (count <= 0) break;
    reader.Feed(buffer, static_cast<size_t>(count));
    // One read may bring part of a message or several at once, so messages are taken until the
    // reader needs more bytes. After a framing error the server is told and the loop goes on to
    // what follows.
    for (;;) {
      pelu::lsp::MessageReader::Result got = reader.Next(body, error);
      if (got == pelu::lsp::MessageReader::kNeedMore) break;
      if (got == pelu::lsp::MessageReader::kError) {
        std::fprintf(stderr, "pelu-lsp: %s\n", error.c_str());
        server.FramingError(error);
      } else {
        server.Handle(body);
      }
      // Messages still in the reader after an exit are not handled.
      if (server.exited()) break;
    }
  }
  // A failed write overrides the status the server would give.
  return writeFailed ? 1 : server.exitStatus();
}
