#include "start/usage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace pelu {
namespace {

TEST(Usage, AskedForOnlyByHelpArguments) {
  struct Case {
    std::vector<const char*> argv;
    bool wanted;
  };
  const Case cases[] = {
      {{"pelu"}, false},           {{"pelu", "--help"}, true},
      {{"pelu", "r", "-h"}, true}, {{"pelu", "/cl", "--helpme"}, false},
      {{"pelu", "-x"}, false},     {{"--help"}, false},  // the program's own name is not examined
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WantsUsage(static_cast<int>(c.argv.size()), c.argv.data()), c.wanted)
        << c.argv.back();
  }
}

TEST(Usage, NamesEveryOptionAndTheFallbackKey) {
  char buffer[4096] = {};
  std::FILE* out = fmemopen(buffer, sizeof buffer - 1, "w");
  ASSERT_NE(out, nullptr);
  PrintUsage(out);
  std::fclose(out);
  const std::string text = buffer;
  for (const char* part : {"x:DIR", "\\DIR", "B, R, T", "/LETTERS", "F12", "Esc"}) {
    EXPECT_NE(text.find(part), std::string::npos) << part;
  }
}

}  // namespace
}  // namespace pelu
