/*
 * Checks how a database's description is chosen from the source name its dictionary carries, with
 * the file name as the fallback.
 */
#include "dictserver/database.h"

#include <gtest/gtest.h>

#include <cstring>

#include "dictserver/test_catalog.h"

namespace pelu {
namespace {

TEST(DatabaseDescription, TitleForWordNetBuildsElseTheSourceOrFileName) {
  struct Case {
    const char* source;
    const char* expected;
  } cases[] = {
      // source named in the file  description
      {"my-words.txt", "Custom dictionary from my-words.txt"},
      {"WordNet 3.0", "Pelu Dictionary - Alpha Edition"},  // built from WordNet
      {"", "Custom dictionary words.dat"},
  };
  for (const Case& c : cases) {
    std::string error;
    auto db = DatabaseFromBytes("w", "words.dat", BuildDictFile(SecondServerDictionary()), error);
    ASSERT_NE(db, nullptr) << error;
    // The name is replaced after loading, so one built file serves every case; strncpy fills the
    // remainder with zeros, which clears the name for the empty source.
    std::strncpy(db->dict.sourceName, c.source, kMaxSourceName);
    EXPECT_EQ(DatabaseDescription(*db), c.expected) << c.source;
  }
}

}  // namespace
}  // namespace pelu
