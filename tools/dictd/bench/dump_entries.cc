// dictd-dump-entries: writes every entry of a data file as the definitions
// pelu-dictd gives, in the input format of dictfmt -j (":headword:" on a line
// of its own, then the text), so that another DICT server can serve the same
// definitions for the load benchmark.
//
//   dictd-dump-entries PELU.dat > entries.txt
#include <cstdio>
#include <memory>
#include <string>

#include "dictfile/default_path.h"
#include "dictserver/database.h"
#include "dictserver/search.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: dictd-dump-entries DATAFILE\n");
    return 2;
  }
  std::string error;
  std::unique_ptr<pelu::Database> db = pelu::OpenDatabase("pelu", argv[1], error);
  if (db == nullptr) {
    std::fputs("dictd-dump-entries: ", stderr);
    pelu::WriteDisplayedPath(argv[1], stderr);
    std::fprintf(stderr, ": %s\n", error.c_str());
    return 1;
  }
  auto state = std::make_unique<pelu::LookUpState>();
  for (const pelu::IndexedHeadword& h : db->headwords) {
    const pelu::EntryText entry = pelu::ReadEntryAt(*db, *state, h.slot);
    std::printf(":%s:\n%s", entry.headword.c_str(), pelu::DefinitionText(entry).c_str());
  }
  return 0;
}
