// pelu-query key: the coded word, sound key, reduced form and bucket number
// of each word, as the look-up computes them for a typed word.
#include <cstdio>

#include "commands/command_table.h"
#include "commands/output.h"
#include "soundkey/key_distance.h"
#include "soundkey/sound_key.h"

namespace pelu {
namespace {

// Prints the steps from a word to its bucket, one output line per word. ReadWordArguments settles
// the options and words first; then each word goes through PrepareWord, BuildSoundKey and
// BucketNumber, each working on what the one before it wrote.
constexpr char kName[] = "key";

int RunKey(int argc, char** argv) {
  WordArguments arguments;
  int status = 0;
  // False means that the run ends here, with the status that was set for it.
  if (!ReadWordArguments(argc, argv, kName, /*allowRaw=*/true, arguments, status)) return status;
  for (const char* word : arguments.words) {
    // Each buffer holds the longest word accepted as an argument and its ending zero.
    char coded[kMaxWordArgument + 1];
    char key[kMaxWordArgument + 1];
    char reduced[kMaxWordArgument + 1];
    PrepareWord(word, arguments.raw, coded);
    BuildSoundKey(coded, key, reduced);

    OutputLine line(arguments.json);
    // A raw word may already hold code bytes, so it is made readable in the same way as the coded
    // form; a typed one is shown as plain text.
    line.AddBytes("word", word, arguments.raw ? ReadableWord(word) : ReadableText(word));
    line.AddBytes("coded", coded, ReadableWord(coded));
    line.AddBytes("key", key, ReadableKey(key));
    line.AddBytes("reduced", reduced, ReadableKey(reduced));
    // Computed from the full key, not from the reduced form.
    line.AddNumber("bucket", BucketNumber(key));
    std::fputs(line.Finish().c_str(), stdout);
  }
  return 0;
}

}  // namespace

const QueryCommand kKeyCommand = {
    kName,
    "key [--raw] [--json] [--] WORD...",
    "  Prints each word's coded form, sound key, reduced form and bucket number.\n"
    "  The word is prepared as the look-up prepares a typed word: A to Z are\n"
    "  lower-cased and an opening prefix is replaced by its one-byte code.\n"
    "  --raw   take each word as already coded (no lower-casing, no coding)\n"
    "  --json  one JSON object per word: word, coded, key, reduced, bucket;\n"
    "          each byte of a string stands for the code point of its value\n"
    "  --      the arguments that follow are words, even if they begin with -\n"
    "  Words are at most 28 bytes.  Exit status 0, 2 for bad arguments.",
    RunKey,
};

}  // namespace pelu
