/*
 * Runs ParseServerOptions over argument lists and checks the stored values, the refusals and the
 * text of some messages. The tests go through Parse, which puts a program name in front because
 * the parser starts at argv[1].
 */
#include "dictserver/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelu {
namespace {

// args is a copy, so the pointers lead into strings this call owns. They are gathered after the
// insert, which moves the strings. No null pointer ends argv, as the parser goes by argc.
bool Parse(std::vector<std::string> args, ServerOptions& options, std::string& error) {
  args.insert(args.begin(), "pelu-dictd");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  return ParseServerOptions(static_cast<int>(argv.size()), argv.data(), options, error);
}

TEST(ParseServerOptions, DefaultsAndValues) {
  ServerOptions o;
  std::string error;
  ASSERT_TRUE(Parse({}, o, error));
  EXPECT_EQ(o.listen, "127.0.0.1:2628");
  EXPECT_TRUE(o.data.empty());
  ASSERT_TRUE(Parse({"--listen", "[::1]:2700", "--data", "mine=/d/PELU.dat", "--data",
                     "pelu=/e/x=y.dat", "--max-clients", "5", "--idle-timeout", "30"},
                    o, error))
      << error;
  EXPECT_EQ(o.listen, "[::1]:2700");
  ASSERT_EQ(o.data.size(), 2u);
  EXPECT_EQ(o.data[0], (std::pair<std::string, std::string>{"mine", "/d/PELU.dat"}));
  EXPECT_EQ(o.data[1], (std::pair<std::string, std::string>{"pelu", "/e/x=y.dat"}));
  EXPECT_EQ(o.maxClients, 5);
  EXPECT_EQ(o.idleTimeoutSeconds, 30);
}

TEST(ParseServerOptions, Refusals) {
  // The lists reach different checks: 0 is below the minimum, "12x" and "-1" hold something other
  // than digits, and "=file" has an empty name.
  const std::vector<std::vector<std::string>> refused = {
      {"--bogus"},
      {"--listen"},
      {"--max-clients", "0"},
      {"--max-clients", "12x"},
      {"--idle-timeout", "-1"},
      {"--data", "nofile"},
      {"--data", "name="},
      {"--data", "=file"},
      {"--data", "two words=file"},
      {"--data", "*=file"},  // "*" and "!" stand for all databases
      {"--data", "a=x", "--data", "A=y"},
  };
  for (const auto& args : refused) {
    ServerOptions o;
    std::string error;
    EXPECT_FALSE(Parse(args, o, error)) << args[0] << " " << (args.size() > 1 ? args[1] : "");
    EXPECT_FALSE(error.empty());
  }
}

TEST(ParseServerOptions, RefusalsShowControlCharactersEscaped) {
  ServerOptions o;
  std::string error;
  EXPECT_FALSE(Parse({"\x1b]0;title\x07"}, o, error));
  EXPECT_EQ(error, "unknown argument \\033]0;title\\007");
  // The literal is split because a hex escape takes in every hex digit after it, here the 2. 0x9b
  // is 233 in octal.
  EXPECT_FALSE(Parse({"--\x9b"
                      "2J"},
                     o, error));
  EXPECT_EQ(error, "unknown argument --\\2332J");
}

}  // namespace
}  // namespace pelu
