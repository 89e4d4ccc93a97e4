#include "window/credit_line.h"

#include <gtest/gtest.h>

#include <cstring>

#include "console/screens.h"
#include "testsupport/headless_console.h"

namespace pelu {
namespace {

std::string CreditLineAfter(const char* sourceName) {
  pc::Machine machine;
  Console console{machine};
  DrawScreen(console, ScreenType::Main);
  Dictionary dict;
  std::strncpy(dict.sourceName, sourceName, kMaxSourceName);
  ShowCreditLine(console, dict);
  pc::TextPage page;
  pc::ReadTextPage(machine, page);
  return CellText(page, 20, 36, 30);
}

TEST(ShowCreditLine, NamesTheSourceTheFileNames) {
  EXPECT_EQ(CreditLineAfter("WordNet 3.0"), "Pelu - data from WordNet 3.0  ");
  // A shorter name leaves nothing of the fixed line.
  EXPECT_EQ(CreditLineAfter("my.txt"), "Pelu - data from my.txt       ");
  EXPECT_EQ(CreditLineAfter("thirteen char"), "Pelu - data from thirteen char");
  // A file that names no source keeps the fixed line.
  EXPECT_EQ(CreditLineAfter(""), "Pelu - data from WordNet 3.0  ");
}

}  // namespace
}  // namespace pelu
