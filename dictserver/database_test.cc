/*
 * Checks what CustomDescription answers with and without a source name, by loading a built data
 * file for each case and then setting the name in memory.
 */
#include "dictserver/database.h"

#include <gtest/gtest.h>

#include <cstring>

#include "dictserver/test_catalog.h"

namespace pelu {
namespace {

TEST(CustomDescription, TheSourceTheFileNamesElseItsFileName) {
  struct Case {
    const char* source;
    const char* expected;
  } cases[] = {
      // source named in the file  description
      {"my-words.txt", "Custom dictionary from my-words.txt"},
      {"WordNet 3.0", "Custom dictionary from WordNet 3.0"},
      {"", "Custom dictionary words.dat"},
  };
  for (const Case& c : cases) {
    std::string error;
    auto db = DatabaseFromBytes("w", "words.dat", BuildDictFile(SecondServerDictionary()), error);
    ASSERT_NE(db, nullptr) << error;
    // Written over the loaded value, so that the case and not the built file decides the source.
    std::strncpy(db->dict.sourceName, c.source, kMaxSourceName);
    EXPECT_EQ(CustomDescription(*db), c.expected) << c.source;
  }
}

}  // namespace
}  // namespace pelu
