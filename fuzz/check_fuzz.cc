// A data file of arbitrary bytes, checked as pelu-query check checks it.  The
// check must not crash or read outside the file on any bytes, and its report
// must hold together: counts that match the problems listed, problems that
// name real buckets and slots, a verdict that follows from them, and the same
// report when the file is checked again.
#include <cstdint>
#include <memory>
#include <vector>

#include "dictfile/dictionary.h"
#include "dictfile/file_check.h"
#include "dictfile/memory_data_file.h"
#include "fuzz/check.h"

namespace pelu {
namespace {

void CheckConsistent(const CheckReport& r) {
  int32_t counted[kCheckRuleCount] = {};
  bool error = false;
  for (const CheckProblem& p : r.problems) {
    const int rule = static_cast<int>(p.rule);
    Check(rule >= 1 && rule <= kCheckRuleCount, "problem with an unknown rule");
    ++counted[rule - 1];
    Check(CheckRuleName(p.rule) != nullptr && CheckRuleMessage(p.rule) != nullptr,
          "rule without name or message");
    Check(p.slot < r.slots || r.load != LoadResult::Loaded, "problem about a slot past the end");
    error = error || !IsWarning(p.rule);
  }
  for (int i = 0; i < kCheckRuleCount; ++i)
    Check(counted[i] == r.problemCounts[i], "rule counts differ from the problems listed");
  Check(r.Sound() == !error, "verdict does not follow from the problems");
  if (r.load != LoadResult::Loaded) {
    Check(r.problems.size() == 1 && r.problems[0].rule == CheckRule::Load,
          "a refused file with other problems than its refusal");
    return;
  }
  Check(r.entries <= r.slots, "more entries than slots");
  Check(r.largestBucket <= r.slots, "a bucket larger than the file");
}

int FuzzCheck(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  MemoryDataFile file(bytes);
  auto dict = std::make_unique<Dictionary>();
  const CheckReport first = CheckDataFile(file, *dict);
  CheckConsistent(first);

  MemoryDataFile again(bytes);
  auto dict2 = std::make_unique<Dictionary>();
  const CheckReport second = CheckDataFile(again, *dict2);
  Check(second.problems.size() == first.problems.size() && second.entries == first.entries &&
            second.wordForms == first.wordForms,
        "a second check reports otherwise");
  for (size_t i = 0; i < first.problems.size(); ++i)
    Check(first.problems[i].rule == second.problems[i].rule &&
              first.problems[i].detail == second.problems[i].detail,
          "a second check reports otherwise");
  return 0;
}

}  // namespace
}  // namespace pelu

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return pelu::FuzzCheck(data, size);
}
