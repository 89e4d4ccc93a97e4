// pelu-window-answers: what the window shows for each word read from
// standard input, one a line: the word, the form the plain window shows and
// the form the window shows with --suggest ("" where nothing is found),
// tab-separated.  The words go into the field under its rules, as typed.
// scripts/window_top1.sh scores these.  Not installed.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include "console/edit_line.h"
#include "dictfile/data_file.h"
#include "dictfile/dictionary.h"
#include "lookup/look_up.h"
#include "suggest/suggest.h"
#include "window/suggested_entries.h"

namespace {

// The field's text for line: what the field takes, 20 characters at most.
void TypeField(const char* line, char* field) {
  int n = 0;
  for (const char* c = line; *c != 0 && n < pelu::kFieldLength; ++c) {
    if (pelu::FieldTakes(static_cast<uint8_t>(*c), n == 0)) field[n++] = *c;
  }
  field[n] = 0;
}

void Lower(char* s) {
  for (; *s != 0; ++s) {
    if (*s >= 'A' && *s <= 'Z') *s = static_cast<char>(*s - 'A' + 'a');
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: pelu-window-answers DATAFILE < WORDS\n");
    return 2;
  }
  pelu::PosixDataFile file;
  auto dict = std::make_unique<pelu::Dictionary>();
  auto index = std::make_unique<pelu::SuggestIndex>();
  if (!file.Open(argv[1]) || pelu::LoadDictionary(file, *dict) != pelu::LoadResult::Loaded ||
      pelu::BuildSuggestIndex(*dict, *index) != pelu::SuggestIndexResult::Built) {
    std::fprintf(stderr, "pelu-window-answers: cannot read %s\n", argv[1]);
    return 1;
  }
  auto state = std::make_unique<pelu::LookUpState>();
  char line[256];
  while (std::fgets(line, sizeof line, stdin) != nullptr) {
    line[std::strcspn(line, "\r\n")] = 0;
    char field[pelu::kEditBufferSize];
    TypeField(line, field);
    char plain[pelu::kCurrentWordSize] = {};
    char suggested[pelu::kCurrentWordSize] = {};
    if (field[0] != 0) {
      std::memcpy(state->TypedWord, field, sizeof field);
      pelu::LookUp(*dict, *state);
      if (state->MatchGrade != pelu::kGradeNone) std::strcpy(plain, state->CurrentWord);
      std::memcpy(state->TypedWord, field, sizeof field);
      pelu::SuggestedEntries list;
      if (pelu::LookUpOrSuggest(*dict, *state, *index, list) ||
          state->MatchGrade != pelu::kGradeNone) {
        std::strcpy(suggested, state->CurrentWord);
      }
    }
    Lower(plain);
    Lower(suggested);
    std::printf("%s\t%s\t%s\n", line, plain, suggested);
  }
  return 0;
}
