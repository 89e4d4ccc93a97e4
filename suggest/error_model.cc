#include "suggest/error_model.h"

#include <cmath>

#include "suggest/key_neighbours.h"

namespace pelu {
namespace {

struct CountRow {
  char kind;  // 'd', 'i', 's', 't': slips; 'u', 'p': letters and pairs seen
  char a;
  char b;
  int32_t count;
};

constexpr CountRow kCounts[] = {
#include "suggest/error_counts.inc"
};

constexpr int kClasses = kByteClasses;

// The rows write the start of a word as '^'.
int Class(char c) { return c == '^' ? 0 : ByteClass(c); }

char Letter(int c) { return static_cast<char>('a' + c - 1); }

// How strongly the overall rate of a kind of slip pulls on the rate of one
// slip: as if every slip had been seen this many more times at that rate.
constexpr double kPrior = 3.0;
// A finger lands on a neighbouring key more often than on any other.
constexpr double kAdjacentKeyFactor = 4.0;
// Costs stay in this range, so that no slip is free and none rules a word
// out: the rarest single slip costs what the suggestions still list for a
// word of four letters.
constexpr int32_t kMinCost = 10;
constexpr int32_t kMaxCost = 250;
// The counts hold letters only.  A stray byte of another kind (an apostrophe,
// a space, a hyphen or a byte no word holds) costs a little more than the
// average slip, wherever it is.
constexpr int32_t kOtherByteCost = 120;

struct Counts {
  double del[kClasses][kClasses] = {};
  double ins[kClasses][kClasses] = {};
  double sub[kClasses][kClasses] = {};
  double swap[kClasses][kClasses] = {};
  double pair[kClasses][kClasses] = {};
  double letter[kClasses] = {};  // letter[0]: words
  double total[4] = {};          // del, ins, sub, swap
  double letters = 0;
};

void Tally(Counts& n) {
  for (const CountRow& row : kCounts) {
    const int a = Class(row.a);
    const int b = Class(row.b);
    switch (row.kind) {
      case 'd':
        n.del[a][b] += row.count;
        n.total[0] += row.count;
        break;
      case 'i':
        n.ins[a][b] += row.count;
        n.total[1] += row.count;
        break;
      case 's':
        n.sub[a][b] += row.count;
        n.total[2] += row.count;
        break;
      case 't':
        n.swap[a][b] += row.count;
        n.total[3] += row.count;
        break;
      case 'p':
        n.pair[a][b] += row.count;
        if (a == 0) n.letter[0] += row.count;
        break;
      case 'u':
        n.letter[a] += row.count;
        n.letters += row.count;
        break;
      default:
        break;
    }
  }
}

// -log of the rate of a slip seen `seen` times in `chances`, drawn towards
// `prior`.
double Surprise(double seen, double chances, double prior) {
  return -std::log((seen + kPrior * prior) / (chances + kPrior));
}

bool Near(int a, int b) {
  return a >= 1 && a <= 26 && b >= 1 && b <= 26 && KeysAdjacent(Letter(a), Letter(b));
}

ErrorModel MakeModel() {
  Counts n;
  Tally(n);
  const double chancesAfter = n.letters + n.letter[0];  // places after a letter or the start
  const double delRate = n.total[0] / n.letters;
  const double insRate = n.total[1] / chancesAfter / 26;
  const double subRate = n.total[2] / n.letters / 25;
  const double swapRate = n.total[3] / n.letters;
  double surprise[4][kClasses][kClasses];
  double sum = 0;
  double slips = 0;
  for (int a = 0; a < kClasses; ++a) {
    for (int b = 0; b < kClasses; ++b) {
      const double nearFactor = Near(a, b) ? kAdjacentKeyFactor : 1.0;
      surprise[0][a][b] = Surprise(n.del[a][b], n.pair[a][b], delRate);
      surprise[1][a][b] =
          Surprise(n.ins[a][b], n.letter[a], insRate * (a == b ? kAdjacentKeyFactor : nearFactor));
      surprise[2][a][b] = Surprise(n.sub[a][b], n.letter[a], subRate * nearFactor);
      surprise[3][a][b] = Surprise(n.swap[a][b], n.pair[a][b], swapRate);
      const double seen[4] = {n.del[a][b], n.ins[a][b], n.sub[a][b], n.swap[a][b]};
      for (int k = 0; k < 4; ++k) {
        sum += seen[k] * surprise[k][a][b];
        slips += seen[k];
      }
    }
  }
  // Scaled so that the average slip people make costs 100.
  const double scale = slips > 0 ? 100.0 * slips / sum : 100.0;
  auto cost = [scale](double s) {
    const int32_t c = static_cast<int32_t>(std::lround(s * scale));
    return c < kMinCost ? kMinCost : c > kMaxCost ? kMaxCost : c;
  };
  ErrorModel costs;
  for (int a = 0; a < kClasses; ++a) {
    for (int b = 0; b < kClasses; ++b) {
      costs.del[a][b] = cost(surprise[0][a][b]);
      costs.ins[a][b] = cost(surprise[1][a][b]);
      costs.sub[a][b] = cost(surprise[2][a][b]);
      costs.swap[a][b] = cost(surprise[3][a][b]);
      if (a == kClasses - 1 || b == kClasses - 1) {
        costs.del[a][b] = costs.ins[a][b] = costs.sub[a][b] = costs.swap[a][b] = kOtherByteCost;
      }
    }
  }
  return costs;
}

}  // namespace

const ErrorModel& TheErrorModel() {
  static const ErrorModel model = MakeModel();
  return model;
}

}  // namespace pelu
