#include "suggest/key_neighbours.h"

#include <cstdlib>

namespace pelu {
namespace {

struct KeyRow {
  const char* letters;
  int offset;  // in quarter keys from the left edge of the top row
};

// Each row sits a quarter or half key to the right of the one above.
constexpr KeyRow kRows[] = {
    // letters      offset
    {"qwertyuiop", 0},
    {"asdfghjkl", 1},
    {"zxcvbnm", 3},
};

// Row and position (in quarter keys) of a letter; false when it has no key.
bool Place(char c, int& row, int& position) {
  for (int r = 0; r < 3; ++r) {
    for (int k = 0; kRows[r].letters[k] != 0; ++k) {
      if (kRows[r].letters[k] != c) continue;
      row = r;
      position = kRows[r].offset + 4 * k;
      return true;
    }
  }
  return false;
}

}  // namespace

bool KeysAdjacent(char a, char b) {
  int ra = 0, pa = 0, rb = 0, pb = 0;
  if (a == b || !Place(a, ra, pa) || !Place(b, rb, pb)) return false;
  if (ra == rb) return std::abs(pa - pb) == 4;
  // Keys on neighbouring rows touch when they overlap by more than a quarter.
  return std::abs(ra - rb) == 1 && std::abs(pa - pb) < 4;
}

}  // namespace pelu
