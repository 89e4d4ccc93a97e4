// The file check's rule on the size of the form list agrees with what the
// look-up builds: a file it calls sound has every form shown, one it faults
// has forms left out.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dictfile/bucket_read.h"
#include "dictfile/file_check.h"
#include "lookup/look_up_state.h"
#include "lookup/word_forms.h"
#include "testsupport/dict_builder.h"

namespace pelu {
namespace {

TEST(FormListCheck, AgreesWithTheFormsBuilt) {
  struct Case {
    std::string markers;
    int bytes;  // of the list the markers ask for
  };
  // A headword of 20 (21 bytes), six times ".1" (70 bytes each), then "s"
  // after dropping none (22 bytes) and three or four letters (19 or 18).
  const std::string lists = Bytes({0xE1, 1, 1, 1, 1, 1, 1, 0});
  const Case cases[] = {
      {lists + Bytes({0xE4, 0, 0xE5, 0, 0xFF}), 500},
      {lists + Bytes({0xE4, 0, 0xE4, 0, 0xFF}), 501},
      {lists + Bytes({0xE5, 0, 0xE5, 0, 0xFF}), 499},
      {Bytes({0xE1, 1, 1, 1, 1, 1, 1, 1, 1, 0xFF}), 581},
  };
  for (const Case& c : cases) {
    TestDictionary d;
    d.endings[0] = "s";
    d.endings[1] = ".1";
    d.entries = {{.headword = "abcdefghijklmnopqrst", .definition = "x", .markers = c.markers}};
    auto t = LoadTestDictionary(d);
    ASSERT_EQ(t->result, LoadResult::Loaded);
    const CheckReport report = CheckDataFile(t->file, t->dict);
    const bool faulted =
        report.problemCounts[static_cast<int>(CheckRule::FormListOverflow) - 1] > 0;
    EXPECT_EQ(faulted, c.bytes > kFormListSize) << c.bytes;

    auto state = std::make_unique<LookUpState>();
    const uint16_t bucket = t->dict.index.entries[0].bucketNumber;
    const int16_t slots = ReadBucket(t->dict, bucket, state->CandidateBuffer, kCandidateSlots);
    const int16_t forms =
        BuildForms(t->dict.endings, *state, state->CandidateBuffer, slots, FormsFor::Display);
    const int asked = 1 + 3 * (c.bytes == 581 ? 8 : 6) + (c.bytes == 581 ? 0 : 3);
    EXPECT_EQ(forms < asked, faulted) << c.bytes << ": " << forms << " of " << asked;
  }
}

}  // namespace
}  // namespace pelu
