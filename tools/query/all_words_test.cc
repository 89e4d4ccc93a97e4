// pelu-query suggest --all-words: the lexicon's whole vocabulary with a
// custom data file's own words.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "testsupport/query_tool.h"

namespace pelu {
namespace {

TEST(QuerySuggestAllWords, TheLexiconsWordsAndTheDataFilesOwn) {
  // The command reads the lexicon file, so without a readable one the test is skipped rather than
  // failed.
  if (access((std::string(PELU_BUILD_DATA_DIR) + "/PELU.lex").c_str(), R_OK) != 0)
    GTEST_SKIP() << "PELU.lex not built";
  // Words that the window's dictionary lacks are found in the lexicon.
  ToolOutput o = RunQueryTool("suggest --all-words -n 3 hippopotamous subpena");
  EXPECT_EQ(o.status, 0);
  // rfind with position 0 tests for a prefix. The text stops before the score, which is left open.
  EXPECT_EQ(o.out.rfind("hippopotamous: hippopotamus (hippopotamus, ", 0), 0u) << o.out;
  EXPECT_NE(o.out.find("\nsubpena: subpoena (subpoena, "), std::string::npos) << o.out;

  TestDictionary d;
  // An invented word can only come from the data file; the query below leaves out its "a".
  d.entries = {{.headword = "zorbleflax", .definition = "a word of one's own", .bucket = 800}};
  const std::string path = WriteTempDictFile(d);
  ASSERT_FALSE(path.empty());
  o = RunQueryTool("suggest --all-words --json -n 3 --data " + path + " zorbleflx cat");
  // Removed before the checks, so that a failing ASSERT does not leave the file behind.
  std::remove(path.c_str());
  EXPECT_EQ(o.status, 0);
  const size_t newline = o.out.find('\n');
  ASSERT_NE(newline, std::string::npos);
  const nlohmann::json own = nlohmann::json::parse(o.out.substr(0, newline));
  ASSERT_FALSE(own["candidates"].empty()) << o.out;
  EXPECT_EQ(own["candidates"][0]["form"], "zorbleflax");
  EXPECT_EQ(own["candidates"][0]["in_data"], true);
  const nlohmann::json cat = nlohmann::json::parse(o.out.substr(newline + 1));
  EXPECT_EQ(cat["candidates"][0]["form"], "cat");
  // An exact match gets the full score, and in_data is false because the temporary file holds only
  // "zorbleflax".
  EXPECT_EQ(cat["candidates"][0]["score"], 1000);
  EXPECT_EQ(cat["candidates"][0]["in_data"], false);
}

}  // namespace
}  // namespace pelu
