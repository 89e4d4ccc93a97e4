#include "start/interactive_run.h"

#include "console/console.h"
#include "lookup/look_up_state.h"
#include "pc/machine.h"
#include "term/terminal.h"
#include "window/main_loop.h"

namespace pelu {

int RunInteractive(const ColourScheme& colours, const Dictionary& dict, DataFile& file,
                   std::FILE* err, const WindowOptions& options) {
  // Large and living as long as the program, as the state of the window does.
  static pc::Machine machine;
  static LookUpState state{};
  term::Terminal terminal;
  if (!terminal.Open()) {
    std::fprintf(err, "pelu: %s\n", terminal.error().c_str());
    file.Close();
    return 1;
  }
  terminal.Attach(machine);
  Console console(machine);
  console.colours = colours;
  MainLoop(console, dict, state, options);
  terminal.Close();
  file.Close();
  return 0;
}

}  // namespace pelu
