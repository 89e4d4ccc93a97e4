// The resident run of the program on the real terminal: the PC model with
// DOS, the console in the command line's colours, the resident host around
// the user's shell, and the main loop as the pop-up routine.
#ifndef PELU_START_RESIDENT_PROGRAM_H_
#define PELU_START_RESIDENT_PROGRAM_H_

#include "dictfile/dictionary.h"
#include "start/command_line.h"
#include "window/main_loop.h"

namespace pelu {

// What --help says about the resident run.
inline constexpr char kResidentHelp[] =
    "  /LETTERS   stay resident: run your shell ($SHELL, else /bin/sh) and open the\n"
    "             window over it while the hot key is held.  Letters: L left Shift,\n"
    "             R right Shift, C Ctrl, A Alt, I Insert; fewer than two give /CL.\n"
    "             Held keys are seen on terminals with the kitty keyboard protocol\n"
    "             and on the Linux console; elsewhere (tmux, xterm, GNOME Terminal,\n"
    "             ...) press F12 instead.  Shift+F12 (wherever the terminal sends\n"
    "             it) opens it with the word at the shell's cursor (under it, or\n"
    "             just before it) looked up.  Leave the window with Esc; the\n"
    "             session ends with the shell.\n";

// Returns the exit status: the shell's once resident, 1 when a copy is
// already resident in this session or the installation fails.
// Every pop-up runs the window with options, but for their word: Shift+F12
// gives the word at the child's cursor, the hot key and F12 none.
int RunResidentProgram(const CommandLine& commandLine, const Dictionary& dictionary,
                       const WindowOptions& options);

}  // namespace pelu

#endif  // PELU_START_RESIDENT_PROGRAM_H_
