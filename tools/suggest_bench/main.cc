// pelu-suggest-forms: every word form that the suggestions index holds, one a
// line: form, its headword (lower case), the entry's head slot and its place in
// its bucket (0 the commonest), tab-separated.  scripts/suggest_bench.sh makes
// its misspellings from these.  Not installed.
#include <cstdio>
#include <memory>

#include "dictfile/data_file.h"
#include "dictfile/dictionary.h"
#include "suggest/suggest.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: pelu-suggest-forms DATAFILE\n");
    return 2;
  }
  pelu::PosixDataFile file;
  auto dict = std::make_unique<pelu::Dictionary>();
  auto index = std::make_unique<pelu::SuggestIndex>();
  if (!file.Open(argv[1]) || pelu::LoadDictionary(file, *dict) != pelu::LoadResult::Loaded ||
      pelu::BuildSuggestIndex(*dict, *index) != pelu::SuggestIndexResult::Built) {
    std::fprintf(stderr, "pelu-suggest-forms: cannot read %s\n", argv[1]);
    return 1;
  }
  for (const pelu::IndexedForm& f : index->forms) {
    const char* form = pelu::FormText(*index, f);
    // The headword is the entry's form 0, which comes just before its others.
    const pelu::IndexedForm* head = &f;
    while (head->formIndex != 0 && head != index->forms.data) --head;
    std::printf("%s\t%s\t%u\t%u\n", form, pelu::FormText(*index, *head), f.entrySlot, f.rank);
  }
  return 0;
}
