// The steps of a pelu-mkdict build, in the order main takes them: the
// candidate entries read (a text source, or WordNet and the word lists),
// the dictionary built and checked, its files written, the report, and the
// accuracy measured.  Each step says on standard error why it failed.
#ifndef PELU_TOOLS_MKDICT_BUILD_COMMAND_H_
#define PELU_TOOLS_MKDICT_BUILD_COMMAND_H_

#include <string>
#include <vector>

#include "builder/dictionary_builder.h"
#include "builder/entry_plan.h"
#include "builder/word_levels.h"
#include "tools/mkdict/build_options.h"

namespace pelu {

// The candidate entries, the problems of the text source's lines, and the
// word lists' levels (WordNet builds).
struct BuildInput {
  std::vector<EntryPlan> plans;
  std::vector<std::string> problems;
  WordLevels levels;
};

// A text source's entries; sets the build options a text source takes (every
// line as given, no entry limit unless asked, the source's name).
bool ReadTextInput(MkdictOptions& options, BuildInput& input);
// WordNet's entries, ranked by the word lists and the frequency list, with
// the reviewed source of --add merged in; the counts go to the report.
bool ReadWordNetInput(MkdictOptions& options, BuildInput& input);
// Builds the file's bytes and checks them: false (nothing to write) for
// lines or forms that cannot be stored without --skip-bad, no entries, a
// file that breaks a rule or fails --verify.
bool BuildAndCheck(const MkdictOptions& options, BuildInput& input, BuiltDictionary& built);
// The data file, its suggestion index and the --dump file.
bool WriteOutputs(const MkdictOptions& options, const BuiltDictionary& built);
void ReportWritten(const MkdictOptions& options, const BuiltDictionary& built, double seconds);
// Reads the --accuracy-targets file, and measures with --accuracy.
bool MeasureAsked(const MkdictOptions& options, const BuiltDictionary& built,
                  const WordLevels& levels);

}  // namespace pelu

#endif  // PELU_TOOLS_MKDICT_BUILD_COMMAND_H_
