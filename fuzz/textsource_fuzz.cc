// A text source of arbitrary bytes, built as pelu-mkdict --text builds it.
// Whatever the source holds, the build must not crash, and a file it writes
// must be one the check calls sound without a single warning and in which
// every headword and form is found exact on its own entry.  Every line the
// reader took either becomes an entry or is named in a problem.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "builder/dictionary_builder.h"
#include "builder/text_source.h"
#include "builder/verify.h"
#include "dictfile/dictionary.h"
#include "dictfile/file_check.h"
#include "dictfile/memory_data_file.h"
#include "fuzz/check.h"

namespace pelu {
namespace {

// The line number a problem names ("line 12: ..."), or 0.
int ProblemLine(const std::string& problem) {
  if (problem.compare(0, 5, "line ") != 0) return 0;
  return std::atoi(problem.c_str() + 5);
}

int FuzzTextSource(const uint8_t* data, size_t size) {
  static std::FILE* const sink = std::fopen("/dev/null", "w");
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> problems;
  std::vector<EntryPlan> plans = ReadTextSource(text, problems);
  AddPointerEntries(plans);
  std::set<int> lines;
  for (const EntryPlan& plan : plans) lines.insert(plan.line);

  // The options pelu-mkdict builds a text source with.
  BuildOptions options;
  options.threeSlotTop = 4000;
  options.strict = true;
  BuiltDictionary built;
  std::string error;
  Check(BuildDictionary(std::move(plans), options, built, error), "the build failed");

  std::set<int> accounted;
  for (const PlacedEntry& e : built.entries) accounted.insert(e.line);
  for (const std::string& p : built.report.problems) accounted.insert(ProblemLine(p));
  for (int line : lines) Check(accounted.count(line) == 1, "a line was left out silently");
  if (built.entries.empty()) return 0;

  MemoryDataFile file(std::vector<uint8_t>(built.bytes.begin(), built.bytes.end()));
  auto dict = std::make_unique<Dictionary>();
  const CheckReport report = CheckDataFile(file, *dict);
  if (!report.problems.empty()) {
    const CheckProblem& p = report.problems.front();
    std::fprintf(stderr, "%s at bucket %d slot %d: %s\n", CheckRuleName(p.rule), p.bucket, p.slot,
                 p.detail.c_str());
  }
  Check(report.problems.empty(), "the check finds fault with a built file");
  Check(report.entries == static_cast<int32_t>(built.entries.size()),
        "the check counts other entries than were built");

  // Quiet when it passes; the failures told when it does not.
  VerifyReport verify;
  if (!VerifyBytes(built.bytes, built, verify, sink)) {
    VerifyReport again;
    VerifyBytes(built.bytes, built, again, stderr);
    Check(false, "a built file fails to verify");
  }
  return 0;
}

}  // namespace
}  // namespace pelu

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return pelu::FuzzTextSource(data, size);
}
