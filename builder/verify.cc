/*
 * Proves a built dictionary by looking up every word it should hold. VerifyDictionary and
 * VerifyBytes differ only in where the bytes come from; both hand a DataFile to VerifyFile, which
 * loads it, works out the shown spelling of each entry's words and gives them one by one to a
 * Checker. Counts add up in the caller's report, which is not reset here, so a fresh one is needed
 * for each run.
 */
#include "builder/verify.h"

#include <cstring>
#include <memory>

#include "builder/capital_forms.h"
#include "builder/coded_word.h"
#include "dictfile/data_file.h"
#include "dictfile/dictionary.h"
#include "dictfile/memory_data_file.h"
#include "lookup/look_up.h"
#include "lookup/look_up_state.h"

namespace pelu {
namespace {

struct Checker {
  const Dictionary& dict;
  std::unique_ptr<LookUpState> state = std::make_unique<LookUpState>();
  VerifyReport& report;
  std::FILE* out;

  void Fail(const PlacedEntry& entry, const std::string& typed, const std::string& why) {
    ++report.failures;
    // Only the printing stops after 50; the count goes on, so the total in the summary is
    // complete.
    if (report.failures <= 50)
      std::fprintf(out, "pelu-mkdict: verify: \"%s\" (entry %s): %s\n", typed.c_str(),
                   entry.display.c_str(), why.c_str());
  }

  // Looks typed up and checks that it lands exactly on entry's form index.
  void Check(const PlacedEntry& entry, const std::vector<std::string>& shown, size_t index) {
    // The state is renewed for each word, so that nothing left from the look-up before can pass
    // for an answer to this one.
    const std::string& typed = shown[index];
    *state = LookUpState{};
    std::strncpy(state->TypedWord, typed.c_str(), kTypedWordLength);
    LookUp(dict, *state);
    if (CandidateSlots(*state) > report.largestRead) report.largestRead = CandidateSlots(*state);
    // A wrong grade or entry ends the check, since comparing forms and definition would then only
    // report the same failure again.
    if (state->MatchGrade != kGradeExact) {
      Fail(entry, typed, "grade " + std::to_string(state->MatchGrade) + ", not exact");
      return;
    }
    // CurrentEntry counts slots, so it is scaled by the slot size to reach the entry, which begins
    // with its coded headword. The comparison is made in coded spelling.
    const char* head = state->CandidateBuffer + kSlotSize * state->CurrentEntry;
    if (CodeWord(entry.headword) != head) {
      Fail(entry, typed, "found on the entry of \"" + ExpandWord(head) + "\"");
      return;
    }
    if (state->CurrentForm != static_cast<int16_t>(index))
      Fail(entry, typed, "matched form " + std::to_string(state->CurrentForm));
    if (typed != state->CurrentWord)
      Fail(entry, typed, std::string("shown as ") + state->CurrentWord);
    // The definition and the list of forms belong to the entry and not to the word typed, so they
    // are checked once, with the headword.
    if (index != 0) return;
    if (entry.definition != state->Definition.text)
      Fail(entry, typed, std::string("definition \"") + state->Definition.text + "\"");
    if (entry.split != state->Definition.split)
      Fail(entry, typed, "split " + std::to_string(state->Definition.split));
    if (state->FormCount != static_cast<int16_t>(shown.size())) {
      Fail(entry, typed, "has " + std::to_string(state->FormCount) + " forms");
      return;
    }
    // The forms lie end to end, each closed by a zero byte: after "cat" the next starts 4 bytes
    // on. The count was compared above so that this walk takes no more strings than the list has.
    const char* form = state->FormList;
    for (const std::string& want : shown) {
      if (want != form)
        Fail(entry, typed, std::string("form \"") + form + "\", not \"" + want + "\"");
      form += std::strlen(form) + 1;
    }
    if (state->BadSelectorCount != 0) Fail(entry, typed, "bad ending selector");
  }
};

}  // namespace

namespace {

bool VerifyFile(DataFile& file, const BuiltDictionary& built, VerifyReport& report,
                std::FILE* out) {
  auto dict = std::make_unique<Dictionary>();
  LoadResult loaded = LoadDictionary(file, *dict);
  if (loaded != LoadResult::Loaded) {
    std::fprintf(out, "pelu-mkdict: verify: file refused: %s\n", LoadResultMessage(loaded));
    return false;
  }
  Checker checker{*dict, std::make_unique<LookUpState>(), report, out};
  for (const PlacedEntry& entry : built.entries) {
    // The headword goes first, so that an index into shown is also the form number that the
    // look-up reports, with 0 for the headword.
    std::vector<std::string> words = {entry.headword};
    words.insert(words.end(), entry.forms.begin(), entry.forms.end());
    std::vector<std::string> shown = DisplayWithCapitals(words, entry.capitalisation);
    for (size_t i = 0; i < shown.size(); ++i) {
      checker.Check(entry, shown, i);
      ++(i == 0 ? report.headwordsChecked : report.formsChecked);
    }
  }
  std::fprintf(out,
               "pelu-mkdict: verify: %d headwords and %d forms looked up, %d failures; largest "
               "candidate read %d slots\n",
               report.headwordsChecked, report.formsChecked, report.failures, report.largestRead);
  return report.failures == 0;
}

}  // namespace

bool VerifyDictionary(const std::string& path, const BuiltDictionary& built, VerifyReport& report,
                      std::FILE* out) {
  PosixDataFile file;
  if (!file.Open(path.c_str())) {
    std::fprintf(out, "pelu-mkdict: verify: cannot open %s\n", path.c_str());
    return false;
  }
  return VerifyFile(file, built, report, out);
}

bool VerifyBytes(const std::string& bytes, const BuiltDictionary& built, VerifyReport& report,
                 std::FILE* out) {
  MemoryDataFile file(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  return VerifyFile(file, built, report, out);
}

}  // namespace pelu
