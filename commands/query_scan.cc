// pelu-query scan: the definition scan without the screen.
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "commands/command_table.h"
#include "commands/open_data_file.h"
#include "commands/output.h"
#include "dictfile/data_file.h"
#include "dictfile/default_path.h"
#include "dictfile/dictionary.h"
#include "dictfile/displayed_text.h"
#include "scan/scan_chunk.h"
#include "scan/scan_pass.h"
#include "scan/search_text.h"

namespace pelu {
namespace {

// The input field's limit: a longer text could not have been typed.
constexpr size_t kMaxTypedText = 20;

// Chunks are read 64 KiB at a time: far fewer system calls than one a chunk,
// and few enough fresh pages.
constexpr int32_t kReadRoom = 65536;

class PrintingListener : public ScanListener {
 public:
  PrintingListener(bool json, std::FILE* out) : json_(json), out_(out) {}

  void ShowHit(const char* word, DefinitionBuffer& def) override {
    if (json_) {
      std::fputs(hits_ == 0 ? "[\n  {\"headword\": " : ",\n  {\"headword\": ", out_);
      std::fputs(JsonText(DataText(word)).c_str(), out_);
      std::fputs(", \"definition\": ", out_);
      std::fputs(JsonText(DataText(def.text)).c_str(), out_);
      std::fprintf(out_, ", \"split\": %d}", def.split);
    } else {
      // As the scan lists it: the headword in 21 columns, then the definition,
      // its second line under the first; control characters from the file
      // escaped, so that none reaches the terminal.
      // Written piece by piece: formatted output costs more than the scan.
      const std::string_view text(def.text);
      const size_t split = static_cast<size_t>(def.split);
      Column(word);
      if (split != 0 && split < text.size()) {
        WriteDisplayedText(text.substr(0, split), out_);
        std::fputc('\n', out_);
        Column("");
        WriteDisplayedText(text.substr(split + 1), out_);
      } else {
        WriteDisplayedText(text, out_);
      }
      std::fputc('\n', out_);
    }
    ++hits_;
  }
  bool AbortAfterEntry() override { return false; }
  bool PollsAfterEveryEntry() const override { return false; }

  // text, then spaces to 20 columns and one more.
  void Column(const char* text) {
    static constexpr char kSpaces[] = "                     ";  // 21
    const size_t length = WriteDisplayedText(text, out_);
    std::fwrite(kSpaces, 1, length < 20 ? 21 - length : 1, out_);
  }

  void Finish() {
    if (json_) std::fputs(hits_ == 0 ? "[]\n" : "\n]\n", out_);
  }

  int hits() const { return hits_; }

 private:
  bool json_;
  std::FILE* out_;
  int hits_ = 0;
};

int Usage() {
  std::fprintf(stderr, "usage: pelu-query scan [--data FILE] [--whole-word] [--json] TEXT\n");
  return 2;
}

int RunScanCommand(int argc, char** argv) {
  const char* dataPath = nullptr;
  const char* text = nullptr;
  bool wholeWord = false;
  bool json = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--data") == 0) {
      if (++i == argc) return Usage();
      dataPath = argv[i];
    } else if (std::strcmp(argv[i], "--whole-word") == 0) {
      wholeWord = true;
    } else if (std::strcmp(argv[i], "--json") == 0) {
      json = true;
    } else if (std::strcmp(argv[i], "--") == 0 && i + 2 == argc) {
      text = argv[++i];
    } else if (argv[i][0] == '-' && argv[i][1] == '-') {
      return Usage();
    } else if (text == nullptr) {
      text = argv[i];
    } else {
      return Usage();
    }
  }
  if (text == nullptr) return Usage();
  if (dataPath == nullptr) dataPath = DefaultDataPath();

  char searchText[kSearchTextCapacity] = {};
  std::strncpy(searchText, text, kMaxTypedText);
  if (std::strlen(text) > kMaxTypedText) {
    std::fprintf(stderr, "pelu-query: search text cut to %zu characters: ", kMaxTypedText);
    WriteDisplayedText(searchText, stderr);
    std::fputc('\n', stderr);
  }
  // There is no current word here, so an empty text is refused too.
  bool tookCurrentWord = false;
  if (CheckSearchText(searchText, "", tookCurrentWord) != SearchTextCheck::kAccepted) {
    std::fprintf(stderr, "%s\n", kNotValidForScan);
    return 1;
  }

  PosixDataFile file;
  if (!OpenDataFileFor("scan", dataPath, file)) return 1;
  static Dictionary dict;
  const LoadResult loaded = LoadDictionary(file, dict);
  if (loaded != LoadResult::Loaded) {
    std::fputs("pelu-query: ", stderr);
    WriteDisplayedPath(dataPath, stderr);
    std::fprintf(stderr, ": %s\n", LoadResultMessage(loaded));
    return 1;
  }
  static char chunk[kReadRoom + 1];
  char currentWord[kScanWordCapacity] = {};
  DefinitionBuffer def;
  ScanBuffers buffers{chunk, currentWord, kScanWordCapacity, def, kReadRoom};
  PrintingListener listener(json, stdout);
  ScanPass(dict, buffers, searchText, wholeWord, listener);
  listener.Finish();
  file.Close();
  // As grep: 1 when nothing was found.
  return listener.hits() > 0 ? 0 : 1;
}

}  // namespace

const QueryCommand kScanCommand = {
    "scan",
    "scan [--data FILE] [--whole-word] [--json] TEXT",
    "    Lists every entry whose definition, as stored, contains TEXT (case counts):\n"
    "    its headword as displayed and its definition, on two lines when split.\n"
    "    --whole-word: only where no letter stands directly before or after TEXT\n"
    "    (the explicit scan); without it, anywhere (the implicit scan).  TEXT is\n"
    "    refused (\"Not Valid for SCAN\", exit status 1) when empty, when shorter\n"
    "    than 3 characters and beginning with a lower-case letter, or when a stop\n"
    "    word.  --json: a list of {headword, definition, split}.  --data FILE:\n"
    "    the data file (default: the program's own dictionary).  Control\n"
    "    characters in the listing are shown as \\ and three octal digits.\n"
    "    Exit status 0 when some entry was listed, 1 when none was (as grep), when\n"
    "    TEXT is refused or the data file cannot be opened or is refused, 2 for\n"
    "    bad arguments.",
    RunScanCommand,
};

}  // namespace pelu
