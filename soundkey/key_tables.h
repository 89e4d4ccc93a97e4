// Constant tables of the sound-alike key engine.  The byte values and the
// orders are part of the data file: headwords are stored with these prefix
// codes, and the bucket index was numbered with these symbol orders.
#ifndef PELU_SOUNDKEY_KEY_TABLES_H_
#define PELU_SOUNDKEY_KEY_TABLES_H_

#include <array>
#include <cstddef>
#include <iterator>

namespace pelu {

struct PrefixCode {
  char code;
  const char* prefix;
};

// EncodePrefix takes the first row whose prefix opens the word, so a longer
// beginning stands before any shorter one it extends ("chr" before "ch").
inline constexpr PrefixCode PrefixCodeTable[] = {
    // code   prefix       #
    {'\x3F', "ant"},    //  1
    {'\x4B', "app"},    //  2
    {'\x15', "bl"},     //  3
    {'\x14', "br"},     //  4
    {'\x7C', "chr"},    //  5
    {'\x21', "ch"},     //  6
    {'\x45', "cl"},     //  7
    {'\x46', "kl"},     //  8
    {'\x5B', "com"},    //  9
    {'\x5D', "con"},    // 10
    {'\x11', "col"},    // 11
    {'\x12', "kol"},    // 12
    {'\x0B', "dys"},    // 13
    {'\x0C', "des"},    // 14
    {'\x0E', "dis"},    // 15
    {'\x41', "fr"},     // 16
    {'\x42', "phr"},    // 17
    {'\x43', "fl"},     // 18
    {'\x44', "phl"},    // 19
    {'\x47', "fas"},    // 20
    {'\x48', "phas"},   // 21
    {'\x4C', "for"},    // 22
    {'\x4A', "gl"},     // 23
    {'\x18', "gra"},    // 24
    {'\x2C', "gr"},     // 25
    {'\x49', "han"},    // 26
    {'\x40', "imp"},    // 27
    {'\x7E', "int"},    // 28
    {'\x23', "in"},     // 29
    {'\x28', "en"},     // 30
    {'\x17', "min"},    // 31
    {'\x24', "mis"},    // 32
    {'\x25', "mono"},   // 33
    {'\x26', "non"},    // 34
    {'\x2A', "out"},    // 35
    {'\x2D', "over"},   // 36
    {'\x3A', "pl"},     // 37
    {'\x5E', "par"},    // 38
    {'\x5F', "per"},    // 39
    {'\x2B', "pre"},    // 40
    {'\x3D', "pro"},    // 41
    {'\x16', "pos"},    // 42
    {'\x60', "sp"},     // 43
    {'\x3B', "st"},     // 44
    {'\x2F', "th"},     // 45
    {'\x3C', "trans"},  // 46
    {'\x3E', "tr"},     // 47
    {'\x7B', "under"},  // 48
    {'\x7D', "un"},     // 49
    {'\x52', "self"},   // 50
    {'\x53', "sh"},     // 51
    {'\x54', "cyn"},    // 52
    {'\x55', "syn"},    // 53
    {'\x56', "cin"},    // 54
    {'\x57', "cen"},    // 55
    {'\x58', "sin"},    // 56
    {'\x59', "sen"},    // 57
    {'\x5A', "sup"},    // 58
};
inline constexpr int kPrefixCodeCount = 58;
static_assert(std::size(PrefixCodeTable) == kPrefixCodeCount);

// The longest prefix ("trans", "under") adds four letters when expanded.
inline constexpr int kMaxPrefixGrowth = 4;

// The code bytes in table order, zero-terminated: CharPos of a byte in it is
// the row number (1-based) of that code.
inline constexpr std::array<char, kPrefixCodeCount + 1> PrefixCodeString = [] {
  std::array<char, kPrefixCodeCount + 1> codes{};
  for (int i = 0; i < kPrefixCodeCount; ++i) codes[i] = PrefixCodeTable[i].code;
  return codes;
}();

namespace key_tables_internal {
constexpr int Length(const char* s) {
  int n = 0;
  while (s[n] != '\0') ++n;
  return n;
}
constexpr bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
constexpr bool PrefixCodesAreSound() {
  for (int i = 0; i < kPrefixCodeCount; ++i) {
    const PrefixCode& row = PrefixCodeTable[i];
    const int length = Length(row.prefix);
    if (IsLower(row.code) || row.code == '\0' || length < 2 || length > kMaxPrefixGrowth + 1) {
      return false;
    }
    for (int k = 0; k < length; ++k) {
      if (!IsLower(row.prefix[k])) return false;
    }
    for (int j = 0; j < i; ++j) {
      if (PrefixCodeTable[j].code == row.code) return false;
    }
  }
  return true;
}
}  // namespace key_tables_internal
static_assert(key_tables_internal::PrefixCodesAreSound(),
              "prefix codes must be distinct non-letters, prefixes 2 to 5 lower-case letters");

// The lead symbols of a key in the order that numbers the buckets; the
// position (1-based, by CharPos) times 400 opens the bucket number.  "j"
// before "g" and "y" before "x" are as the data file was built.
inline constexpr char LeadOrder[] = {
    // byte      pos  stands for
    '\x61',  //  1  letter a
    '\x3F',  //  2  code of "ant"
    '\x4B',  //  3  code of "app"
    '\x62',  //  4  letter b
    '\x15',  //  5  code of "bl"
    '\x14',  //  6  code of "br"
    '\x21',  //  7  code of "ch"
    '\x6B',  //  8  letter k
    '\x46',  //  9  code of "kl"
    '\x5B',  // 10  code of "com"
    '\x5D',  // 11  code of "con"
    '\x29',  // 12  opening k-r sound
    '\x12',  // 13  code of "kol"
    '\x64',  // 14  letter d
    '\x0E',  // 15  code of "dis"
    '\x65',  // 16  letter e
    '\x66',  // 17  letter f
    '\x41',  // 18  code of "fr"
    '\x43',  // 19  code of "fl"
    '\x47',  // 20  code of "fas"
    '\x4C',  // 21  code of "for"
    '\x6A',  // 22  letter j
    '\x67',  // 23  letter g
    '\x4A',  // 24  code of "gl"
    '\x18',  // 25  code of "gra"
    '\x2C',  // 26  code of "gr"
    '\x68',  // 27  letter h
    '\x49',  // 28  code of "han"
    '\x69',  // 29  letter i
    '\x40',  // 30  code of "imp"
    '\x7E',  // 31  code of "int"
    '\x23',  // 32  code of "in"
    '\x6C',  // 33  letter l
    '\x6D',  // 34  letter m
    '\x17',  // 35  code of "min"
    '\x24',  // 36  code of "mis"
    '\x25',  // 37  code of "mono"
    '\x6E',  // 38  letter n
    '\x26',  // 39  code of "non"
    '\x6F',  // 40  letter o
    '\x2A',  // 41  code of "out"
    '\x2D',  // 42  code of "over"
    '\x70',  // 43  letter p
    '\x3A',  // 44  code of "pl"
    '\x5E',  // 45  code of "par"
    '\x5F',  // 46  code of "per"
    '\x2B',  // 47  code of "pre"
    '\x3D',  // 48  code of "pro"
    '\x16',  // 49  code of "pos"
    '\x72',  // 50  letter r
    '\x73',  // 51  letter s
    '\x27',  // 52  opening s-k sound
    '\x60',  // 53  code of "sp"
    '\x3B',  // 54  code of "st"
    '\x52',  // 55  code of "self"
    '\x53',  // 56  code of "sh"
    '\x59',  // 57  code of "sen"
    '\x5A',  // 58  code of "sup"
    '\x74',  // 59  letter t
    '\x2F',  // 60  code of "th"
    '\x3C',  // 61  code of "trans"
    '\x3E',  // 62  code of "tr"
    '\x75',  // 63  letter u
    '\x7B',  // 64  code of "under"
    '\x7D',  // 65  code of "un"
    '\x76',  // 66  letter v
    '\x77',  // 67  letter w
    '\x79',  // 68  letter y
    '\x78',  // 69  letter x
    '\x7A',  // 70  letter z
    '\0',    // terminator, so that CharPos gives the position
};
static_assert(sizeof(LeadOrder) == 70 + 1);

// The symbols that may follow the lead in a key, in bucket order; "!" is the
// ch sound.
inline constexpr char KeyConsonants[] = "b!kdfghjlmnprtvwsx";
static_assert(sizeof(KeyConsonants) == 18 + 1);

struct LetterWord {
  char letter;
  const char* word;  // at most five letters
};

// One-letter words and the word that sounds like the letter.
inline constexpr LetterWord LetterWords[] = {
    // letter word      pos
    {'b', "bee"},    // 1
    {'k', "cay"},    // 2
    {'u', "you"},    // 3
    {'c', "see"},    // 4
    {'t', "tea"},    // 5
    {'q', "queue"},  // 6
    {'p', "pea"},    // 7
    {'y', "why"},    // 8
    {'r', "are"},    // 9
};
static_assert(std::size(LetterWords) == 9);

// The letters of LetterWords in order, for CharPos.
inline constexpr char LetterWordLetters[] = "bkuctqpyr";
static_assert(sizeof(LetterWordLetters) == std::size(LetterWords) + 1);
static_assert([] {
  for (std::size_t i = 0; i < std::size(LetterWords); ++i) {
    if (LetterWordLetters[i] != LetterWords[i].letter) return false;
    if (key_tables_internal::Length(LetterWords[i].word) > 5) return false;
  }
  return true;
}());

struct DoubledLetter {
  char lead;    // first byte of the word: a prefix code or a letter
  char letter;  // second byte that repeats the sound of the lead
};

// A word opening with lead followed by letter has the letter dropped.  The
// first row whose lead matches decides (CharPos over the leads).
inline constexpr DoubledLetter DoubledAfterCode[] = {
    // lead   letter      #  lead stands for
    {'\x5B', 'm'},  //  1  "com"
    {'\x5D', 'n'},  //  2  "con"
    {'\x23', 'n'},  //  3  "in"
    {'\x28', 'n'},  //  4  "en"
    {'\x26', 'n'},  //  5  "non"
    {'\x7D', 'n'},  //  6  "un"
    {'\x7E', 't'},  //  7  "int"
    {'\x2A', 't'},  //  8  "out"
    {'\x3B', 't'},  //  9  "st"
    {'\x24', 's'},  // 10  "mis"
    {'\x16', 's'},  // 11  "pos"
    {'\x3C', 's'},  // 12  "trans"
    {'\x2D', 'r'},  // 13  "over"
    {'\x5E', 'r'},  // 14  "par"
    {'\x5F', 'r'},  // 15  "per"
    {'\x7B', 'r'},  // 16  "under"
    {'\x3E', 'r'},  // 17  "tr"
    {'\x3A', 'l'},  // 18  "pl"
    {'g', 'h'},     // 19  letter g
    {'w', 'h'},     // 20  letter w
    {'r', 'h'},     // 21  letter r
    {'\x11', 'l'},  // 22  "col"
    {'\x12', 'l'},  // 23  "kol"
    {'\x5A', 'p'},  // 24  "sup"
    {'\x58', 'n'},  // 25  "sin"
    {'k', 'h'},     // 26  letter k
};
static_assert(std::size(DoubledAfterCode) == 26);

struct LetterPair {
  char first;
  char second;
};

// Opening pairs whose first letter is silent; at most one applies.
inline constexpr LetterPair SilentLeadPairs[] = {
    // first second   #
    {'k', 'n'},  // 1
    {'p', 'n'},  // 2
    {'p', 's'},  // 3
    {'p', 't'},  // 4
    {'m', 'n'},  // 5
    {'g', 'n'},  // 6
    {'t', 's'},  // 7
    {'c', 'z'},  // 8
    {'e', 'u'},  // 9
};
static_assert(std::size(SilentLeadPairs) == 9);

struct PairRewrite {
  LetterPair pair;
  LetterPair replacement;  // the second symbol is always the deletion mark
};

// Two letters that spell one sound, tried in this order at every place.
inline constexpr PairRewrite LetterPairRewrites[] = {
    // pair       replaced by   #
    {{'p', 'h'}, {'f', '-'}},  // 1
    {{'d', 'j'}, {'j', '-'}},  // 2
    {{'d', 'g'}, {'j', '-'}},  // 3
    {{'w', 'r'}, {'r', '-'}},  // 4
    {{'c', 'h'}, {'!', '-'}},  // 5
};
static_assert(std::size(LetterPairRewrites) == 5);

// The weight of a character is its position in this string (CharPos): y 2,
// i 3, e 5, a 7, o 8, u 10; the dots only hold places.
inline constexpr char VowelWeights[] = ".yi.e.ao.u";
static_assert(sizeof(VowelWeights) == 10 + 1);

}  // namespace pelu

#endif  // PELU_SOUNDKEY_KEY_TABLES_H_
