/*
 * Checks which words a text yields, how a speller judges them, where the personal list lives and
 * how the accept list's bytes behave when rebuilt or damaged. The splitting tests need no speller:
 * they gather the spans ForEachWord hands out. The speller tests share a fixture that builds a
 * small accept list and points XDG_CONFIG_HOME at a fresh directory, which must happen before a
 * speller is opened, as the personal list's path comes from that variable. The path test also
 * changes the process environment, so it saves what it found there.
 */
#include "spell/speller.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace pelu::spell {
namespace {

std::vector<std::string> Words(std::string_view text, TextKind kind = TextKind::kProse) {
  std::vector<std::string> out;
  ForEachWord(text, kind, [&](WordSpan w) { out.emplace_back(text.substr(w.offset, w.length)); });
  return out;
}

using List = std::vector<std::string>;

// The expected lists depend on order as well as content, since spans arrive in text order. In
// prose a digit or underscore drops the whole word, while code is cut there: "getValue2" gives
// "get" and "Value", but "x2y" leaves only single letters and so nothing.
TEST(ForEachWord, WhatIsCheckedAndWhatIsSkipped) {
  struct Case {
    const char* text;
    TextKind kind;
    List words;
  };
  // An apostrophe or hyphen stays only between two letters, so "students'" loses its last mark and
  // "x-" shrinks to a single letter, which is dropped. In code "iPhone" is cut before the P, the
  // lone "i" is dropped and "Phone" remains. "XMLHttpRequest" is cut before the H because a
  // lower-case letter follows it.
  const Case cases[] = {
      {"Hello, world!", TextKind::kProse, {"Hello", "world"}},
      {"don't 'quoted' students' Pelu\xE2\x80\x99s",
       TextKind::kProse,
       {"don't", "quoted", "students", "Pelu\xE2\x80\x99s"}},
      {"well-known -- co-op - x-", TextKind::kProse, {"well-known", "co-op"}},
      {"3.14 42 abc123 R2D2 1st", TextKind::kProse, {}},
      {"see https://example.org/path and www.example.com", TextKind::kProse, {"see", "and"}},
      {"mail me@example.org or <a.b@c.de>", TextKind::kProse, {"mail", "or"}},
      {"/usr/share ~/x ./run libs/config main.cpp e.g. and/or", TextKind::kProse, {}},
      {"a I x y", TextKind::kProse, {}},  // single letters
      {"snake_case in prose", TextKind::kProse, {"in", "prose"}},
      {"naïve café", TextKind::kProse, {"naïve", "café"}},
      {"Москва word", TextKind::kProse, {"word"}},  // another script
      {"bad\xFFword good", TextKind::kProse, {"good"}},
      {"bin\x01\x02ary good", TextKind::kProse, {"good"}},
      {"\xE2\x80\x9Cquoted\xE2\x80\x9D", TextKind::kProse, {"quoted"}},
      {"parseHTTPRequest snake_case_name x2y",
       TextKind::kCode,
       {"parse", "HTTP", "Request", "snake", "case", "name"}},
      {"getValue2 don't", TextKind::kCode, {"get", "Value", "don't"}},
      {"iPhone XMLHttpRequest", TextKind::kCode, {"Phone", "XML", "Http", "Request"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Words(c.text, c.kind), c.words) << c.text;
}

TEST(ForEachWord, OffsetsAreBytesIntoTheText) {
  const std::string text = "  naïve  wörd";
  std::vector<WordSpan> spans;
  ForEachWord(text, TextKind::kProse, [&](WordSpan w) { spans.push_back(w); });
  ASSERT_EQ(spans.size(), 2u);
  // The ï takes two bytes, so "naïve" covers bytes 2 to 7; two spaces follow, which puts "wörd" at
  // 10 with a length of 5.
  EXPECT_EQ(spans[0].offset, 2u);
  EXPECT_EQ(spans[0].length, 6u);
  EXPECT_EQ(spans[1].offset, 10u);
  EXPECT_EQ(spans[1].length, 5u);
}

class SpellerRules : public testing::Test {
 protected:
  // Runs before each test body, so every speller opened there finds an empty directory and hence
  // an empty personal list.
  void SetUp() override {
    // A writable array, because mkdtemp replaces the X's in place with the name it made.
    char dir[] = "/tmp/pelu-speller-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    dir_ = dir;
    setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
    // Kept in a member because OpenWords reads bytes that the caller keeps; they outlive the
    // spellers local to the tests. "hello" is given twice to cover a duplicate in the input.
    bytes_ = BuildAcceptList({"hello", "world", "Paris", "eBay", "NASA", "don't", "well", "known",
                              "dog", "students", "naive", "cafe", "x-ray", "operate", "hello"});
  }
  void TearDown() override {
    std::system(("rm -rf " + dir_).c_str());
    unsetenv("XDG_CONFIG_HOME");
  }
  std::string dir_, bytes_;
};

TEST_F(SpellerRules, JudgesCaseFormsAndCompounds) {
  Speller speller;
  std::string error;
  ASSERT_TRUE(speller.OpenWords(bytes_, error)) << error;
  struct Case {
    const char* word;
    bool sentenceStart;
    bool correct;
  };
  // "co" and "non" are not listed, so "co-operate" and "non-hello" pass only because those parts
  // lead the compound; "hello-non" fails. "dogs's" fails because its root "dogs" is not listed
  // either. "naïve" passes through the unaccented "naive", whereas "naïf" has no listed
  // counterpart.
  const Case cases[] = {
      {"hello", false, true},      {"Hello", false, true},  // capitalised anywhere
      {"HELLO", false, true},      {"hELLO", false, false},
      {"helo", false, false},      {"Paris", false, true},
      {"PARIS", false, true},      {"paris", false, false},
      {"eBay", false, true},       {"EBAY", false, true},
      {"EBay", false, false},      {"EBay", true, true},
      {"ebay", false, false},      {"NASA", false, true},
      {"Nasa", false, false},      {"nasa", false, false},
      {"dog's", false, true},      {"Dog's", false, true},
      {"DOG'S", false, true},      {"dog\xE2\x80\x99s", false, true},
      {"Paris's", false, true},    {"dogs's", false, false},
      {"don't", false, true},      {"don\xE2\x80\x99t", false, true},
      {"dont", false, false},      {"well-known", false, true},
      {"Well-Known", false, true}, {"well-knwn", false, false},
      {"x-ray", false, true},      {"co-operate", false, true},
      {"non-hello", false, true},  {"hello-non", false, false},
      {"naïve", false, true},      {"café", false, true},
      {"Café", false, true},       {"naïf", false, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(speller.IsCorrect(c.word, c.sentenceStart), c.correct)
        << c.word << (c.sentenceStart ? " (sentence start)" : "");
}

TEST_F(SpellerRules, BlamesTheWrongPartOfACompound) {
  Speller speller;
  std::string error;
  ASSERT_TRUE(speller.OpenWords(bytes_, error)) << error;
  // The parts start at 0, 5 and 10, each hyphen taking one byte. "well" is listed, so only the
  // other two are reported, with offsets into the whole compound.
  const std::vector<WordSpan> parts = speller.MisspeltParts("well-knwn-wrld");
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0].offset, 5u);
  EXPECT_EQ(parts[0].length, 4u);
  EXPECT_EQ(parts[1].offset, 10u);
  EXPECT_EQ(parts[1].length, 4u);
  EXPECT_EQ(speller.MisspeltParts("helo").size(), 1u);
  std::string root;
  EXPECT_EQ(speller.Judge("dog's", false, &root), Speller::Verdict::kRoot);
  EXPECT_EQ(root, "dog");
  // A null root is allowed here, as this verdict has no root to hand back. The whole compound is
  // not listed; its two parts are.
  EXPECT_EQ(speller.Judge("well-known", false, nullptr), Speller::Verdict::kCompound);
  EXPECT_EQ(speller.Judge("hello", false, nullptr), Speller::Verdict::kListed);
}

TEST_F(SpellerRules, PersonalAndSessionWords) {
  std::string error;
  {
    // The inner scope destroys this speller before the second one opens, so what the second knows
    // beyond the accept list can come only from the file.
    Speller speller;
    ASSERT_TRUE(speller.OpenWords(bytes_, error)) << error;
    EXPECT_EQ(speller.personalPath(), dir_ + "/pelu/words");
    EXPECT_FALSE(speller.IsCorrect("Pelu"));
    ASSERT_TRUE(speller.AddToPersonal("Pelu", error)) << error;
    EXPECT_TRUE(speller.IsCorrect("Pelu"));
    EXPECT_TRUE(speller.IsCorrect("PELU"));
    EXPECT_FALSE(speller.IsCorrect("pelu"));  // its case holds, as a listed name's does
    EXPECT_FALSE(speller.IsCorrect("frobnicate"));
    speller.AcceptForSession("frobnicate");
    EXPECT_TRUE(speller.IsCorrect("frobnicate"));  // also after a cached "no"
    EXPECT_FALSE(speller.AddToPersonal("two words", error));
  }
  std::ifstream file(dir_ + "/pelu/words");
  std::string line;
  // The file's first line must be the added word alone, without its newline as getline strips it.
  ASSERT_TRUE(std::getline(file, line));
  EXPECT_EQ(line, "Pelu");
  Speller again;
  ASSERT_TRUE(again.OpenWords(bytes_, error)) << error;
  EXPECT_TRUE(again.IsCorrect("Pelu"));
  EXPECT_FALSE(again.IsCorrect("frobnicate"));  // the session's word is gone
}

TEST(PersonalListPath, FollowsXdgConfigHomeElseHome) {
  const char* savedXdg = std::getenv("XDG_CONFIG_HOME");
  // Copied at once, since the setenv calls below may invalidate the pointer getenv returned.
  const std::string xdg = savedXdg ? savedXdg : "";
  // Gives HOME a value if it had none, so the std::string built from it next never receives null.
  setenv("HOME", std::getenv("HOME") ? std::getenv("HOME") : "/root", 1);
  const std::string home = std::getenv("HOME");
  setenv("XDG_CONFIG_HOME", "/x/config", 1);
  EXPECT_EQ(PersonalListPath(), "/x/config/pelu/words");
  setenv("XDG_CONFIG_HOME", "relative", 1);  // not absolute: ignored
  EXPECT_EQ(PersonalListPath(), home + "/.config/pelu/words");
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(PersonalListPath(), home + "/.config/pelu/words");
  // When the variable was not set at the start, the unsetenv above has already put that state
  // back.
  if (savedXdg) setenv("XDG_CONFIG_HOME", xdg.c_str(), 1);
}

TEST(AcceptList, SameWordsSameBytesAndDamageRefused) {
  const std::string a = BuildAcceptList({"b", "a", "A", "c"});
  EXPECT_EQ(a, BuildAcceptList({"c", "A", "a", "b", "a"}));
  AcceptList list;
  std::string error;
  ASSERT_TRUE(list.OpenBytes(a, error)) << error;
  // Spellings are counted, not folded words: "a" and "A" share one fold but count as two, with "b"
  // and "c" making four.
  EXPECT_EQ(list.size(), 4u);
  EXPECT_EQ(list.Spellings("a"), "A\na\n");
  EXPECT_EQ(list.Spellings("d"), "");
  // The cuts leave nothing, part of the header, the header alone, and all but the last byte.
  for (size_t cut : {size_t{0}, size_t{7}, kAcceptListHeaderSize, a.size() - 1}) {
    AcceptList damaged;
    EXPECT_FALSE(damaged.OpenBytes(std::string_view(a).substr(0, cut), error)) << cut;
  }
  std::string wrongSlots = a;
  wrongSlots[12] = 3;  // slots not a power of two
  AcceptList damaged;
  EXPECT_FALSE(damaged.OpenBytes(wrongSlots, error));
  // A table whose every slot points at a group of another fold: no endless probe.
  std::string full = a;
  // Writes 1, low byte first, into up to 16 four-byte slots, staying clear of the last 8 bytes.
  // OpenBytes is expected to accept the result, so the lookup itself has to bound its probing.
  for (size_t i = kAcceptListHeaderSize; i + 4 <= a.size() - 8; i += 4)
    if (i < kAcceptListHeaderSize + 4 * 16)
      full[i] = 1, full[i + 1] = full[i + 2] = full[i + 3] = 0;
  AcceptList odd;
  ASSERT_TRUE(odd.OpenBytes(full, error));
  EXPECT_EQ(odd.Spellings("zz"), "");
}

}  // namespace
}  // namespace pelu::spell
