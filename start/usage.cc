/*
 * Answers questions about the program itself: two scans of the arguments tell whether help or the
 * version was asked for, and two printers write the answer to a stream the caller picks. Scans and
 * printers share no state, so acting on a scan's result is left to the caller.
 */
#include "start/usage.h"

#include <cstring>

#include "start/resident_program.h"

namespace pelu {

// Compares whole arguments with case respected, so "--helpme" does not match. The scan starts at 1
// to pass over the program's name; an argc of 0 or 1 gives false.
bool WantsUsage(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) return true;
  }
  return false;
}

// Independent of WantsUsage: with "--help --version" both return true, and the caller's order of
// asking decides.
bool WantsVersion(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) return true;
  }
  return false;
}

void PrintVersion(std::FILE* out) { std::fprintf(out, "pelu (Pelu) %s\n", PELU_VERSION_TEXT); }

void PrintUsage(std::FILE* out) {
  // fputs adds no newline and gives '%' no meaning, so the text carries its own line ends and
  // needs no escaping for a format.
  std::fputs(
      "usage: pelu [x:DIR | \\DIR] [B | R | T]... [/LETTERS]\n"
      "            [--look-up WORD] [--suggest]\n"
      "       pelu --help | --version\n"
      "\n"
      "A compact English dictionary in an 80x25 window.  Type a word and Enter;\n"
      "Left/Right browse, Up scans definitions for a string, Down for a whole\n"
      "word, Esc leaves.  Only the first character of an argument counts.\n"
      "\n"
      "  x:DIR, \\DIR read DIR/PELU.dat (drive letter and colon dropped, '\\' is\n"
      "             '/'); without one, the dictionary built from WordNet.\n"
      "  B, R, T    colour scheme: black, red or brown; applied in order.\n"
      "  --look-up WORD\n"
      "             open the window with WORD in the field, looked up as if typed\n"
      "             and Enter pressed (what the field does not take is dropped, 20\n"
      "             characters at most; without WORD, the empty field).  The\n"
      "             interactive run only.\n"
      "  --suggest  a look-up that finds no exact match shows the entry of the\n"
      "             suggestions' first candidate instead, marked ~1; Tab and\n"
      "             Shift+Tab show the next candidates' (~2 to ~9) and back.\n"
      "             Uses PELU.sug beside PELU.dat when it was made from it.\n",
      out);
  // The hot-key part comes from start/resident_program.h and is placed between the options and the
  // exit status.
  std::fputs(kResidentHelp, out);
  std::fputs(
      "\n"
      "Exit status: 0 after the window is left with Esc; with /LETTERS, the\n"
      "shell's status once the session ends (128 + the signal's number when it\n"
      "was ended by one).  1 when the dictionary cannot be opened or is refused,\n"
      "when the terminal cannot run the window, when a copy is already resident\n"
      "or the resident installation fails.\n"
      "\nSee pelu(1).\n",
      out);
}

}  // namespace pelu
