// pelu-query respell: the second-chance respelling of each word, with the
// keys before and after, as the look-up computes them for a typed word that
// found no exact match.
#include <cstdio>
#include <cstring>

#include "commands/command_table.h"
#include "commands/output.h"
#include "soundkey/respell.h"
#include "soundkey/sound_key.h"

namespace pelu {
namespace {

constexpr char kName[] = "respell";

// A word of kMaxWordArgument bytes may grow by kRespellGrowth.
constexpr int kRespeltCapacity = kMaxWordArgument + kRespellGrowth + 1;

int RunRespell(int argc, char** argv) {
  WordArguments arguments;
  int status = 0;
  if (!ReadWordArguments(argc, argv, kName, /*allowRaw=*/false, arguments, status)) return status;
  for (const char* word : arguments.words) {
    char coded[kMaxWordArgument + 1];
    char respelt[kRespeltCapacity] = {};
    char firstKey[kMaxKeyWord + 1];
    char second_key[kMaxKeyWord + 1];
    char reduced[kMaxKeyWord + 1];
    PrepareWord(word, /*raw=*/false, coded);
    BuildSoundKey(coded, firstKey, reduced);
    std::strcpy(respelt, coded);
    const int16_t result = RespellWord(respelt, firstKey);
    // From the word as the respelling left it, so equal to the first key
    // when nothing was rewritten.
    BuildSoundKey(respelt, second_key, reduced);

    OutputLine line(arguments.json);
    line.AddBytes("word", word, ReadableText(word));
    line.AddBytes("coded", coded, ReadableWord(coded));
    line.AddBytes("first_key", firstKey, ReadableKey(firstKey));
    line.AddNumber("result", result);
    line.AddBytes("respelt", respelt, ReadableWord(respelt));
    line.AddBytes("second_key", second_key, ReadableKey(second_key));
    std::fputs(line.Finish().c_str(), stdout);
  }
  return 0;
}

}  // namespace

const QueryCommand kRespellCommand = {
    kName,
    "respell [--json] [--] WORD...",
    "  Prints each word's coded form and first sound key, the result of the\n"
    "  second-chance respelling (0 when the word is left unchanged), the\n"
    "  respelt word and the second key built from it.  Words are prepared as\n"
    "  for key.\n"
    "  --json  one JSON object per word: word, coded, first_key, result,\n"
    "          respelt, second_key\n"
    "  --      the arguments that follow are words, even if they begin with -\n"
    "  Words are at most 28 bytes.  Exit status 0, 2 for bad arguments.",
    RunRespell,
};

}  // namespace pelu
