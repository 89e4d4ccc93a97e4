/*
 * Maps a strategy name to its row in kStrategies.
 */
#include "dictserver/strategies.h"

#include "dictserver/command_words.h"

namespace pelu {
const StrategyRow* FindStrategy(std::string_view name) {
  for (const StrategyRow& row : kStrategies) {
    // "." is compared by enum value, so no row needs that name.
    if (name == "." ? row.strategy == kDefaultStrategy : EqualsIgnoringCase(name, row.name)) {
      return &row;
    }
  }
  return nullptr;
}

}  // namespace pelu
