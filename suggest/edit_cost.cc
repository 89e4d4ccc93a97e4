#include "suggest/edit_cost.h"

#include "suggest/error_model.h"

namespace pelu {
namespace {

int32_t Min(int32_t a, int32_t b) { return a < b ? a : b; }

}  // namespace

// Rows follow the typed word, columns the form.  Three rows are kept: the
// swap of neighbours looks two rows back.
int32_t EditCost(const char* typed, int typedLength, const char* form, int formLength,
                 int32_t limit) {
  if (typedLength > kMaxEditLength || formLength > kMaxEditLength) return limit + 1;
  const ErrorModel& m = TheErrorModel();
  int32_t rows[3][kMaxEditLength + 1];
  int32_t* before = rows[0];
  int32_t* previous = rows[1];
  int32_t* current = rows[2];
  previous[0] = 0;
  for (int j = 1; j <= formLength; ++j) {
    previous[j] = previous[j - 1] + m.Delete(j > 1 ? form[j - 2] : 0, form[j - 1]);
  }
  for (int i = 1; i <= typedLength; ++i) {
    const char t = typed[i - 1];
    const char tPrev = i > 1 ? typed[i - 2] : 0;
    current[0] = previous[0] + m.Insert(0, t);
    int32_t rowBest = current[0];
    for (int j = 1; j <= formLength; ++j) {
      const char f = form[j - 1];
      const char fPrev = j > 1 ? form[j - 2] : 0;
      int32_t best = previous[j - 1] + (t == f ? 0 : m.Substitute(f, t));
      best = Min(best, current[j - 1] + m.Delete(fPrev, f));
      // An extra letter is judged after the intended letter it follows.
      best = Min(best, previous[j] + m.Insert(f, t));
      if (i > 1 && j > 1 && t == fPrev && tPrev == f && t != f) {
        best = Min(best, before[j - 2] + m.Swap(fPrev, f));
      }
      current[j] = best;
      rowBest = Min(rowBest, best);
    }
    if (rowBest > limit) return limit + 1;
    int32_t* spare = before;
    before = previous;
    previous = current;
    current = spare;
  }
  return previous[formLength] > limit ? limit + 1 : previous[formLength];
}

}  // namespace pelu
