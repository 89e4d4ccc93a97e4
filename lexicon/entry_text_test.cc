/*
 * Checks the line breaker alone, then both entry layouts, against exact expected strings. The two
 * layouts share one hand-built entry with a noun sense and two adjective senses, which makes the
 * numbering restart once and then run on.
 */
#include "lexicon/entry_text.h"

#include <gtest/gtest.h>

#include "lexicon/schema.h"

namespace pelu {
namespace {

LexiconEntry Sample() {
  LexiconEntry e;
  e.headword = "good";
  LexiconSenseText s;
  s.pos = kLexiconNoun;
  s.gloss = "benefit";
  s.examples = {"for your own good"};
  s.synonyms = {"goodness"};
  e.senses.push_back(s);
  // Starts afresh so that the noun's example and synonym don't carry over; the third sense below
  // keeps the adjective's part of speech on purpose and replaces only gloss and antonyms.
  s = LexiconSenseText();
  s.pos = kLexiconAdjective;
  s.gloss = "having desirable or positive qualities";
  s.antonyms = {"bad"};
  e.senses.push_back(s);
  s.gloss = "morally admirable";
  s.antonyms = {};
  e.senses.push_back(s);
  return e;
}

TEST(LexiconText, WrapsAtTheWidthWithAHangingIndent) {
  EXPECT_EQ(WrapText("one two three four", "1. ", "   ", 10), "1. one two\n   three\n   four\n");
  EXPECT_EQ(WrapText("one two three four", "1. ", "   ", 0), "1. one two three four\n");
  // A word longer than the line stands alone.
  EXPECT_EQ(WrapText("a extraordinarily b", "", "", 6), "a\nextraordinarily\nb\n");
}

TEST(LexiconText, DefineShowsNumberedSensesPerPartOfSpeech) {
  LexiconEntry e = Sample();
  EXPECT_EQ(DefineText(e, "good", 0),
            "good\n"
            "  noun\n"
            "    1. benefit; \"for your own good\"\n"
            "       synonyms: goodness\n"
            "  adj\n"
            "    1. having desirable or positive qualities\n"
            "       opposites: bad\n"
            "    2. morally admirable\n");
  e.formOf = "good";
  // The first 83 bytes are exactly the four lines expected here. The third is 29 bytes long, and
  // adding the last word with its quote would make 35, over the limit of 30.
  EXPECT_EQ(DefineText(e, "better", 30).substr(0, 83),
            "good  (better is a form of good)\n"
            "  noun\n"
            "    1. benefit; \"for your own\n"
            "       good\"\n");
}

TEST(LexiconText, DictAnswersInTheLayoutOfWordNetDatabases) {
  // The longest line is 65 bytes, so nothing wraps at 72.
  EXPECT_EQ(DictEntryText(Sample()),
            "  good\n"
            "      n 1: benefit; \"for your own good\" [syn: {good}, {goodness}]\n"
            "      adj 1: having desirable or positive qualities [ant: {bad}]\n"
            "      2: morally admirable\n");
}

}  // namespace
}  // namespace pelu
