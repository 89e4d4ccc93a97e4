#include "commands/command_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace pelu {
namespace {

// The table is written by hand: a command out of order, listed twice or
// with a usage line for another name shows here.
TEST(QueryCommandTable, SortedByNameEachFoundUnderItsOwnName) {
  int count = 0;
  const QueryCommand* const* commands = QueryCommands(count);
  ASSERT_GT(count, 0);
  for (int i = 0; i < count; ++i) {
    const QueryCommand& c = *commands[i];
    SCOPED_TRACE(c.name);
    if (i > 0) {
      EXPECT_LT(std::strcmp(commands[i - 1]->name, c.name), 0);
    }
    EXPECT_EQ(FindQueryCommand(c.name), &c);
    EXPECT_EQ(std::string(c.usage).substr(0, std::strlen(c.name) + 1), std::string(c.name) + " ");
    EXPECT_NE(c.run, nullptr);
  }
  EXPECT_EQ(FindQueryCommand("no-such-command"), nullptr);
}

}  // namespace
}  // namespace pelu
