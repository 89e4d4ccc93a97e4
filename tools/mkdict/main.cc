// pelu-mkdict: builds PELU.dat from WordNet and graded word lists, or from a
// plain text source.  The build report goes to standard error.  The
// command line and the build's steps are the tool's library
// (tools/mkdict/build_options.h, build_command.h); the builder/ library does
// the work.
#include <chrono>
#include <cstring>

#include "tools/mkdict/build_command.h"
#include "tools/mkdict/build_options.h"
#include "tools/mkdict/lexicon_command.h"

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--lexicon") == 0) return pelu::LexiconCommand(argc, argv);
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  pelu::MkdictOptions options;
  const int parsed = pelu::ParseMkdictOptions(argc, argv, options);
  if (parsed != pelu::kBuildGoesOn) return parsed;

  pelu::BuildInput input;
  const bool read = options.textPath.empty() ? pelu::ReadWordNetInput(options, input)
                                             : pelu::ReadTextInput(options, input);
  if (!read) return 1;
  pelu::BuiltDictionary built;
  if (!pelu::BuildAndCheck(options, input, built)) return 1;
  if (!pelu::WriteOutputs(options, built)) return 1;
  pelu::ReportWritten(options, built, std::chrono::duration<double>(Clock::now() - start).count());
  return pelu::MeasureAsked(options, built, input.levels) ? 0 : 1;
}
