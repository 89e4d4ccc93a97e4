// pelu-query spell and the ispell pipe (-a), run as scripts and editors run
// them, over the build's own lexicon and accept list.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "testsupport/query_tool.h"

namespace pelu {
namespace {

class QuerySpell : public testing::Test {
 protected:
  void SetUp() override {
    const char* build = std::getenv("PELU_BUILD_DIR");
    const std::string data = std::string(build ? build : ".") + "/data/PELU.spl";
    if (access(QueryToolPath().c_str(), X_OK) != 0 || access(data.c_str(), R_OK) != 0)
      GTEST_SKIP() << "no built pelu-query or " << data;
    char dir[] = "/tmp/pelu-query-spell-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    dir_ = dir;
  }
  void TearDown() override {
    if (!dir_.empty()) std::system(("rm -rf " + dir_).c_str());
  }
  // Runs pelu-query with args, input on standard input, and a personal list
  // of its own.
  ToolOutput Run(const std::string& args, const std::string& input) {
    const std::string in = dir_ + "/input";
    std::ofstream(in, std::ios::binary) << input;
    return RunProgram("XDG_CONFIG_HOME=" + dir_ + " " + QueryToolPath(), args + " < " + in);
  }
  std::string dir_;
};

TEST_F(QuerySpell, ListsMisspeltWordsInOrderWithTheExitStatus) {
  struct Case {
    const char* input;
    const char* out;
    int status;
  };
  const Case cases[] = {
      {"The quick brown fox.\nIt's a well-known dog's life.\n", "", 0},
      {"Teh cat recieved a leter from Londn.\n", "Teh\nrecieved\nleter\nLondn\n", 1},
      {"NASA and PARIS; london and paris\n", "london\nparis\n", 1},
      {"well-knwn helo-world\n", "knwn\nhelo\n", 1},
      // eBay may begin with a capital only where a sentence begins.
      {"EBay sells.\nSo does EBay. EBay\n\nEBay? and EBay\n", "EBay\nEBay\n", 1},
      {"see https://exmaple.org, mial@exmaple.org, 3rd abc123 42\n", "", 0},
      {"", "", 0},
  };
  for (const Case& c : cases) {
    const ToolOutput o = Run("spell", c.input);
    EXPECT_EQ(o.out, c.out) << c.input;
    EXPECT_EQ(o.status, c.status) << c.input;
  }
  EXPECT_EQ(Run("spell --no-such-option", "").status, 2);
  EXPECT_EQ(Run("spell " + dir_ + "/missing", "").status, 2);
  const ToolOutput directory = Run("spell " + dir_ + " 2>&1", "");
  EXPECT_EQ(directory.status, 2);
  EXPECT_NE(directory.out.find("Is a directory"), std::string::npos) << directory.out;
}

TEST_F(QuerySpell, JsonGivesPlacesInUtf16AndBytesWithSuggestions) {
  // "é" is two bytes and one UTF-16 unit; U+1F600 four bytes and two units.
  const ToolOutput o = Run("spell --json -n 3", "fine\n\xC3\xA9 \xF0\x9F\x98\x80 recieve\n");
  EXPECT_EQ(o.status, 1);
  const nlohmann::json j = nlohmann::json::parse(o.out.substr(0, o.out.find('\n')), nullptr, false);
  ASSERT_FALSE(j.is_discarded()) << o.out;
  EXPECT_EQ(j["line"], 2);
  EXPECT_EQ(j["column"], 6);
  EXPECT_EQ(j["byte"], 9);
  EXPECT_EQ(j["word"], "recieve");
  ASSERT_TRUE(j["suggestions"].is_array());
  ASSERT_FALSE(j["suggestions"].empty());
  EXPECT_EQ(j["suggestions"][0], "receive");
  EXPECT_LE(j["suggestions"].size(), 3u);
  // Abbreviations without a vowel ("Th", "Trh") are no suggestion for "Teh",
  // and the word's capital is kept.
  const nlohmann::json teh =
      nlohmann::json::parse(Run("spell --json", "Teh\n").out, nullptr, false);
  ASSERT_FALSE(teh.is_discarded());
  ASSERT_FALSE(teh["suggestions"].empty());
  EXPECT_EQ(teh["suggestions"][0], "The");
  for (const auto& s : teh["suggestions"])
    EXPECT_NE(s.get<std::string>().find_first_of("aeiouy"), std::string::npos) << s;
}

TEST_F(QuerySpell, BinaryInvalidUtf8AndHugeLinesAreSkippedOrBounded) {
  std::string binary;
  for (int i = 0; i < 200000; ++i) binary += static_cast<char>((i * 7919) % 256);
  ToolOutput o = Run("spell", binary + "\nrecieve\n");
  EXPECT_EQ(o.out.substr(o.out.size() - 8), "recieve\n");
  EXPECT_EQ(Run("spell", "ab\xFF\xFEtypo \xC3 bad\xE9word fine\n").out, "");
  // One line of 3 MB: the word at its end is found at its byte column.
  const std::string huge = std::string(3000000, 'a') + " " + std::string(100000, ' ') + "recieve";
  o = Run("spell --json -n 0", huge);
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.out.find("\"byte\":3100002,\"word\":\"recieve\""), std::string::npos) << o.out;
}

TEST_F(QuerySpell, PipeSpeaksIspell) {
  const std::string version = "@(#) International Ispell Version 3.1.20 (but really Pelu ";
  ToolOutput o = Run("-vv", "");
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out.substr(0, version.size()), version);
  o = Run("-a -m -B -d en_US --encoding=utf-8",
          "^the helo\n"
          "^well-being xqzvbnmkjh\n"  // listed whole
          "!\n"
          "^the cat\n"
          "%\n"
          "*Pelu\n"
          "^Pelu Pelu's\n"
          "@frobnicatr\n"
          "^frobnicatr\n"
          "^\xC3\xA9t\xC3\xA9 recieve\n"
          "+\n"
          "^\\begn recieve\n"
          "-\n"
          "^\\begn\n"
          "#\n");
  EXPECT_EQ(o.status, 0);
  ASSERT_EQ(o.out.substr(0, version.size()), version);
  const std::string body = o.out.substr(o.out.find('\n') + 1);
  EXPECT_NE(body.find("*\n& helo "), std::string::npos) << body;
  EXPECT_NE(body.find(" 5: hello"), std::string::npos) << body;  // offset with the "^"
  EXPECT_NE(body.find("\n\n*\n# xqzvbnmkjh 12\n\n\n*\n+ Pelu\n\n*\n\n"), std::string::npos) << body;
  EXPECT_NE(body.find("& recieve 10 5: receive"), std::string::npos) << body;  // characters
  // TeX mode skips \begn; after "-" it is checked again.
  EXPECT_NE(body.find("\n& recieve 10 7: receive"), std::string::npos) << body;
  EXPECT_NE(body.find("& begn 10 2: "), std::string::npos) << body;
  EXPECT_EQ(Run("-a", "^well-bein\n").out.find("\n-\n"), std::string::npos);
  EXPECT_NE(Run("-a", "^co-operate\n").out.find("\n-\n"), std::string::npos);  // a compound
  std::ifstream words(dir_ + "/pelu/words");
  std::string line;
  ASSERT_TRUE(std::getline(words, line));
  EXPECT_EQ(line, "Pelu");
}

}  // namespace
}  // namespace pelu
