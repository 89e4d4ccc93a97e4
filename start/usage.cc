#include "start/usage.h"

#include <cstring>

#include "start/resident_program.h"

namespace pelu {

bool WantsUsage(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) return true;
  }
  return false;
}

void PrintUsage(std::FILE* out) {
  std::fputs(
      "usage: pelu [x:DIR | \\DIR] [B | R | T]... [/LETTERS]\n"
      "\n"
      "A compact English dictionary in an 80x25 window.  Type a word and Enter;\n"
      "Left/Right browse, Up scans definitions for a string, Down for a whole\n"
      "word, Esc leaves.  Only the first character of an argument counts.\n"
      "\n"
      "  x:DIR, \\DIR read DIR/PELU.dat (drive letter and colon dropped, '\\' is\n"
      "             '/'); without one, the dictionary built from WordNet.\n"
      "  B, R, T    colour scheme: black, red or brown; applied in order.\n",
      out);
  std::fputs(kResidentHelp, out);
  std::fputs("\nSee pelu(1).\n", out);
}

}  // namespace pelu
