/*
 * Checks that an index written to disk and mapped back suggests exactly as the one in memory does,
 * and that a file which does not fit is refused. The fixture builds an index of four words and
 * saves it to a temporary file; the tests then load that file as it is, overwrite it, cut it, or
 * offer it to another dictionary or word list. Suggestions are compared as flat strings, so a
 * mapped and a built index can be set side by side. A refused load must also leave the index
 * empty, which shows as no suggestions at all.
 */
#include "suggest/index_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "suggest/suggest.h"
#include "testsupport/dict_builder.h"

namespace pelu {
namespace {

// Definition and markers are the same for every entry, so two dictionaries made here differ in
// their headwords alone.
TestDictionary Words(std::vector<const char*> headwords) {
  TestDictionary d;
  d.endings[0] = "s";
  for (const char* h : headwords) {
    d.entries.push_back({.headword = h, .definition = "x", .markers = Bytes({0xE1, 0x00, 0xFF})});
  }
  return d;
}

// Joins form, headword, slot and score into one string per suggestion, best first, so comparing
// two results also compares order and cost. An index that a failed load has cleared gives an empty
// vector, because Suggest returns 0 when there are no forms.
std::vector<std::string> Forms(const SuggestIndex& index, const char* word) {
  Suggestion out[10];
  const int n = Suggest(index, word, out, 10);
  std::vector<std::string> forms;
  for (int i = 0; i < n; ++i) {
    forms.push_back(std::string(out[i].form) + "/" + out[i].headword + "/" +
                    std::to_string(out[i].entrySlot) + "/" + std::to_string(out[i].score));
  }
  return forms;
}

class IndexFile : public testing::Test {
 protected:
  void SetUp() override {
    // An array and not a pointer to a literal, because mkstemp writes the name it chose over the
    // Xs.
    char name[] = "/tmp/pelu-test-index-XXXXXX";
    const int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    close(fd);
    path_ = name;
    loaded_ = LoadTestDictionary(Words({"cat", "dog", "house", "mouse"}));
    ASSERT_EQ(BuildSuggestIndex(loaded_->dict, built_), SuggestIndexResult::Built);
    std::string error;
    ASSERT_TRUE(WriteIndexFile(built_, path_.c_str(), error)) << error;
  }
  // Runs even when an assertion in SetUp failed; path_ may then be empty, and the remove merely
  // fails.
  void TearDown() override { std::remove(path_.c_str()); }

  std::string path_;
  std::unique_ptr<LoadedTestDictionary> loaded_;
  SuggestIndex built_;
};

TEST_F(IndexFile, MappedIndexSuggestsAsTheBuiltOne) {
  SuggestIndex mapped;
  ASSERT_EQ(LoadIndexFile(loaded_->dict, path_.c_str(), mapped), IndexFileResult::Loaded);
  // An exact form, an inflected one, one lacking a letter, two with neighbours swapped, and one
  // near none of the headwords.
  for (const char* word : {"cat", "cats", "hous", "mosue", "dgo", "zebra"}) {
    EXPECT_EQ(Forms(mapped, word), Forms(built_, word)) << word;
  }
  // Two empty lists would also compare equal, so this shows that the mapped index does find
  // something.
  EXPECT_FALSE(Forms(mapped, "mouses").empty());
  // A mapped index saves as it was loaded.
  const std::string again = path_ + ".again";
  std::string error;
  // With no block of its own, the index is written straight from its mapping, so it goes to a
  // second path while the first stays mapped.
  ASSERT_TRUE(WriteIndexFile(mapped, again.c_str(), error)) << error;
  SuggestIndex reloaded;
  EXPECT_EQ(LoadIndexFile(loaded_->dict, again.c_str(), reloaded), IndexFileResult::Loaded);
  EXPECT_EQ(Forms(reloaded, "hous"), Forms(built_, "hous"));
  std::remove(again.c_str());
}

TEST_F(IndexFile, AFileOfAnotherDictionaryIsStale) {
  std::unique_ptr<LoadedTestDictionary> other = LoadTestDictionary(Words({"cat", "dog", "horse"}));
  SuggestIndex index;
  EXPECT_EQ(LoadIndexFile(other->dict, path_.c_str(), index), IndexFileResult::Stale);
  EXPECT_TRUE(Forms(index, "cat").empty());
}

TEST_F(IndexFile, AFileOfAnotherWordListIsStale) {
  const std::vector<std::string> words = {"horse", "zebra"};
  SuggestIndex withWords;
  ASSERT_EQ(BuildSuggestIndex(loaded_->dict, withWords, words), SuggestIndexResult::Built);
  EXPECT_EQ(withWords.vocabulary, VocabularyFingerprint(words));
  std::string error;
  ASSERT_TRUE(WriteIndexFile(withWords, path_.c_str(), error)) << error;
  // No words, part of the list, and the same words in the other order: the fingerprint depends on
  // order too.
  const std::vector<std::string> others[] = {{}, {"horse"}, {"zebra", "horse"}};
  for (const std::vector<std::string>& other : others) {
    SuggestIndex index;
    EXPECT_EQ(LoadIndexFile(loaded_->dict, path_.c_str(), index, VocabularyFingerprint(other)),
              IndexFileResult::Stale);
    EXPECT_TRUE(Forms(index, "zebra").empty());
  }
  // Its own list, or any for a caller that suggests only entries.
  for (const uint64_t vocabulary : {VocabularyFingerprint(words), kAnyVocabulary}) {
    SuggestIndex index;
    ASSERT_EQ(LoadIndexFile(loaded_->dict, path_.c_str(), index, vocabulary),
              IndexFileResult::Loaded);
    EXPECT_EQ(index.vocabulary, VocabularyFingerprint(words));
    // Suggest takes only forms numbered below entryForms when asked for entries alone, so a caller
    // that accepts any vocabulary relies on this count to keep the added words out.
    EXPECT_EQ(index.entryForms, withWords.entryForms);
    EXPECT_EQ(Forms(index, "zebra"), Forms(withWords, "zebra"));
  }
}

TEST_F(IndexFile, MissingAndDamagedFiles) {
  SuggestIndex index;
  EXPECT_EQ(LoadIndexFile(loaded_->dict, "/no/such/file.sug", index), IndexFileResult::Missing);
  std::ifstream in(path_, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto write = [this](const std::string& content) {
    std::ofstream(path_, std::ios::binary | std::ios::trunc) << content;
  };
  struct Case {
    const char* what;
    std::string content;
  };
  std::string badMagic = bytes;
  badMagic[0] = 'X';
  std::string badSize = bytes;
  // Flipping a bit makes the byte differ whatever it held, which storing a fixed value would not
  // ensure.
  badSize[24] ^= 1;  // the block's recorded size
  // The empty file is turned away by its size before anything is mapped; the others are mapped and
  // then refused by AttachBlock.
  const Case cases[] = {
      {"empty", ""},
      {"cut short", bytes.substr(0, bytes.size() / 2)},
      {"header only", bytes.substr(0, 64)},
      {"not an index", badMagic},
      {"wrong size", badSize},
  };
  for (const Case& c : cases) {
    write(c.content);
    EXPECT_EQ(LoadIndexFile(loaded_->dict, path_.c_str(), index), IndexFileResult::Damaged)
        << c.what;
    EXPECT_TRUE(Forms(index, "cat").empty()) << c.what;
  }
}

// Sections whose contents break their bounds are caught where they are read,
// not when the file is mapped; the sanitizer build checks that nothing is read
// outside the file.
TEST_F(IndexFile, DamagedContentsAreNeverFollowedOutOfTheFile) {
  std::ifstream in(path_, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // With step 7 the bytes at 167, 174, 181 and so on become 0xFF; the different steps strike
  // different parts of the values stored there.
  for (size_t step : {7u, 13u, 61u}) {
    std::string damaged = bytes;
    for (size_t i = 160 + step; i < damaged.size(); i += step) damaged[i] = '\xFF';
    std::ofstream(path_, std::ios::binary | std::ios::trunc) << damaged;
    SuggestIndex index;
    // The damage may be noticed at loading or not, so any result but Missing will do. The lookups
    // below reach the damaged bytes only if the load succeeded; otherwise the index is empty and
    // they return at once.
    const IndexFileResult result = LoadIndexFile(loaded_->dict, path_.c_str(), index);
    EXPECT_NE(result, IndexFileResult::Missing);
    for (const char* word : {"cat", "cats", "hous", "mosue", "dgo", "zebra"}) Forms(index, word);
  }
}

// Another program may cut the file or write over it in place (": > PELU.sug",
// cp) while a server holds the index: its reader goes on (with poorer
// suggestions, from the zeros or bytes it now reads), and a fault outside
// the index still ends the process as a fault does.
TEST_F(IndexFile, ALoadedIndexOutlivesItsFileCutOrRewrittenInPlace) {
  // Runs in a child process, whose exit code names the step that failed: 2 the load, 3 the state
  // before the cut, 4 the truncation, 5 no page marked as replaced. Pages replaced after the cut
  // are anonymous and stay zero when the file is written again, while any before them are still
  // mapped from the file.
  EXPECT_EXIT(
      {
        SuggestIndex index;
        if (LoadIndexFile(loaded_->dict, path_.c_str(), index) != IndexFileResult::Loaded) {
          std::_Exit(2);
        }
        if (Forms(index, "hous").empty() || GuardedMappingChanged(index.mapping)) std::_Exit(3);
        if (truncate(path_.c_str(), 0) != 0) std::_Exit(4);
        for (const char* word : {"hous", "cat", "mosue", "zebra"}) Forms(index, word);
        if (!GuardedMappingChanged(index.mapping)) std::_Exit(5);
        std::ofstream(path_, std::ios::binary | std::ios::trunc) << std::string(100, 'x');
        for (const char* word : {"hous", "cat", "mosue", "zebra"}) Forms(index, word);
        std::_Exit(0);
      },
      testing::ExitedWithCode(0), "");
  // Loading installs the SIGBUS handler if no earlier load did. The mapping made by hand has no
  // place in its table, so the handler passes the fault on to the previous action.
  EXPECT_DEATH(
      {
        // A bus error of a mapping that is not an index's is not taken.
        const int fd = open(path_.c_str(), O_RDONLY);
        const volatile char* other =
            static_cast<const volatile char*>(mmap(nullptr, 8192, PROT_READ, MAP_PRIVATE, fd, 0));
        SuggestIndex index;
        LoadIndexFile(loaded_->dict, path_.c_str(), index);
        if (truncate(path_.c_str(), 0) != 0) std::_Exit(4);
        std::_Exit(other[4096] == 0 ? 6 : 7);
      },
      "");
}

// A rebuilt data file whose header, endings and buckets are as before, and
// only the bytes of an entry differ, must not take the old index.
TEST_F(IndexFile, AFileOfTheSameShapeWithOtherEntriesIsStale) {
  std::unique_ptr<LoadedTestDictionary> first = LoadTestDictionary(Words({"cat", "receive"}));
  std::unique_ptr<LoadedTestDictionary> second = LoadTestDictionary(Words({"cat", "recieve"}));
  // Equal sizes ensure that the length of the file cannot be what tells the two apart.
  ASSERT_EQ(first->file.Size(), second->file.Size());
  SuggestIndex built;
  ASSERT_EQ(BuildSuggestIndex(first->dict, built), SuggestIndexResult::Built);
  std::string error;
  ASSERT_TRUE(WriteIndexFile(built, path_.c_str(), error)) << error;
  SuggestIndex index;
  // Shows that the file is good for its own dictionary, so the Stale that follows comes from the
  // other's bytes.
  EXPECT_EQ(LoadIndexFile(first->dict, path_.c_str(), index), IndexFileResult::Loaded);
  EXPECT_EQ(LoadIndexFile(second->dict, path_.c_str(), index), IndexFileResult::Stale);
  // Even a change in the free bytes before the header counts.
  TestDictionary named = Words({"cat", "receive"});
  std::vector<uint8_t> bytes = BuildDictFile(named);
  bytes[3] ^= 1;
  std::unique_ptr<LoadedTestDictionary> retitled = LoadTestBytes(bytes);
  EXPECT_EQ(LoadIndexFile(retitled->dict, path_.c_str(), index), IndexFileResult::Stale);
}

// The new ending is lower case even after ".DAT". Only the two spellings are replaced: "a.Dat"
// would become "a.Dat.sug".
TEST(IndexFilePath, BesideTheDataFile) {
  EXPECT_EQ(IndexFilePath("/usr/share/pelu/PELU.dat"), "/usr/share/pelu/PELU.sug");
  EXPECT_EQ(IndexFilePath("DICT.DAT"), "DICT.sug");
  EXPECT_EQ(IndexFilePath("words"), "words.sug");
}

}  // namespace
}  // namespace pelu
