// What each single slip costs: a letter left out, one put in, one typed for
// another, two neighbours swapped.  A cost is -log of how often people make
// the slip where they could have, scaled so that the average slip people make
// costs 100; the counts behind it are learned from real misspellings
// (suggest/error_counts.inc, made by scripts/learn_error_model.py), drawn
// towards the overall rate of its kind where they are few, with neighbouring
// keys of the keyboard more likely than others.
//
// Bytes fall into classes: 0 the start of a word (the byte 0), 1 to 26 the
// letters a to z, 27 every other byte.  "After a" means after the intended
// word's letter a (0 at its start): people drop and double letters after
// particular ones.
#ifndef PELU_SUGGEST_ERROR_MODEL_H_
#define PELU_SUGGEST_ERROR_MODEL_H_

#include <cstdint>

namespace pelu {

inline constexpr int kByteClasses = 28;

inline int ByteClass(char c) {
  if (c == 0) return 0;
  return c >= 'a' && c <= 'z' ? c - 'a' + 1 : kByteClasses - 1;
}

struct ErrorModel {
  int32_t del[kByteClasses][kByteClasses];   // [a][x]: x left out after a
  int32_t ins[kByteClasses][kByteClasses];   // [a][y]: an extra y after a
  int32_t sub[kByteClasses][kByteClasses];   // [x][y]: x typed as y
  int32_t swap[kByteClasses][kByteClasses];  // [x][y]: xy typed as yx

  int32_t Delete(char a, char x) const { return del[ByteClass(a)][ByteClass(x)]; }
  int32_t Insert(char a, char y) const { return ins[ByteClass(a)][ByteClass(y)]; }
  int32_t Substitute(char x, char y) const { return sub[ByteClass(x)][ByteClass(y)]; }
  int32_t Swap(char x, char y) const { return swap[ByteClass(x)][ByteClass(y)]; }
};

// Made from the counts on first use, read-only afterwards.
const ErrorModel& TheErrorModel();

}  // namespace pelu

#endif  // PELU_SUGGEST_ERROR_MODEL_H_
