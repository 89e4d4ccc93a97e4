/*
 * Checks the key and the reduced form together, first for typed words listed in tables and then
 * for inputs built by hand or at random. Table words pass through Coded before Build, because
 * BuildSoundKey expects the prefix already replaced by its code; the later tests give Build coded
 * bytes directly. The random test knows no expected spelling and checks instead the properties
 * that hold for the outputs of any word.
 */
#include "soundkey/sound_key.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "soundkey/key_tables.h"
#include "soundkey/prefix_code.h"
#include "soundkey/string_primitives.h"

namespace pelu {
namespace {

struct KeyAndReduced {
  std::string key;
  std::string reduced;
};

// Output buffers of exactly the size the contract names, on the heap, so that
// the sanitizer build catches any write past them.
KeyAndReduced Build(const std::string& word) {
  // A word of 40 characters gets 29 bytes, since input beyond kMaxKeyWord is cut; a shorter one
  // gets its own length and the terminator.
  const std::size_t size = std::min<std::size_t>(word.size(), kMaxKeyWord) + 1;
  auto key = std::make_unique<char[]>(size);
  auto reduced = std::make_unique<char[]>(size);
  BuildSoundKey(word.c_str(), key.get(), reduced.get());
  // The strings copy both outputs before the heap buffers are released at the end of the function.
  return {key.get(), reduced.get()};
}

// Holds at most 39 typed characters; strcpy does not check. Letter case is left as typed.
std::string Coded(const char* typed) {
  char buffer[40] = {};
  std::strcpy(buffer, typed);
  EncodePrefix(buffer);
  return buffer;
}

// Both outputs are listed because they fail differently: a wrong vowel shows only in reduced, as
// the key keeps no vowel after the lead.
struct Case {
  const char* typed;  // brought into coded form first, as the look-up does
  std::string key;
  std::string reduced;
};

void ExpectCases(const Case* begin, const Case* end) {
  for (const Case* c = begin; c != end; ++c) {
    const KeyAndReduced got = Build(Coded(c->typed));
    EXPECT_EQ(got.key, c->key) << c->typed;
    EXPECT_EQ(got.reduced, c->reduced) << c->typed;
  }
}

TEST(BuildSoundKey, SilentLettersAndLetterPairs) {
  // A silent first letter is overwritten by the second, and the repeat then falls away on output:
  // "tsar" becomes "ssar", then "sar". In "czar" the copy gives "zzar", but RewriteZ turns the
  // second "z" into "s" before repeats are dropped, hence "zsar".
  const Case cases[] = {
      {"knight", "nt", "nite"},
      {"nite", "nt", "nite"},
      {"phone", "fn", "fone"},
      {"fone", "fn", "fone"},
      {"euphoria", "ufr", "uforia"},
      {"pharaoh", "fr", "farao"},
      {"gnome", "nm", "nome"},
      {"psychology", "s!lg", "sy!ology"},
      {"pterodactyl", "trdktl", "terodaktyl"},
      {"mnemonic", "nmnk", "nemonik"},
      {"tsar", "sr", "sar"},
      {"czar", "zsr", "zsar"},
      {"rhyme", "rm", "ryme"},
      {"rhubarb", "rbrb", "rubarb"},
      {"wrong", "rng", "rong"},
      {"whole", "wl", "wole"},
      {"judge", "jj", "juje"},
      {"edge", "ej", "eje"},
      {"john", "jn", "jon"},
  };
  ExpectCases(std::begin(cases), std::end(cases));
}

TEST(BuildSoundKey, Gh) {
  // The order of the gh rules shows here. "laughter" is handled before the "ght" rule, which would
  // give "lauter". "cough" and "though" both have "ugh", but only the first has an opening in
  // kGhAsFOpenings; the second loses its "gh" as silent after a vowel.
  const Case cases[] = {
      {"laughter", "lftr", "laufter"},
      {"cough", "kf", "kouf"},
      {"enough",
       "\x23"
       "f",
       "\x23"
       "ouf"},
      {"high", "h", "hi"},
      {"sigh", "s", "si"},
      {"ghost", "gst", "gost"},
      {"bought", "bt", "boute"},  // "ght" becomes "tee" before any other gh rule
      {"sought", "st", "soute"},
      {"trough",
       "\x3E"
       "f",
       "\x3E"
       "ouf"},
      {"though", "\x2F",
       "\x2F"
       "ou"},
  };
  ExpectCases(std::begin(cases), std::end(cases));
}

TEST(BuildSoundKey, QAndC) {
  // "queue" keeps its "u" because its fourth letter is also "u". In "accident" the first "c"
  // stands before another "c" and becomes "k", the second before "i" and becomes "s". "quno"
  // passes through "kwno", where the "n" after the "w" turns it back into "u".
  const Case cases[] = {
      {"queue", "k", "kueue"},     {"quick", "kwk", "kwik"},
      {"quo", "kw", "kwo"},        {"cell", "sl", "sel"},
      {"cat", "kt", "kat"},        {"cycle", "skl", "sykle"},
      {"caesar", "ssr", "saesar"}, {"accident", "aksdnt", "aksident"},
      {"quno", "kn", "kuno"},  // the "w" written for "qu" then meets the "w" rule
  };
  ExpectCases(std::begin(cases), std::end(cases));
}

TEST(BuildSoundKey, LeadSymbol) {
  // "ginger" gets a "j" but "gingham" does not: an "m" later in the word blocks the "gin" rule.
  // "aisle" becomes "i--le" in the working copy, so it ends with the same outputs as "isle".
  const Case cases[] = {
      {"gym", "jm", "jym"},
      {"gem", "jm", "jem"},
      {"get", "gt", "get"},
      {"ginger", "jngr", "jinger"},
      {"gingham", "gnghm", "gingham"},
      {"gist", "jst", "jist"},
      {"crisp",
       "\x29"
       "sp",
       "\x29"
       "isp"},
      {"christ",
       "\x29"
       "st",
       "\x29"
       "ist"},
      {"sky", "\x27",
       "\x27"
       "y"},
      {"isle", "il", "ile"},
      {"island", "ilnd", "iland"},
      {"aisle", "il", "ile"},
      {"apex",
       "\x4B"
       "x",
       "\x4B"
       "ex"},
      {"enter",
       "\x23"
       "tr",
       "\x23"
       "ter"},
      {"cynic",
       "\x59"
       "k",
       "\x59"
       "ik"},
      {"despair",
       "\x0E"
       "pr",
       "\x0E"
       "pair"},
      {"phrase",
       "\x41"
       "s",
       "\x41"
       "ase"},
  };
  ExpectCases(std::begin(cases), std::end(cases));
}

TEST(BuildSoundKey, WAndZ) {
  // Only a "z" after the first place becomes "s": "zoo" keeps its own, while "jazz" turns into
  // "jass" and then loses the repeat. "awoke" keeps its "w" because "awo" is exempt, though "a"
  // before a "w" would otherwise make it "u".
  const Case cases[] = {
      {"new", "n", "neu"},         {"two", "t", "to"},        {"sword", "srd", "sord"},
      {"answer", "ansr", "anser"}, {"awoke", "awk", "awoke"}, {"zoo", "z", "zo"},
      {"lazy", "ls", "lasy"},      {"jazz", "js", "jas"},     {"when", "wn", "wen"},
  };
  ExpectCases(std::begin(cases), std::end(cases));
}

TEST(BuildSoundKey, EndingsAndRepeatsAfterTheLead) {
  // The letter doubled across the end of a prefix is dropped: "comma" is a code followed by "ma",
  // and marking that "m" leaves a key of the lead alone.
  const Case cases[] = {
      {"cheetah",
       "\x21"
       "t",
       "\x21"
       "eta"},
      {"ah", "a", "a"},
      {"oh", "o", "o"},
      {"comma", "\x5B",
       "\x5B"
       "a"},
      {"common",
       "\x5B"
       "n",
       "\x5B"
       "on"},
      {"innate",
       "\x23"
       "t",
       "\x23"
       "ate"},
  };
  ExpectCases(std::begin(cases), std::end(cases));
}

TEST(BuildSoundKey, PunctuationDigitsAndCapitals) {
  // "co-op" keeps both letters "o" in the reduced form: a repeat is judged against the byte just
  // before it in the working copy, and that byte is the hyphen. Apostrophes, spaces and digits
  // stay in the reduced form but do not enter the key.
  const Case cases[] = {
      {"co-op", "kp", "koop"},
      {"o'clock", "oklk", "o'klok"},
      {"ice cream", "iskrm", "ise kream"},
      {"abc123", "abk", "abk123"},
      {"well-known", "wlknn", "welknoun"},
      {"Hello",
       "\x47"
       "l",
       "\x47"
       "elo"},
      {"xbcdfghjklmnprstvwzb", "xbkdfghjklmnprstvwsb", "xbkdfghjklmnprstvwsb"},
      {"q", "k", "k"},
      {"c", "k", "k"},
      {"a", "a", "a"},
      {"", "", ""},
  };
  ExpectCases(std::begin(cases), std::end(cases));
}

TEST(BuildSoundKey, OverCodeAtTheStartIsNoDeletionMark) {
  // 0x2D opens the word as the code of "over"; later hyphens are dropped.
  EXPECT_EQ(Build("\x2D"
                  "-run")
                .reduced,
            "\x2D"
            "run");
  // The lead is written before the loop that skips "-", so the first byte survives and the second
  // does not.
  EXPECT_EQ(Build("\x2D"
                  "-run")
                .key,
            "\x2D"
            "rn");
}

TEST(BuildSoundKey, LongWordsAreCutAtTheLimit) {
  const std::string word(40, 'b');
  // The "a" and 27 letters "t" fill the 28 places exactly, so "x" is the first character cut. Had
  // it been read, the key would have gone on past "at", as "x" is a key consonant.
  const std::string longer = "a" + std::string(27, 't') + "xyz";
  EXPECT_EQ(Build(word).reduced, "b");
  // The 29th character and beyond are not looked at.
  EXPECT_EQ(Build(longer).key, "at");
}

// Random byte strings, all byte values but zero: no read or write outside the
// buffers (checked by the sanitizer build), and the shape of the outputs holds.
TEST(BuildSoundKey, AnyBytesGiveWellFormedOutputs) {
  std::mt19937 random(20261222);
  for (int round = 0; round < 20000; ++round) {
    // Lengths run from 0 to 35, so some words are empty and some go past the cut at 28.
    const int length = static_cast<int>(random() % 36);
    std::string word;
    for (int i = 0; i < length; ++i) {
      // Mostly letters and codes, sometimes any byte.
      const unsigned pick = random() % 4;
      // A quarter of the bytes are arbitrary, a quarter prefix codes and half letters. Codes also
      // land inside the word, where EncodePrefix would not put them.
      char c = pick == 0   ? static_cast<char>(1 + random() % 255)
               : pick == 1 ? PrefixCodeTable[random() % kPrefixCodeCount].code
                           : static_cast<char>('a' + random() % 26);
      word.push_back(c);
    }
    const KeyAndReduced got = Build(word);
    const std::size_t cut = std::min<std::size_t>(word.size(), kMaxKeyWord);
    ASSERT_LE(got.reduced.size(), cut) << word;
    ASSERT_LE(got.key.size(), got.reduced.size()) << word;
    // The lead is written whatever it is, even a vowel, so only an empty word gives an empty key.
    ASSERT_EQ(got.key.empty(), word.empty()) << word;
    if (got.key.empty()) continue;
    ASSERT_EQ(got.key[0], got.reduced[0]) << word;
    // The lead need not be a key consonant, so the check starts after it. CharPos gives 0 for a
    // character that is not in the list.
    for (std::size_t i = 1; i < got.key.size(); ++i) {
      ASSERT_NE(CharPos(got.key[i], KeyConsonants), 0) << word;
    }
  }
}

TEST(BuildSoundKey, LeadIsInLeadOrderForLettersAndCodes) {
  // Slot 0 is filled anew for each lead; "at" after it makes a short word around it.
  char word[4] = {'\0', 'a', 't', '\0'};
  for (int c = 'a'; c <= 'z'; ++c) {
    word[0] = static_cast<char>(c);
    EXPECT_NE(CharPos(Build(word).key[0], LeadOrder), 0) << word;
  }
  for (const PrefixCode& row : PrefixCodeTable) {
    // The code is put in directly, without EncodePrefix. What must be in LeadOrder is the lead
    // that comes out, which may differ: 0x28, for one, is folded into 0x23.
    word[0] = row.code;
    EXPECT_NE(CharPos(Build(word).key[0], LeadOrder), 0) << row.prefix;
  }
}

}  // namespace
}  // namespace pelu
