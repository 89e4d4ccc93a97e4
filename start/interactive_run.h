// The interactive run: the dictionary window once on the real terminal.
#ifndef PELU_START_INTERACTIVE_RUN_H_
#define PELU_START_INTERACTIVE_RUN_H_

#include <cstdio>

#include "console/colour_scheme.h"
#include "dictfile/data_file.h"
#include "dictfile/dictionary.h"
#include "window/main_loop.h"

namespace pelu {

// Runs the main loop once over the terminal with the options, then closes
// the data file.
// Returns the exit status: 0 after the user left with Esc; 1, with the reason
// on err, when standard input and output are not a terminal.
int RunInteractive(const ColourScheme& colours, const Dictionary& dict, DataFile& file,
                   std::FILE* err, const WindowOptions& options = {});

}  // namespace pelu

#endif  // PELU_START_INTERACTIVE_RUN_H_
