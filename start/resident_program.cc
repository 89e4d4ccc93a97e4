#include "start/resident_program.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/console.h"
#include "lookup/look_up_state.h"
#include "pc/dos.h"
#include "resident/resident_state.h"
#include "session/resident_host.h"
#include "start/resident_run.h"
#include "term/terminal.h"
#include "window/main_loop.h"

namespace pelu {
namespace {

// Where the model loads the program: its PSP, and its stack top 76006 bytes
// above it.  The install keeps that much memory resident (with the pop-up's
// heap), and the pop-up runs on that stack.
constexpr uint16_t kProgramPsp = 0x0A00;
constexpr pc::FarPtr kProgramStackTop{0x1B8F, 0x0FF6};

struct PopUp {
  Console& console;
  const Dictionary& dictionary;
  LookUpState& lookUp;
  const WindowOptions& options;
  session::ResidentHost& host;
};

void RunMainLoop(void* context) {
  auto* p = static_cast<PopUp*>(context);
  // Shift+F12 opens the window with the word at the child's cursor; the
  // hot key and F12 with the empty field.
  WindowOptions visit = p->options;
  std::string word;
  visit.lookUpWord = p->host.TakeCursorWord(word) ? word.c_str() : nullptr;
  MainLoop(p->console, p->dictionary, p->lookUp, visit);
}

class HostPlatform final : public ResidentPlatform {
 public:
  explicit HostPlatform(session::ResidentHost& host) : host_(host) {}
  void ShowNotices() override { host_.ShowNotices(); }
  int RunAfterInstall() override { return host_.RunSession(); }
  std::string VectorsFromEnvironment() const override { return host_.VectorsFromEnvironment(); }

 private:
  session::ResidentHost& host_;
};

}  // namespace

int RunResidentProgram(const CommandLine& commandLine, const Dictionary& dictionary,
                       const WindowOptions& options) {
  // Refused before the notice, which a dumb terminal could not show either.
  if (term::IsDumbTerminal(std::getenv("TERM"))) {
    std::fprintf(stderr, "pelu: %s\n", term::kDumbTerminalRefusal);
    return 1;
  }
  pc::Machine machine;
  pc::Dos dos;
  pc::StartDos(machine, dos);
  pc::StartProgram(machine, dos, kProgramPsp, kProgramStackTop);
  Console console(machine);
  console.colours = commandLine.colours;
  static LookUpState lookUp{};  // large; lives as long as the resident copy
  ResidentState state;
  session::ResidentHost host(machine, state);
  host.Prepare();
  PopUp popUp{console, dictionary, lookUp, options, host};
  HostPlatform platform(host);
  ResidentRun run{machine,     console, state,    ProgramStart{kProgramPsp, kProgramStackTop},
                  RunMainLoop, &popUp,  platform, stdout,
                  stderr};
  return RunResident(commandLine.hotKeyText, run);
}

}  // namespace pelu
