#include "soundkey/sound_key.h"

#include <cstring>

#include "soundkey/key_tables.h"
#include "soundkey/string_primitives.h"

namespace pelu {
namespace {

// The private copy the rules rewrite.  From index 1 on, '-' is the deletion
// mark (a hyphen of the word counts as one); at index 0 the same byte is the
// code of "over" and stays.  A letter to be dropped is marked rather than
// removed so that later rules still find the places they test.
struct WorkingCopy {
  char s[kMaxKeyWord + 1];
  int length;
};

// A character asked for beyond the end counts as none and matches nothing.
char At(const WorkingCopy& w, int i) { return i >= 0 && i < w.length ? w.s[i] : '\0'; }

bool BeginsWith(const WorkingCopy& w, const char* prefix) { return HasPrefix(prefix, w.s) != 0; }

bool IsOneOf(char c, const char* set) { return CharPos(c, set) != 0; }

void RemoveAt(WorkingCopy& w, int index, int count) {
  std::memmove(w.s + index, w.s + index + count, w.length - index - count + 1);
  w.length -= count;
}

void DropRepeatAfterLead(WorkingCopy& w) {
  for (const DoubledLetter& row : DoubledAfterCode) {
    if (row.lead == w.s[0]) {
      if (At(w, 1) == row.letter) w.s[1] = '-';
      return;
    }
  }
}

void SilenceFirstLetter(WorkingCopy& w) {
  for (const LetterPair& pair : SilentLeadPairs) {
    if (pair.first == w.s[0] && pair.second == At(w, 1)) {
      w.s[0] = w.s[1];
      return;
    }
  }
}

void RewriteLetterPairs(WorkingCopy& w) {
  int i = 0;
  while (At(w, i + 1) != '\0') {
    int step = 1;
    for (const PairRewrite& row : LetterPairRewrites) {
      if (w.s[i] == row.pair.first && w.s[i + 1] == row.pair.second) {
        w.s[i] = row.replacement.first;
        w.s[i + 1] = row.replacement.second;
        step = 2;
        break;
      }
    }
    i += step;
  }
}

void RewriteQ(WorkingCopy& w) {
  for (int i = 0; i < w.length; ++i) {
    if (w.s[i] != 'q') continue;
    w.s[i] = 'k';
    if (i == 0 && At(w, 1) == 'u' && At(w, 3) != 'u') w.s[1] = 'w';
  }
}

void RewriteC(WorkingCopy& w) {
  if (BeginsWith(w, "caes") || BeginsWith(w, "caec")) w.s[0] = 's';
  // Left to right, so the character after a "c" is tested as it then stands.
  for (int i = 0; i < w.length; ++i) {
    if (w.s[i] == 'c') w.s[i] = IsOneOf(At(w, i + 1), "izey") ? 's' : 'k';
  }
}

void SilenceHAfterR(WorkingCopy& w) {
  const int16_t p = FindPos("rh", w.s);
  if (p == 0) return;
  const int h = p;  // index of the "h"
  if (!HasPrefix("ood", w.s + h + 1) && !HasPrefix("ead", w.s + h + 1)) w.s[h] = '-';
}

void SoftenG(WorkingCopy& w) {
  const char second = At(w, 1);
  if (second == 'y' || BeginsWith(w, "gis") ||
      (HasPrefix("in", w.s + 1) && CharPos('m', w.s + 1) == 0) ||
      (second == 'e' && IsOneOf(At(w, 2), "mnors"))) {
    w.s[0] = 'j';
  }
}

// Folds the opening into one of the lead symbols; the first rule that holds
// is the only one applied.
void SetLeadSymbol(WorkingCopy& w) {
  if (w.s[0] == 'g') {
    SoftenG(w);
    return;
  }
  const auto lead = static_cast<uint8_t>(w.s[0]);
  if (lead == 0x28) {
    w.s[0] = '\x23';
  } else if (lead == 0x11) {
    w.s[0] = '\x12';
  } else if (lead == 0x42) {
    w.s[0] = '\x41';
  } else if (lead == 0x44) {
    w.s[0] = '\x43';
  } else if (lead == 0x45) {
    w.s[0] = '\x46';
  } else if (lead == 0x48) {
    w.s[0] = '\x47';
  } else if (lead == 0x0B || lead == 0x0C) {
    w.s[0] = '\x0E';
  } else if (lead >= 0x54 && lead <= 0x58) {
    w.s[0] = '\x59';
  } else if (lead == 0x7C) {
    w.s[0] = '\x29';
  } else if (BeginsWith(w, "kr")) {
    Overlay(w.s, ")-");
  } else if (BeginsWith(w, "!l")) {
    Overlay(w.s, "\x46-");
  } else if (BeginsWith(w, "ap")) {
    Overlay(w.s, "\x4B-");
  } else if (BeginsWith(w, "sk")) {
    Overlay(w.s, "'-");
  } else if (BeginsWith(w, "isle") || BeginsWith(w, "islan")) {
    w.s[1] = '-';
  } else if (BeginsWith(w, "aisl")) {
    Overlay(w.s, "i--");
  }
}

void RewriteZ(WorkingCopy& w) {
  for (int i = 1; i < w.length; ++i) {
    if (w.s[i] == 'z') w.s[i] = 's';
  }
}

void RewriteW(WorkingCopy& w) {
  const int16_t p = w.length > 1 ? CharPos('w', w.s + 1) : 0;
  if (p == 0) return;
  const int m = p;  // index of the first "w" after the first character
  const char before = w.s[m - 1];
  const char after = At(w, m + 1);
  if (after == 'h' || after == 'a' || (after == 'e' && w.s[0] != 'a') ||
      HasPrefix("awo", w.s + m - 1) || HasPrefix("ewi", w.s + m - 1) ||
      HasPrefix("ewo", w.s + m - 1)) {
    return;
  }
  if (IsOneOf(before, "aoe") || after == 'n') {
    w.s[m] = 'u';
  } else if (BeginsWith(w, "two") || BeginsWith(w, "ans") || BeginsWith(w, "sword")) {
    w.s[m] = '-';
  }
}

void RewriteGh(WorkingCopy& w) {
  if (std::strcmp(w.s, "laughter") == 0) {
    Overlay(w.s + 3, "f-");
    return;
  }
  const int16_t p = FindPos("gh", w.s);
  if (p == 0) return;
  const int g = p - 1;
  const char before = At(w, g - 1);
  const char after_h = At(w, g + 2);
  if (after_h == 't') {
    Overlay(w.s + g, "tee");
  } else if (!BeginsWith(w, "sou") && before == 'u' && IsOneOf(w.s[0], "sklrt>#")) {
    Overlay(w.s + g, "f-");
  } else if (before == 'a' && (after_h == 'a' || after_h == 'e')) {
    w.s[g + 1] = '-';
  } else if (!BeginsWith(w, "pig") && !BeginsWith(w, "big") && IsOneOf(before, "aeiou")) {
    RemoveAt(w, g, 2);
  }
}

void SilenceHInOhn(WorkingCopy& w) {
  const int16_t p = FindPos("ohn", w.s);
  if (p != 0) w.s[p] = '-';
}

void DropFinalH(WorkingCopy& w) {
  if (HasSuffix("ah", w.s)) RemoveAt(w, w.length - 1, 1);
  if (HasSuffix("oh", w.s)) RemoveAt(w, w.length - 1, 1);
}

void WriteOutputs(const WorkingCopy& w, char* key, char* reduced) {
  int r = 0;
  reduced[r++] = w.s[0];
  for (int i = 1; i < w.length; ++i) {
    if (w.s[i] != '-' && w.s[i] != w.s[i - 1]) reduced[r++] = w.s[i];
  }
  reduced[r] = '\0';
  int k = 0;
  key[k++] = reduced[0];
  for (int i = 1; i < r; ++i) {
    if (IsOneOf(reduced[i], KeyConsonants)) key[k++] = reduced[i];
  }
  key[k] = '\0';
}

}  // namespace

void BuildSoundKey(const char* word, char* key, char* reduced) {
  WorkingCopy w;
  w.length = 0;
  while (w.length < kMaxKeyWord && word[w.length] != '\0') {
    w.s[w.length] = word[w.length];
    ++w.length;
  }
  w.s[w.length] = '\0';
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
