#include "suggest/edit_cost.h"

#include <cstdint>

#include "suggest/error_model.h"

namespace pelu {
namespace {

int32_t Min(int32_t a, int32_t b) { return a < b ? a : b; }

// Two letters swapped across the one between them ("cricital" for critical)
// cost the swap of neighbours and this much more.
constexpr int32_t kAcrossSurcharge = 60;
// Two or three letters in a row left out of a word of this many letters or
// more are one slip of this cost: a syllable skipped (indepently,
// sophicated), not two or three letters missed each on its own.
constexpr int kMinLengthForSkippedSyllable = 6;
constexpr int32_t kSkippedSyllableCost = 140;

// People leave out the apostrophe of a contraction ("dont", "theyre") and
// the space between two words ("infact") more often than most letters: these
// cost well under the average slip.
constexpr int32_t kLeftOutApostropheCost = 30;
constexpr int32_t kLeftOutSpaceCost = 60;

// Rows follow the typed word, columns the form.  Four rows are kept: the
// swap of neighbours looks two rows back, the swap across a letter three.  The bytes are turned
// into the model's classes once, and what leaving out each letter of the form costs is the same in
// every row.  Syllables: whether a syllable may have been left out, fixed per
// call so that the common case pays nothing for it.
template <bool Syllables>
int32_t Distance(const char* typed, int typedLength, const char* form, int formLength,
                 int32_t limit) {
  const ErrorModel& m = TheErrorModel();
  uint8_t t[kMaxEditLength + 1];  // t[i]: class of typed[i - 1]; t[0] the start
  uint8_t f[kMaxEditLength + 1];
  t[0] = f[0] = 0;
  for (int i = 1; i <= typedLength; ++i) t[i] = static_cast<uint8_t>(ByteClass(typed[i - 1]));
  for (int j = 1; j <= formLength; ++j) f[j] = static_cast<uint8_t>(ByteClass(form[j - 1]));
  int32_t leaveOut[kMaxEditLength + 1];
  for (int j = 1; j <= formLength; ++j) {
    leaveOut[j] = form[j - 1] == '\''  ? kLeftOutApostropheCost
                  : form[j - 1] == ' ' ? kLeftOutSpaceCost
                                       : m.del[j > 1 ? f[j - 1] : 0][f[j]];
  }

  int32_t rows[4][kMaxEditLength + 1];
  int32_t* earlier = rows[0];
  int32_t* before = rows[1];
  int32_t* previous = rows[2];
  int32_t* current = rows[3];
  previous[0] = 0;
  for (int j = 1; j <= formLength; ++j) previous[j] = previous[j - 1] + leaveOut[j];
  for (int i = 1; i <= typedLength; ++i) {
    const uint8_t c = t[i];
    current[0] = previous[0] + m.ins[0][c];
    int32_t rowBest = current[0];
    for (int j = 1; j <= formLength; ++j) {
      const uint8_t g = f[j];
      // Bytes of the same class outside the letters still differ.
      const bool same = typed[i - 1] == form[j - 1];
      int32_t best = previous[j - 1] + (same ? 0 : m.sub[g][c]);
      best = Min(best, current[j - 1] + leaveOut[j]);
      if (Syllables && j > 2) {
        best = Min(best, Min(current[j - 2], j > 3 ? current[j - 3] : current[j - 2]) +
                             kSkippedSyllableCost);
      }
      // An extra letter is judged after the intended letter it follows.
      best = Min(best, previous[j] + m.ins[g][c]);
      if (i > 1 && j > 1 && !same && typed[i - 1] == form[j - 2] && typed[i - 2] == form[j - 1]) {
        best = Min(best, before[j - 2] + m.swap[f[j - 1]][g]);
      }
      if (i > 2 && j > 2 && !same && typed[i - 1] == form[j - 3] && typed[i - 3] == form[j - 1] &&
          typed[i - 2] == form[j - 2]) {
        best = Min(best, earlier[j - 3] + m.swap[f[j - 2]][g] + kAcrossSurcharge);
      }
      current[j] = best;
      rowBest = Min(rowBest, best);
    }
    if (rowBest > limit) return limit + 1;
    int32_t* spare = earlier;
    earlier = before;
    before = previous;
    previous = current;
    current = spare;
  }
  return previous[formLength] > limit ? limit + 1 : previous[formLength];
}

}  // namespace

int32_t EditCost(const char* typed, int typedLength, const char* form, int formLength,
                 int32_t limit) {
  if (typedLength > kMaxEditLength || formLength > kMaxEditLength) return limit + 1;
  // Only a form two letters longer or more can have lost a syllable.
  if (typedLength >= kMinLengthForSkippedSyllable && formLength >= typedLength + 2) {
    return Distance<true>(typed, typedLength, form, formLength, limit);
  }
  return Distance<false>(typed, typedLength, form, formLength, limit);
}

}  // namespace pelu
