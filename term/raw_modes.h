// The terminal modes of a program that reads every key byte itself, for
// the window's terminal and for the resident session alike.
#ifndef PELU_TERM_RAW_MODES_H_
#define PELU_TERM_RAW_MODES_H_

#include <termios.h>

namespace pelu::term {

// from, with no echo, no line editing, no translation of CR or of flow
// control, 8-bit bytes, and a read that returns after one byte.  With
// keepSignals, Ctrl+C, Ctrl+Z and Ctrl+\ still raise their signals (ISIG);
// without, they arrive as bytes (for a child that gets them itself).
termios RawModes(const termios& from, bool keepSignals);

}  // namespace pelu::term

#endif  // PELU_TERM_RAW_MODES_H_
