#include "soundkey/sound_key.h"

#include <array>
#include <cstring>

#include "soundkey/key_tables.h"
#include "soundkey/string_primitives.h"

namespace pelu {
namespace {

// The private copy the rules rewrite.  From index 1 on, '-' is the deletion
// mark (a hyphen of the word counts as one); at index 0 the same byte is the
// code of "over" and stays.  A letter to be dropped is marked rather than
// removed so that later rules still find the places they test.  No rule
// writes a zero byte, so s holds no terminator before index length.
struct WorkingCopy {
  char s[kMaxKeyWord + 1];
  int length;
  // Bit (l - 'a') for each tracked letter l the copy may hold; see MayHold.
  uint32_t letters;
};

constexpr uint32_t LetterBit(char letter) { return uint32_t{1} << (letter - 'a'); }

constexpr uint32_t LetterBits(const char* letters) {
  uint32_t bits = 0;
  for (; *letters != '\0'; ++letters) bits |= LetterBit(*letters);
  return bits;
}

// Letters whose bit in WorkingCopy::letters is set whenever the copy holds
// them: no rule writes c, d, g, h, p, q or z, and RewriteQ sets the bit of
// the "w" it writes.  A rule that looks for one of them passes over a word
// that lacks it, as most words do.
constexpr uint32_t kTrackedLetters = LetterBits("cdghpqzw");

// Bit l - 'a' for each letter l from a to z.
constexpr std::array<uint32_t, 256> kLetterBitOf = [] {
  std::array<uint32_t, 256> bits{};
  for (char c = 'a'; c <= 'z'; ++c) bits[static_cast<uint8_t>(c)] = LetterBit(c);
  return bits;
}();

template <char kLetter>
bool MayHold(const WorkingCopy& w) {
  static_assert((LetterBit(kLetter) & kTrackedLetters) != 0,
                "only a tracked letter's bit is sure to be set while the copy holds it");
  return (w.letters & LetterBit(kLetter)) != 0;
}

// The first letters of LetterPairRewrites: a word holding none of them has
// no pair to rewrite.
constexpr uint32_t kPairOpeners = [] {
  uint32_t bits = 0;
  for (const PairRewrite& row : LetterPairRewrites) bits |= LetterBit(row.pair.first);
  return bits;
}();
static_assert((kPairOpeners & ~kTrackedLetters) == 0);

// The letter sets the rules test.
constexpr char kSoftensC[] = "izey";          // a "c" before one of these is an "s"
constexpr char kSoftensGe[] = "mnors";        // after an opening "ge" these make the "g" a "j"
constexpr char kRoundsW[] = "aoe";            // a "w" after one of these is a "u"
constexpr char kGhAsFOpenings[] = "sklrt>#";  // openings where "ugh" sounds as "uf"
constexpr char kVowels[] = "aeiou";           // a "gh" after one of these is silent

// Membership of a byte in each set, as bits of one table indexed by the byte:
// the builder tests the sets at nearly every place of every word it is given.
enum SymbolClass : uint8_t {
  kSoftensCBit = 1 << 0,
  kSoftensGeBit = 1 << 1,
  kRoundsWBit = 1 << 2,
  kGhAsFOpeningBit = 1 << 3,
  kVowelBit = 1 << 4,
  kKeyConsonantBit = 1 << 5,
  kOpensLetterPairBit = 1 << 6,  // first letter of a row of LetterPairRewrites
  kOpensSilentPairBit = 1 << 7,  // first letter of a row of SilentLeadPairs
};

// Derived from the strings above and the rows of key_tables.h, which stay the
// only place each set is written.
constexpr std::array<uint8_t, 256> kSymbolClasses = [] {
  std::array<uint8_t, 256> classes{};
  const auto mark = [&classes](const char* set, uint8_t bit) {
    for (; *set != '\0'; ++set) classes[static_cast<uint8_t>(*set)] |= bit;
  };
  mark(kSoftensC, kSoftensCBit);
  mark(kSoftensGe, kSoftensGeBit);
  mark(kRoundsW, kRoundsWBit);
  mark(kGhAsFOpenings, kGhAsFOpeningBit);
  mark(kVowels, kVowelBit);
  mark(KeyConsonants, kKeyConsonantBit);
  for (const PairRewrite& row : LetterPairRewrites) {
    classes[static_cast<uint8_t>(row.pair.first)] |= kOpensLetterPairBit;
  }
  for (const LetterPair& pair : SilentLeadPairs) {
    classes[static_cast<uint8_t>(pair.first)] |= kOpensSilentPairBit;
  }
  return classes;
}();
// The "no character" that At gives beyond the end must match no set.
static_assert(kSymbolClasses[0] == 0);

bool IsIn(char c, SymbolClass set) { return (kSymbolClasses[static_cast<uint8_t>(c)] & set) != 0; }

// The letter that repeats a lead byte, by that byte; zero for none.  Where
// several rows of DoubledAfterCode share a lead, the first one decides.
constexpr std::array<char, 256> kRepeatOfLead = [] {
  std::array<char, 256> letters{};
  for (const DoubledLetter& row : DoubledAfterCode) {
    char& letter = letters[static_cast<uint8_t>(row.lead)];
    if (letter == '\0') letter = row.letter;
  }
  return letters;
}();
static_assert([] {
  for (const DoubledLetter& row : DoubledAfterCode) {
    if (row.lead == '\0' || row.letter == '\0') return false;
  }
  return true;
}());

// A character asked for beyond the end counts as none and matches nothing.
char At(const WorkingCopy& w, int i) { return i >= 0 && i < w.length ? w.s[i] : '\0'; }

// True when text stands in w from index i (0 <= i <= length).  The compare
// stops at the first difference, at the latest at the terminator of w.
bool OpensAt(const WorkingCopy& w, int i, const char* text) {
  for (; *text != '\0'; ++text, ++i) {
    if (w.s[i] != *text) return false;
  }
  return true;
}

bool BeginsWith(const WorkingCopy& w, const char* prefix) { return OpensAt(w, 0, prefix); }

bool EndsWith(const WorkingCopy& w, const char* suffix) {
  const int n = static_cast<int>(std::strlen(suffix));
  return n <= w.length && OpensAt(w, w.length - n, suffix);
}

// Index at which text first stands in w, -1 when it does not.
int IndexOf(const WorkingCopy& w, const char* text) {
  for (int i = 0; i < w.length; ++i) {
    if (w.s[i] == text[0] && OpensAt(w, i, text)) return i;
  }
  return -1;
}

void RemoveAt(WorkingCopy& w, int index, int count) {
  std::memmove(w.s + index, w.s + index + count, w.length - index - count + 1);
  w.length -= count;
}

void DropRepeatAfterLead(WorkingCopy& w) {
  const char repeat = kRepeatOfLead[static_cast<uint8_t>(w.s[0])];
  if (repeat != '\0' && At(w, 1) == repeat) w.s[1] = '-';
}

void SilenceFirstLetter(WorkingCopy& w) {
  if (!IsIn(w.s[0], kOpensSilentPairBit)) return;
  for (const LetterPair& pair : SilentLeadPairs) {
    if (pair.first == w.s[0] && pair.second == At(w, 1)) {
      w.s[0] = w.s[1];
      return;
    }
  }
}

// Overwrites the pair at index i with its replacement when a row of
// LetterPairRewrites (the first that fits) names it.
bool RewritePairAt(WorkingCopy& w, int i) {
  for (const PairRewrite& row : LetterPairRewrites) {
    if (w.s[i] == row.pair.first && w.s[i + 1] == row.pair.second) {
      w.s[i] = row.replacement.first;
      w.s[i + 1] = row.replacement.second;
      return true;
    }
  }
  return false;
}

void RewriteLetterPairs(WorkingCopy& w) {
  if ((w.letters & kPairOpeners) == 0) return;
  int i = 0;
  while (i + 1 < w.length) {
    // A rewritten pair is not looked at again.
    i += IsIn(w.s[i], kOpensLetterPairBit) && RewritePairAt(w, i) ? 2 : 1;
  }
}

void RewriteQ(WorkingCopy& w) {
  if (!MayHold<'q'>(w)) return;
  for (int i = 0; i < w.length; ++i) {
    if (w.s[i] != 'q') continue;
    w.s[i] = 'k';
    if (i == 0 && At(w, 1) == 'u' && At(w, 3) != 'u') {
      w.s[1] = 'w';
      w.letters |= LetterBit('w');
    }
  }
}

void RewriteC(WorkingCopy& w) {
  if (!MayHold<'c'>(w)) return;
  if (BeginsWith(w, "caes") || BeginsWith(w, "caec")) w.s[0] = 's';
  // Left to right, so the character after a "c" is tested as it then stands.
  for (int i = 0; i < w.length; ++i) {
    if (w.s[i] == 'c') w.s[i] = IsIn(At(w, i + 1), kSoftensCBit) ? 's' : 'k';
  }
}

void SilenceHAfterR(WorkingCopy& w) {
  if (!MayHold<'h'>(w)) return;
  const int r = IndexOf(w, "rh");
  if (r < 0) return;
  const int h = r + 1;
  if (!OpensAt(w, h + 1, "ood") && !OpensAt(w, h + 1, "ead")) w.s[h] = '-';
}

void SoftenG(WorkingCopy& w) {
  const char second = At(w, 1);
  if (second == 'y' || BeginsWith(w, "gis") ||
      (OpensAt(w, 1, "in") && CharPos('m', w.s + 1) == 0) ||
      (second == 'e' && IsIn(At(w, 2), kSoftensGeBit))) {
    w.s[0] = 'j';
  }
}

// Folds the opening into one of the lead symbols; the first rule that holds
// is the only one applied.  Every rule names its own first byte, so the
// rules are picked by that byte.
void SetLeadSymbol(WorkingCopy& w) {
  switch (static_cast<uint8_t>(w.s[0])) {
    case 'g':
      SoftenG(w);
      break;
    case 0x28:
      w.s[0] = '\x23';
      break;
    case 0x11:
      w.s[0] = '\x12';
      break;
    case 0x42:
      w.s[0] = '\x41';
      break;
    case 0x44:
      w.s[0] = '\x43';
      break;
    case 0x45:
      w.s[0] = '\x46';
      break;
    case 0x48:
      w.s[0] = '\x47';
      break;
    case 0x0B:
    case 0x0C:
      w.s[0] = '\x0E';
      break;
    case 0x54:
    case 0x55:
    case 0x56:
    case 0x57:
    case 0x58:
      w.s[0] = '\x59';
      break;
    case 0x7C:
      w.s[0] = '\x29';
      break;
    case 'k':
      if (BeginsWith(w, "kr")) Overlay(w.s, ")-");
      break;
    case '!':
      if (BeginsWith(w, "!l")) Overlay(w.s, "\x46-");
      break;
    case 's':
      if (BeginsWith(w, "sk")) Overlay(w.s, "'-");
      break;
    case 'i':
      if (BeginsWith(w, "isle") || BeginsWith(w, "islan")) w.s[1] = '-';
      break;
    case 'a':
      if (BeginsWith(w, "ap")) {
        Overlay(w.s, "\x4B-");
      } else if (BeginsWith(w, "aisl")) {
        Overlay(w.s, "i--");
      }
      break;
    default:
      break;
  }
}

void RewriteZ(WorkingCopy& w) {
  if (!MayHold<'z'>(w)) return;
  for (int i = 1; i < w.length; ++i) {
    if (w.s[i] == 'z') w.s[i] = 's';
  }
}

void RewriteW(WorkingCopy& w) {
  if (!MayHold<'w'>(w)) return;
  int m = 1;  // index of the first "w" after the first character
  while (m < w.length && w.s[m] != 'w') ++m;
  if (m >= w.length) return;
  const char before = w.s[m - 1];
  const char after = At(w, m + 1);
  if (after == 'h' || after == 'a' || (after == 'e' && w.s[0] != 'a') || OpensAt(w, m - 1, "awo") ||
      OpensAt(w, m - 1, "ewi") || OpensAt(w, m - 1, "ewo")) {
    return;
  }
  if (IsIn(before, kRoundsWBit) || after == 'n') {
    w.s[m] = 'u';
  } else if (BeginsWith(w, "two") || BeginsWith(w, "ans") || BeginsWith(w, "sword")) {
    w.s[m] = '-';
  }
}

void RewriteGh(WorkingCopy& w) {
  if (!MayHold<'g'>(w) || !MayHold<'h'>(w)) return;  // "laughter" holds both too
  if (w.length == 8 && BeginsWith(w, "laughter")) {
    Overlay(w.s + 3, "f-");
    return;
  }
  const int g = IndexOf(w, "gh");
  if (g < 0) return;
  const char before = At(w, g - 1);
  const char after_h = At(w, g + 2);
  if (after_h == 't') {
    Overlay(w.s + g, "tee");
  } else if (!BeginsWith(w, "sou") && before == 'u' && IsIn(w.s[0], kGhAsFOpeningBit)) {
    Overlay(w.s + g, "f-");
  } else if (before == 'a' && (after_h == 'a' || after_h == 'e')) {
    w.s[g + 1] = '-';
  } else if (!BeginsWith(w, "pig") && !BeginsWith(w, "big") && IsIn(before, kVowelBit)) {
    RemoveAt(w, g, 2);
  }
}

void SilenceHInOhn(WorkingCopy& w) {
  if (!MayHold<'h'>(w)) return;
  const int o = IndexOf(w, "ohn");
  if (o >= 0) w.s[o + 1] = '-';
}

void DropFinalH(WorkingCopy& w) {
  if (!MayHold<'h'>(w)) return;
  if (EndsWith(w, "ah")) RemoveAt(w, w.length - 1, 1);
  if (EndsWith(w, "oh")) RemoveAt(w, w.length - 1, 1);
}

// The key is the lead and the key consonants of the reduced form, so both
// are written in one pass.
void WriteOutputs(const WorkingCopy& w, char* key, char* reduced) {
  int r = 0;
  int k = 0;
  reduced[r++] = w.s[0];
  key[k++] = w.s[0];
  for (int i = 1; i < w.length; ++i) {
    const char c = w.s[i];
    if (c == '-' || c == w.s[i - 1]) continue;
    reduced[r++] = c;
    key[k] = c;  // overwritten by the next one unless it is a key consonant
    k += IsIn(c, kKeyConsonantBit) ? 1 : 0;
  }
  reduced[r] = '\0';
  key[k] = '\0';
}

}  // namespace

void BuildSoundKey(const char* word, char* key, char* reduced) {
  WorkingCopy w;
  int n = 0;
  uint32_t letters = 0;
  while (n < kMaxKeyWord && word[n] != '\0') {
    const char c = word[n];
    w.s[n] = c;
    letters |= kLetterBitOf[static_cast<uint8_t>(c)];
    ++n;
  }
  w.s[n] = '\0';
  w.length = n;
  w.letters = letters;
  if (w.length == 0) {
    key[0] = '\0';
    reduced[0] = '\0';
    return;
  }
  DropRepeatAfterLead(w);
  SilenceFirstLetter(w);
  RewriteLetterPairs(w);
  RewriteQ(w);
  RewriteC(w);
  SilenceHAfterR(w);
  SetLeadSymbol(w);
  RewriteZ(w);
  RewriteW(w);
  RewriteGh(w);
  SilenceHInOhn(w);
  DropFinalH(w);
  WriteOutputs(w, key, reduced);
}

}  // namespace pelu
