#include "lookup/word_forms.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "testsupport/dict_builder.h"

namespace pelu {
namespace {

using Forms = std::vector<std::string>;

// The slots of an entry with the given stored headword, definition and
// marker bytes, in exactly `slots` slots (continuation digits "1", or "9" "0").
std::string Slots(const std::string& headword, const std::string& definition,
                  const std::string& markers, int slots = 1) {
  return EntryBytes({.headword = headword,
                     .definition = definition,
                     .markers = markers,
                     .coded = true,
                     .slots = slots});
}

struct Builder {
  EndingTable endings{};
  std::unique_ptr<LookUpState> state = std::make_unique<LookUpState>();
  char buffer[kCandidateBufferSize] = {};

  void Ending(int record, const char* text) { std::strncpy(endings.records[record], text, 8); }

  // Builds the forms of the entry at the buffer's start; slotsAvailable -1:
  // all the slots laid out.
  Forms Build(const std::string& slots, int16_t capitalise, int slotsAvailable = -1) {
    const FormsFor use = capitalise == 1 ? FormsFor::Display : FormsFor::Comparing;
    std::memset(buffer, 0, sizeof buffer);
    std::memcpy(buffer, slots.data(), slots.size());
    if (slotsAvailable < 0) slotsAvailable = static_cast<int>(slots.size() / 30);
    const int16_t n =
        BuildForms(endings, *state, buffer, static_cast<int16_t>(slotsAvailable), use);
    Forms forms;
    const char* p = state->FormList;
    for (int i = 0; i < n; ++i) {
      forms.emplace_back(p);
      p += forms.back().size() + 1;
    }
    EXPECT_LE(p - state->FormList, kFormListSize);
    return forms;
  }
};

struct Case {
  const char* what;
  std::string headword;
  std::string markers;
  Forms forms;
};

TEST(BuildForms, MarkerWalk) {
  Builder b;
  b.Ending(0, "s");
  b.Ending(1, "ed");
  b.Ending(2, "");
  b.Ending(3, "ing");
  b.Ending(4, "abcdefg");
  b.Ending(225 + 1, "er");
  b.Ending(450 + 1, "est");
  b.Ending(675 + 1, "ness");
  b.Ending(5, ".1");
  b.Ending(6, ".5");
  const Case cases[] = {
      {"no marker list", "walk", "", {"walk"}},
      {"first marker FFh", "walk", Bytes({0xFF, 0xE1, 0}), {"walk"}},
      {"k 0", "walk", Bytes({0xE1, 0, 1, 0xFF}), {"walk", "walks", "walked"}},
      {"k 1", "tidy", Bytes({0xE2, 1, 0xFF}), {"tidy", "tided"}},
      {"k 2", "ab", Bytes({0xE3, 0, 0xFF}), {"ab", "s"}},
      {"k 2, one letter", "a", Bytes({0xE3, 0, 0xFF}), {"a", "s"}},
      {"k 3", "abcde", Bytes({0xE4, 0, 0xFF}), {"abcde", "abs"}},
      {"k 4", "abcde", Bytes({0xE5, 0, 0xFF}), {"abcde", "as"}},
      {"k 5", "stop", Bytes({0xE6, 1, 3, 0xFF}), {"stop", "stopped", "stopping"}},
      {"empty ending", "sheep", Bytes({0xE1, 2, 0xFF}), {"sheep", "sheep"}},
      {"seven-letter ending", "x", Bytes({0xE1, 4, 0xFF}), {"x", "xabcdefg"}},
      {"group 1", "tall", Bytes({0xE7, 1, 0xFF}), {"tall", "taller"}},
      {"group 2", "tall", Bytes({0xED, 1, 0xFF}), {"tall", "tallest"}},
      {"group 3", "dark", Bytes({0xF3, 1, 0xFF}), {"dark", "darkness"}},
      {"group 3, k 5", "hot", Bytes({0xF8, 1, 0xFF}), {"hot", "hottness"}},
      {"groups in turn",
       "tall",
       Bytes({0xE1, 0, 0xE7, 1, 0xED, 1, 0xFF}),
       {"tall", "talls", "taller", "tallest"}},
      {"suffix list .1", "box", Bytes({0xE1, 5, 0xFF}), {"box", "boxes", "boxed", "boxing"}},
      {"suffix list after an ending",
       "box",
       Bytes({0xE1, 0, 5, 1, 0xFF}),
       {"box", "boxs", "boxes", "boxed", "boxing", "boxed"}},
      {"suffix list, k 1",
       "bake",
       Bytes({0xE2, 6, 0xFF}),
       {"bake", "baks", "baked", "baking", "baker"}},
      {"doubling with a suffix list",
       "quiz",
       Bytes({0xE6, 5, 0xFF}),
       {"quiz", "quizzes", "quizzed", "quizzing"}},
      {"split on a space",
       "cat burglar",
       Bytes({0xF9, 0xE1, 0, 1, 0xFF}),
       {"cat burglar", "cats burglar", "cated burglar"}},
      {"split on a hyphen",
       "mother-in-law",
       Bytes({0xF9, 0xE1, 0, 0xFF}),
       {"mother-in-law", "mothers-in-law"}},
      {"split with a suffix list",
       "pass by",
       Bytes({0xF9, 0xE1, 5, 0xFF}),
       {"pass by", "passes by", "passed by", "passing by"}},
      {"split without space or hyphen ends the walk",
       "walk",
       Bytes({0xE1, 0, 0xF9, 0xE1, 1, 0xFF}),
       {"walk", "walks"}},
      {"capitalisation marker in the coded walk",
       "rome",
       Bytes({0xE1, 0, 0xFD, 0xFF}),
       {"rome", "romes"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(b.Build(Slots(c.headword, "", c.markers, 1), 0), c.forms) << c.what;
  }
}

TEST(BuildForms, StopsAtTheContentEnd) {
  Builder b;
  b.Ending(0, "s");
  // Marker at offset 4, then zero data bytes (ending 0) up to offset 27: the
  // bytes at 28 and 29 are outside the walk.
  Forms expected = {"ab"};
  expected.insert(expected.end(), 23, "abs");
  EXPECT_EQ(b.Build(Slots("ab", "", Bytes({0xE1}), 1), 0), expected);

  // The same in a two-slot entry: data bytes up to offset 57.
  std::string two = Slots("ab", std::string(27, 'x'), Bytes({0xE1}), 2);
  expected.assign(1, "ab");
  expected.insert(expected.end(), 57 - 34 + 1, "abs");
  EXPECT_EQ(b.Build(two, 0), expected);
}

TEST(BuildForms, MarkerListAcrossASlotBoundary) {
  Builder b;
  b.Ending(0, "s");
  b.Ending(1, "ed");
  b.Ending(3, "ing");
  // "walk", a definition of 20 bytes, then E1h at offset 26: its data bytes
  // 0, 1, 3 lie at 27, 28, 29 and in the second slot after its header.
  std::string definition(20, 'd');
  std::string slots = Slots("walk", definition, Bytes({0xE1, 0, 1, 3, 0xE1, 1, 0xFF}), 2);
  ASSERT_EQ(static_cast<uint8_t>(slots[26]), 0xE1);
  ASSERT_EQ(slots[30], '1');
  EXPECT_EQ(b.Build(slots, 0), (Forms{"walk", "walks", "walked", "walking", "walked"}));

  // A marker that falls right on the boundary: the header is skipped.
  definition.assign(23, 'd');
  slots = Slots("walk", definition, Bytes({0xE1, 0, 0xE1, 1, 0xFF}), 2);
  ASSERT_EQ(static_cast<uint8_t>(slots[29]), 0xE1);
  EXPECT_EQ(b.Build(slots, 0), (Forms{"walk", "walks", "walked"}));

  // A list that starts in the second slot crosses into the third.
  definition.assign(51, 'd');
  slots = Slots("walk", definition, Bytes({0xE1, 0, 0, 1, 3, 0xFF}), 3);
  ASSERT_EQ(static_cast<uint8_t>(slots[59]), 0xE1);
  EXPECT_EQ(b.Build(slots, 0), (Forms{"walk", "walks", "walks", "walked", "walking"}));
}

TEST(BuildForms, DisplayExpandsAndCapitalises) {
  Builder b;
  b.Ending(0, "s");
  b.Ending(1, "er");
  // "\x23" is the code of "in"; "\x21" that of "ch".
  const std::string chain = Slots(
      "\x21"
      "ain",
      "", Bytes({0xE1, 0, 0xFF}));
  EXPECT_EQ(b.Build(chain, 0), (Forms{"\x21"
                                      "ain",
                                      "\x21"
                                      "ains"}));
  EXPECT_EQ(b.Build(chain, 1), (Forms{"chain", "chains"}));

  // A headword that is only a code doubles the prefix's last letter, coded or
  // not.
  const std::string in = Slots("\x23", "", Bytes({0xE6, 1, 0xFF}));
  EXPECT_EQ(b.Build(in, 0), (Forms{"\x23",
                                   "\x23"
                                   "ner"}));
  EXPECT_EQ(b.Build(in, 1), (Forms{"in", "inner"}));

  // Type 1 after two forms: all three strings go to Capitalise.
  const std::string rome = Slots("new york", "", Bytes({0xE1, 0, 0xE1, 1, 0xFD, 0xE1, 0, 0xFF}));
  EXPECT_EQ(b.Build(rome, 1), (Forms{"New york", "New yorks", "New yorker"}));
  EXPECT_EQ(b.Build(rome, 0), (Forms{"new york", "new yorks", "new yorker", "new yorks"}))
      << "coded, the marker is no capitalisation and the walk goes on";
  EXPECT_EQ(b.Build(Slots("abc", "", Bytes({0xE1, 0, 0xFE, 0xFF}), 1), 1), (Forms{"Abc", "Abcs"}));
  EXPECT_EQ(b.Build(Slots("mcfee", "", Bytes({0xE1, 0, 0xFC, 0xFF}), 1), 1),
            (Forms{"McFee", "mcfees"}));
}

TEST(BuildForms, BadSelectorAddsNothing) {
  Builder b;
  b.Ending(0, "s");
  b.Ending(1, ".7");
  b.Ending(2, ".");
  const std::string e = Slots("walk", "", Bytes({0xE1, 1, 0, 2, 0, 0xFF}));
  EXPECT_EQ(b.Build(e, 0), (Forms{"walk", "walks", "walks"}));
  EXPECT_EQ(b.state->BadSelectorCount, 2);
  b.Build(e, 1);
  EXPECT_EQ(b.state->BadSelectorCount, 4);
}

TEST(BuildForms, EntryCutShortByTheBufferEnd) {
  Builder b;
  b.Ending(0, "s");
  // Three slots laid out, the marker list running to the third; only two
  // were read, so the walk stops at the second slot's content end (57).
  std::string slots =
      Slots("ab", std::string(40, 'd'), std::string(1, '\xE1') + std::string(39, '\0'), 3);
  slots.resize(60);
  Forms expected = {"ab"};
  expected.insert(expected.end(), 57 - 47 + 1, "abs");
  EXPECT_EQ(b.Build(slots, 0, 2), expected);
  EXPECT_EQ(b.Build(slots, 0, 1), (Forms{"ab"}));
  EXPECT_EQ(b.Build(slots, 0, 0), (Forms{""}));
}

TEST(BuildForms, FormListIsBoundedAtItsCapacity) {
  Builder b;
  b.Ending(0, "abcdefg");
  b.Ending(1, ".5");
  // A 20-letter headword with 60 long forms would need far more than 500
  // bytes; whole forms are kept up to the capacity and the rest left out.
  const std::string head(20, 'h');
  std::string markers = Bytes({0xE6});
  markers += std::string(61, '\0');
  std::string slots = Slots(head, "", markers, 3);
  Forms forms = b.Build(slots, 0);
  const size_t formBytes = 20 + 1 + 7 + 1;
  EXPECT_EQ(forms.size(), 1 + (kFormListSize - 21) / formBytes);
  for (size_t i = 1; i < forms.size(); ++i) EXPECT_EQ(forms[i], head + "habcdefg");

  // A capitalisation marker at the end still applies to the forms kept.
  markers = Bytes({0xE1});
  markers += std::string(25, '\x01');
  markers += Bytes({0xFD});
  b.Ending(1, ".5");
  slots = Slots("abcdefghijklmnopqrs", "", markers, 3);
  forms = b.Build(slots, 1);
  ASSERT_GT(forms.size(), 1u);
  EXPECT_EQ(forms[0], "ABCDEFGHIJKLMNOPQRS");
  size_t bytes = 0;
  for (const std::string& f : forms) bytes += f.size() + 1;
  EXPECT_LE(bytes, static_cast<size_t>(kFormListSize));
  EXPECT_GT(bytes, static_cast<size_t>(kFormListSize) - 24);
}

TEST(BuildForms, LongHeadwordIsCut) {
  Builder b;
  // No zero byte within the head slot: the headword is cut at 20.
  std::string slots(30, 'q');
  EXPECT_EQ(b.Build(slots, 0), (Forms{std::string(20, 'q')}));
  // Expanded beyond 20 characters: cut at 20 too.
  slots = Slots("\x3C" + std::string(19, 'a'), "", "", 1);  // "trans"
  EXPECT_EQ(b.Build(slots, 1), (Forms{"trans" + std::string(15, 'a')}));
}

}  // namespace
}  // namespace pelu
