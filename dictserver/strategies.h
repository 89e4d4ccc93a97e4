// The match strategies the server offers, in the order SHOW STRAT lists them.
#ifndef PELU_DICTSERVER_STRATEGIES_H_
#define PELU_DICTSERVER_STRATEGIES_H_

#include <string_view>

namespace pelu {

enum class Strategy {
  kExact,
  kPrefix,
  kSoundalike,
  kSuggest,
  kSubstring,
  kSuffix,
  kWord,
  kScan,
};

struct StrategyRow {
  Strategy strategy;
  const char* name;
  const char* description;
};

// name           description (one line of SHOW STRAT)
inline constexpr StrategyRow kStrategies[] = {
    {Strategy::kExact, "exact", "Headwords spelt exactly as given"},
    {Strategy::kPrefix, "prefix", "Headwords beginning with the word"},
    {Strategy::kSoundalike, "soundalike",
     "The dictionary window's look-up: its result, then the other entries it ranked"},
    {Strategy::kSuggest, "suggest", "Ranked suggestions for a misspelt word, the likeliest first"},
    {Strategy::kSubstring, "substring", "Headwords holding the text anywhere"},
    {Strategy::kSuffix, "suffix", "Headwords ending with the word"},
    {Strategy::kWord, "word", "Headwords holding the word as one of their words"},
    {Strategy::kScan, "scan", "Headwords whose definitions hold the word (case counts)"},
};
inline constexpr int kStrategyCount = sizeof kStrategies / sizeof kStrategies[0];
static_assert(kStrategyCount == 8);

// "." asks for this one.
inline constexpr Strategy kDefaultStrategy = Strategy::kSoundalike;

// The row named name (case ignored), or null.  "." gives the default.
const StrategyRow* FindStrategy(std::string_view name);

}  // namespace pelu

#endif  // PELU_DICTSERVER_STRATEGIES_H_
