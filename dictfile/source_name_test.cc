/*
 * Feeds ReadSourceName files held in memory and checks that a name comes back whole or not at all.
 */
#include "dictfile/source_name.h"

#include <gtest/gtest.h>

#include <string>

#include "dictfile/memory_data_file.h"

namespace pelu {
namespace {

std::string NameIn(std::string freeBytes) {
  // The zeros make the file longer than the free bytes that are read, and they end the search
  // after the text.
  freeBytes.resize(90, '\0');
  MemoryDataFile file(std::vector<uint8_t>(freeBytes.begin(), freeBytes.end()));
  // Starts as "x", so that an empty result must have been written by the call.
  char name[kMaxSourceName + 1] = {'x', '\0'};
  ReadSourceName(file, name);
  return name;
}

TEST(ReadSourceName, TakesTheWholeNameLineOrNothing) {
  struct Case {
    const char* freeBytes;
    const char* name;
  };
  const Case cases[] = {
      {"Pelu dictionary data file\r\nWords and definitions from WordNet 3.0\r\n\x1A",
       "WordNet 3.0"},
      {"Words and definitions from my-words.txt\r\n", "my-words.txt"},
      {"Words and definitions from thirteen char\r\n", "thirteen char"},
      // Longer than the credit line has room for, not ended, or not there.
      {"Words and definitions from fourteen chars\r\n", ""},
      {"Words and definitions from Open", ""},
      {"Pelu dictionary data file\r\n", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(NameIn(c.freeBytes), c.name) << c.freeBytes;
}

TEST(ReadSourceName, AFileShorterThanTheFreeBytesNamesNothing) {
  // Read gives 0 here, and the function returns with the name it emptied at its start.
  MemoryDataFile empty;
  char name[kMaxSourceName + 1] = {'x', '\0'};
  ReadSourceName(empty, name);
  EXPECT_STREQ(name, "");
}

}  // namespace
}  // namespace pelu
