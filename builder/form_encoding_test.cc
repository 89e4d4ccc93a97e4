#include "builder/form_encoding.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "builder/coded_word.h"

namespace pelu {
namespace {

TEST(RecipesFor, FindsTheConsistentRecipes) {
  struct Case {
    const char* headword;
    const char* form;
    std::vector<FormRecipe> some;  // recipes that must be among those found
    size_t count;                  // how many there are
  };
  const Case cases[] = {
      // "s", "ks", "lks", "alks" after dropping 0 to 3 letters, and the
      // whole word once all four letters go.
      {"walk", "walks", {{false, 0, "s"}, {false, 3, "alks"}, {false, 4, "walks"}}, 5},
      // "st" is a code: dropping three would take it.
      {"stop", "stopped", {{false, 0, "ped"}, {false, 2, "opped"}, {false, kDoubleLast, "ed"}}, 4},
      {"grow", "grew", {{false, 2, "ew"}}, 1},
      // The coded "sing" is the code of "sin" and "g": dropping letters would
      // eat into the code in the look-up's list, so only a whole-word ending
      // works.
      {"sing", "sang", {{false, 4, "sang"}}, 1},
      // "into" codes as "int", which no recipe on the code of "in" gives.
      {"in", "into", {}, 0},
      {"look up", "looked up", {{false, 3, "ed up"}, {true, 0, "ed"}}, 7},
      {"walk", "walkingsticks", {}, 0},
  };
  for (const Case& c : cases) {
    std::vector<FormRecipe> got = RecipesFor(c.headword, c.form);
    EXPECT_EQ(got.size(), c.count) << c.headword << " -> " << c.form;
    for (const FormRecipe& want : c.some)
      EXPECT_NE(std::find(got.begin(), got.end(), want), got.end())
          << c.headword << " -> " << c.form << " lacks " << want.ending;
    for (const FormRecipe& r : got) {
      EXPECT_EQ(ApplyRecipe(c.headword, r), c.form);
      EXPECT_EQ(ApplyRecipe(CodeWord(c.headword), r), CodeWord(c.form));
    }
  }
}

TEST(RecipesFor, DoublesTheLetterOfAPrefixCodeWord) {
  // "sin" is a single code byte: doubling takes the code's last letter.
  EXPECT_EQ(ApplyRecipe(CodeWord("sin"), {false, kDoubleLast, "ed"}), CodeWord("sinned"));
  EXPECT_EQ(ApplyRecipe("sin", {false, kDoubleLast, "ed"}), "sinned");
}

struct EncodeCase {
  const char* headword;
  std::vector<std::string> forms;
  size_t bytes;
};

TEST(EncodeForms, ChoosesTheShortestCodingAndDecodesBack) {
  const EncodeCase cases[] = {
      {"walk", {"walks", "walked", "walking"}, 2},              // one suffix list
      {"love", {"loves", "loved", "loving"}, 2},                // suffix list after one drop
      {"stop", {"stops", "stopped", "stopping"}, 4},            // "ped", "pping"
      {"look up", {"looks up", "looked up", "looking up"}, 3},  // split marker first
      {"carry", {"carries", "carried", "carrying"}, 4},         // "ies", "ied", "ying"
      {"sing", {"sings", "singing", "sang", "sung"}, 6},
  };
  for (const EncodeCase& c : cases) {
    std::vector<uint8_t> markers;
    std::vector<std::string> used;
    ASSERT_TRUE(EncodeForms(c.headword, c.forms, nullptr, markers, &used, nullptr)) << c.headword;
    EXPECT_EQ(markers.size(), c.bytes) << c.headword;
    EndingTableBuilder builder;
    for (const std::string& record : used) builder.Use(record);
    EndingTableDesign table = builder.Build();
    ASSERT_TRUE(EncodeForms(c.headword, c.forms, &table, markers, nullptr, nullptr));
    EXPECT_EQ(markers.size(), c.bytes) << c.headword;
    std::vector<std::string> plain, coded;
    ASSERT_TRUE(DecodeForms(c.headword, markers, table, false, plain));
    ASSERT_TRUE(DecodeForms(c.headword, markers, table, true, coded));
    EXPECT_EQ(plain, c.forms) << c.headword;
    ASSERT_EQ(coded.size(), c.forms.size());
    for (size_t i = 0; i < coded.size(); ++i) EXPECT_EQ(coded[i], CodeWord(c.forms[i]));
  }
}

TEST(EncodeForms, ReportsFormsWithoutRecipe) {
  std::vector<uint8_t> markers;
  std::vector<int> failed;
  EXPECT_FALSE(EncodeForms("in", {"ins", "into"}, nullptr, markers, nullptr, &failed));
  EXPECT_EQ(failed, std::vector<int>{1});
}

TEST(EncodeForms, NamesTheFormThatBreaksTheOrder) {
  // "setl down" is built on the split first word, "setle g" on the whole
  // headword, which cannot follow the split marker: each alone is fine.
  const std::vector<std::string> forms = {"setl down", "setle g"};
  std::vector<uint8_t> markers;
  for (const std::vector<std::string>& one :
       {std::vector<std::string>{forms[0]}, std::vector<std::string>{forms[1]}})
    EXPECT_TRUE(EncodeForms("setle down", one, nullptr, markers, nullptr, nullptr));
  std::vector<int> failed;
  EXPECT_FALSE(EncodeForms("setle down", forms, nullptr, markers, nullptr, &failed));
  EXPECT_EQ(failed, std::vector<int>{1});
  // The same with a table that holds every ending the forms need.
  EndingTableBuilder builder;
  for (const char* record : {"l", "g", "e g"}) builder.Use(record);
  EndingTableDesign table = builder.Build();
  failed.clear();
  EXPECT_FALSE(EncodeForms("setle down", forms, &table, markers, nullptr, &failed));
  EXPECT_EQ(failed, std::vector<int>{1});
}

TEST(EndingTableBuilder, KeepsSelectorsInGroupZeroAndSpillsOver) {
  EndingTableBuilder builder;
  for (int i = 0; i < 300; ++i) builder.Use("e" + std::to_string(i), 1000 - i);
  builder.Use(".4", 1);
  EndingTableDesign table = builder.Build();
  EndingRef ref;
  ASSERT_TRUE(table.Find(".4", ref));
  EXPECT_EQ(ref.group, 0);
  ASSERT_TRUE(table.Find("e299", ref));
  EXPECT_EQ(ref.group, 1);
  EXPECT_EQ(table.groups[0].size(), 225u);
  EXPECT_EQ(table.RecordCount(), 675);
  EXPECT_EQ(table.Bytes().size(), 675u * 8);
}

}  // namespace
}  // namespace pelu
