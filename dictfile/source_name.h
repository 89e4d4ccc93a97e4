// The source a data file names in the free bytes before its header: a line
// "Words and definitions from NAME", ended by CR LF, anywhere in them.  The
// window's credit line shows it ("Pelu - data from NAME").
#ifndef PELU_DICTFILE_SOURCE_NAME_H_
#define PELU_DICTFILE_SOURCE_NAME_H_

#include "dictfile/data_file.h"

namespace pelu {

inline constexpr char kSourceLead[] = "Words and definitions from ";
// What the 70 free bytes leave beside the title and the lead, and what the
// credit line's 30 columns leave after "Pelu - data from ".
inline constexpr int kMaxSourceName = 13;

// The characters a name may hold: printable ASCII.  A name of 1 to
// kMaxSourceName of them is read back whole; anything else names nothing.
constexpr bool IsSourceNameChar(char c) { return c >= ' ' && c <= '~'; }

// Reads the free bytes and gives the name, at most kMaxSourceName printable
// characters and a zero; an empty name when the file names none.  The file
// offset afterwards is unspecified.
void ReadSourceName(DataFile& file, char (&name)[kMaxSourceName + 1]);

}  // namespace pelu

#endif  // PELU_DICTFILE_SOURCE_NAME_H_
