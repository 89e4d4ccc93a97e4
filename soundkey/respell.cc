/*
 * Rewrites a prefix-coded word in place by a fixed sequence of spelling rules, some of which also
 * look at the word's first key. Groups of rules run in order over one shared Respelling, and the
 * first rule to report kDone ends the call. Two rewrites, the e put before a leading x and kw
 * turned into ku, only record a change and let the later rules go on. Since length-changing rules
 * otherwise finish the call, positions held during the scan stay valid.
 */
#include "soundkey/respell.h"

#include <cstring>

#include "soundkey/prefix_code.h"
#include "soundkey/string_primitives.h"

namespace pelu {
namespace {

// The word as the rules see it.  n and last are measured again after the
// leading "x" rule; every other rule that changes the length ends the call.
struct Respelling {
  char* w;
  const char* firstKey;
  int n;
  int last;
  // Counts rewrites that did not end the call. ScanN inserts its g only while this is zero.
  int16_t changed;
};

enum class Outcome { kGoOn, kDone };

void Measure(Respelling& r) {
  r.n = static_cast<int>(std::strlen(r.w));
  r.last = r.n - 1;
}

// A character asked for beyond the end counts as none.
char At(const Respelling& r, int i) { return i >= 0 && i < r.n ? r.w[i] : '\0'; }

bool IsOneOf(char c, const char* set) { return CharPos(c, set) != 0; }

bool KeyIs(const Respelling& r, const char* key) { return std::strcmp(r.firstKey, key) == 0; }

// Replaces the last two characters by piece.
void ReplaceEnding(Respelling& r, const char* piece) {
  // Cutting first makes the insertion an append: "gourmay" with "et" becomes "gourmet". The word
  // must have at least two characters.
  r.w[r.n - 2] = '\0';
  InsertAt(r.w, static_cast<int16_t>(r.n - 2), piece);
}

// The prefix codes stand for whole beginnings, so w[1] is the letter after the prefix. "desision",
// stored as the code of "des" and "ision", becomes "decision"; "disect" becomes "dissect" and
// keeps its code.
Outcome FirstCharacterRules(Respelling& r) {
  char* w = r.w;
  switch (static_cast<uint8_t>(w[0])) {
    case 0x0C:  // code of "des"
      if (w[1] == 'i' || w[1] == 'e') {
        w[0] = 'd';
        InsertAt(w, 1, "ec");
        return Outcome::kDone;
      }
      break;
    case 0x0E:  // code of "dis"
      if (IsOneOf(w[1], "ieouy")) {
        InsertAt(w, 1, "s");
        return Outcome::kDone;
      }
      break;
    case 0x24:  // code of "mis"
      w[0] = 'm';
      InsertAt(w, 1, "ys");
      return Outcome::kDone;
    case 0x43:  // code of "fl"
      if (HasPrefix("asi", w + 1)) {
        w[2] = 'c';
        InsertAt(w, 3, "c");
        return Outcome::kDone;
      }
      break;
    case 0x4C:  // code of "for"
      w[0] = 'f';
      InsertAt(w, 1, "our");
      return Outcome::kDone;
    case 'a':
      if (HasPrefix("xs", w + 1)) {
        w[1] = 'k';
        return Outcome::kDone;
      }
      break;
    case 'f':
      if (HasPrefix("our", w + 1)) {
        w[0] = '\x4C';
        // Closes the gap left by "our", terminator included, so "fourty" becomes the code of "for"
        // followed by "ty".
        std::memmove(w + 1, w + 4, std::strlen(w + 4) + 1);
        return Outcome::kDone;
      }
      break;
    case 's':
      if (HasPrefix("ok", w + 1)) {
        w[2] = 'c';
        InsertAt(w, 3, "c");
        return Outcome::kDone;
      }
      if (HasPrefix("ch", w + 1)) {
        w[1] = 'h';
        w[2] = 'h';
        return Outcome::kDone;
      }
      break;
    case 'x':
      InsertAt(w, 0, "e");
      r.changed = 1;
      // The scan relies on n and last, and the word has just grown by one: "xtra" is now "extra".
      Measure(r);
      return Outcome::kGoOn;
    case 'z':
      if (KeyIs(r, "zkn")) {
        InsertAt(w, CharPos('k', w), "!");
        return Outcome::kDone;
      }
      // A "z!n" key comes from a "ch" after the "z"; a "!" written into the
      // word itself gives no "ch" to put the "k" before, and the next row is
      // tried instead.
      if (KeyIs(r, "z!n") && FindPos("ch", w) != 0) {
        InsertAt(w, static_cast<int16_t>(FindPos("ch", w) - 1), "k");
        return Outcome::kDone;
      }
      if (IsOneOf(w[1], "aeiy") && CharPos('k', w) == 0) {
        w[0] = 'x';
        return Outcome::kDone;
      }
      break;
    default:
      break;
  }
  return Outcome::kGoOn;
}

Outcome SplitPth(Respelling& r) {
  const int16_t p = FindPos("pth", r.w);
  if (p == 0) return Outcome::kGoOn;
  // p is 1-based while InsertAt counts from 0, so the h lands right after the p: "dipthong"
  // becomes "diphthong".
  InsertAt(r.w, p, "h");
  return Outcome::kDone;
}

Outcome FrenchEnding(Respelling& r) {
  const std::size_t key_length = std::strlen(r.firstKey);
  const char key_last = key_length == 0 ? '\0' : r.firstKey[key_length - 1];
  if (!IsOneOf(key_last, "km") || !IsOneOf(r.w[r.last], "ey")) return Outcome::kGoOn;
  if (r.w[0] == 'b' || r.w[0] == '\x5E') {
    ReplaceEnding(r, "uet");
    return Outcome::kDone;
  }
  if (r.w[0] == 'g') {
    ReplaceEnding(r, "et");
    return Outcome::kDone;
  }
  return Outcome::kGoOn;
}

Outcome ScanT(Respelling& r, int j) {
  char* w = r.w;
  // "det" becomes "debt" and "dout" becomes "doubt". Words in a or s are exempt, which lets
  // "autum" get past its t and reach the m rule.
  if (IsOneOf(w[j - 1], "eum") && w[0] != 'a' && w[0] != 's') {
    InsertAt(w, static_cast<int16_t>(j), "b");
    return Outcome::kDone;
  }
  if (KeyIs(r, "xts") && w[1] == 'x') {
    w[1] = 'k';
    InsertAt(w, 2, "s");
    return Outcome::kDone;
  }
  return Outcome::kGoOn;
}

Outcome ScanK(Respelling& r, int j) {
  const char next = At(r, j + 1);
  if (next == 'w') {
    r.w[j + 1] = 'u';
    ++r.changed;
    return Outcome::kGoOn;
  }
  // A final k has no next character and would pass the first two tests; the comparison with last
  // keeps it unchanged.
  if (next != 'u' && next != 's' && j < r.last) {
    r.w[j] = '!';
    return Outcome::kDone;
  }
  return Outcome::kGoOn;
}

Outcome ScanM(Respelling& r, int j) {
  char* w = r.w;
  // These keys put an n after the m, as in "autum" to "autumn". The test comes before the one for
  // u, which would otherwise insert a b there.
  if (HasPrefix("kl", r.firstKey) || HasPrefix("at", r.firstKey)) {
    InsertAt(w, static_cast<int16_t>(j + 1), "n");
    return Outcome::kDone;
  }
  if (w[j - 1] == 'u') {
    InsertAt(w, static_cast<int16_t>(j + 1), "b");
    return Outcome::kDone;
  }
  // "paradim" becomes "paradigm" and "diafram" becomes "diafragm". The check on j keeps the look
  // two places back inside the word.
  if ((j >= 2 && HasPrefix("di", w + j - 2) && w[0] == '\x5E') ||
      (w[j - 1] == 'a' && w[0] == 'd')) {
    InsertAt(w, static_cast<int16_t>(j), "g");
    return Outcome::kDone;
  }
  return Outcome::kGoOn;
}

Outcome ScanN(Respelling& r, int j) {
  char* w = r.w;
  if (j >= 2 && std::strcmp(w + j - 2, "rana") == 0) {
    InsertAt(w, static_cast<int16_t>(r.last), "h");
    return Outcome::kDone;
  }
  if (r.changed == 0 && IsOneOf(w[j - 1], "aiou") && CharPos('k', w + 1) == 0) {
    // The e is overwritten before the insertion shifts it: "asinement" becomes "asign-ment".
    if (HasPrefix("ine", w + j - 1)) w[j + 1] = '-';
    InsertAt(w, static_cast<int16_t>(j), "g");
    return Outcome::kDone;
  }
  return Outcome::kGoOn;
}

Outcome ScanS(Respelling& r, int j) {
  char* w = r.w;
  // These longer forms must be tried before the plain "sh" below, which would match in all of
  // them.
  if (MatchesPattern("sh.n", w + j) || MatchesPattern("sh.l", w + j) ||
      MatchesPattern("sh.t", w + j) || MatchesPattern("sh..t", w + j)) {
    Overlay(w + j, "ti");
    return Outcome::kDone;
  }
  if (At(r, j + 1) == 'h') {
    Overlay(w + j, "!-");
    return Outcome::kDone;
  }
  return Outcome::kGoOn;
}

Outcome Scan(Respelling& r) {
  // Starts at 1 because the rules read w[j - 1]. The leftmost place where a rule finishes wins.
  for (int j = 1; j < r.n; ++j) {
    Outcome outcome = Outcome::kGoOn;
    switch (r.w[j]) {
      case 'j':
        if (r.w[j - 1] == 'r') {
          r.w[j] = 'g';
          return Outcome::kDone;
        }
        outcome = ScanT(r, j);
        break;
      case 't':
        outcome = ScanT(r, j);
        break;
      case 'k':
        outcome = ScanK(r, j);
        break;
      case 'm':
        outcome = ScanM(r, j);
        break;
      case 'n':
        outcome = ScanN(r, j);
        break;
      case 's':
        outcome = ScanS(r, j);
        break;
      default:
        break;
    }
    if (outcome == Outcome::kDone) return outcome;
  }
  return Outcome::kGoOn;
}

Outcome AfterScan(Respelling& r) {
  char* w = r.w;
  if (w[0] == 'k' && w[1] != 'r' && w[1] != 'l') {
    w[0] = '!';
    return Outcome::kDone;
  }
  if (HasSuffix("lem", w)) {
    InsertAt(w, static_cast<int16_t>(r.n - 1), "g");
    return Outcome::kDone;
  }
  // The l is part of the code here, so the "lem" ending above can't match "flem"; it becomes
  // "flegm" through this rule.
  if (std::strcmp(w,
                  "\x43"
                  "em") == 0) {
    InsertAt(w, 2, "g");
    return Outcome::kDone;
  }
  if (KeyIs(r, "db")) {
    // The 1-based position of the first b is also the index of the character after it.
    const char after_b = w[CharPos('b', w)];
    if (after_b == 'u' || after_b == 'e') {
      std::strcpy(w, "debut");
      return Outcome::kDone;
    }
  }
  return Outcome::kGoOn;
}

}  // namespace

// Gives 0 when nothing applied, 1 when a rule finished the word, and otherwise the count of
// rewrites made on the way. A one-letter word returns its position from SpellLetter instead. The
// buffer needs spare room: "q" grows by four characters, and the code of "for" by three.
int16_t RespellWord(char* word, const char* firstKey) {
  Respelling r{word, firstKey, 0, 0, 0};
  Measure(r);
  if (r.n == 1) return SpellLetter(word);
  // The rules index the second and third characters and the last two without checks of their own,
  // so shorter words stop here.
  if (r.n < 3) return 0;
  if (FirstCharacterRules(r) == Outcome::kDone || SplitPth(r) == Outcome::kDone ||
      FrenchEnding(r) == Outcome::kDone || Scan(r) == Outcome::kDone ||
      AfterScan(r) == Outcome::kDone) {
    return 1;
  }
  return r.changed;
}

}  // namespace pelu
