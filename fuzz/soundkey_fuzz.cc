// The sound-alike key engine on arbitrary bytes: two words of up to
// kMaxKeyWord bytes each (the input split at its first zero byte), each in a
// heap buffer of exactly the size its contract asks for, so that a write or a
// read one byte past it is caught.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "fuzz/check.h"
#include "soundkey/key_distance.h"
#include "soundkey/prefix_code.h"
#include "soundkey/respell.h"
#include "soundkey/sound_key.h"

namespace {

using pelu::Check;
using pelu::kMaxKeyWord;

// A word, its key and its reduced form, all in buffers of the exact size.
struct Keyed {
  std::unique_ptr<char[]> word;
  std::unique_ptr<char[]> key;
  std::unique_ptr<char[]> reduced;
  int length = 0;
};

std::unique_ptr<char[]> Copy(const char* text, int length, int capacity) {
  std::unique_ptr<char[]> buffer(new char[capacity]);
  std::memcpy(buffer.get(), text, static_cast<size_t>(length));
  buffer[length] = '\0';
  return buffer;
}

Keyed BuildKeyed(const char* text, int length) {
  Keyed k;
  k.length = length;
  k.word = Copy(text, length, length + 1);
  const int room = std::min(length, kMaxKeyWord) + 1;
  k.key.reset(new char[room]);
  k.reduced.reset(new char[room]);
  pelu::BuildSoundKey(k.word.get(), k.key.get(), k.reduced.get());
  Check(static_cast<int>(strnlen(k.key.get(), room)) < room, "key longer than the word");
  Check(static_cast<int>(strnlen(k.reduced.get(), room)) < room, "reduced longer than the word");
  Check(pelu::BucketNumber(k.key.get()) <= 28378, "bucket number out of range");
  return k;
}

// RespellWord in a buffer of max(n + kRespellGrowth, 5) + 1 bytes, then the
// second key from the respelt word.
Keyed Respell(const Keyed& first) {
  const int capacity = std::max(first.length + pelu::kRespellGrowth, 5) + 1;
  std::unique_ptr<char[]> word = Copy(first.word.get(), first.length, capacity);
  pelu::RespellWord(word.get(), first.key.get());
  const int length = static_cast<int>(strnlen(word.get(), static_cast<size_t>(capacity)));
  Check(length < capacity, "respelt word not terminated in its buffer");
  return BuildKeyed(word.get(), length);
}

// EncodePrefix, then ExpandPrefix in a buffer with room for four more.
void Prefix(const char* text, int length) {
  std::unique_ptr<char[]> word = Copy(text, length, length + 1);
  pelu::EncodePrefix(word.get());
  const int coded = static_cast<int>(std::strlen(word.get()));
  Check(coded <= length, "coding lengthened the word");
  std::unique_ptr<char[]> expanded = Copy(word.get(), coded, coded + 4 + 1);
  pelu::ExpandPrefix(expanded.get());
  std::unique_ptr<char[]> spelled = Copy(text, std::min(length, 1), 6);
  pelu::SpellLetter(spelled.get());
}

void Distances(const Keyed& a, const Keyed& b) {
  pelu::CandidateDistance(a.key.get(), a.reduced.get(), b.key.get(), b.reduced.get());
  pelu::CandidateDistance(b.key.get(), b.reduced.get(), a.key.get(), a.reduced.get());
  // Raw bytes in every place, as a corrupt stored form would give.
  pelu::CandidateDistance(a.word.get(), b.word.get(), b.word.get(), a.word.get());
  Check(pelu::LetterDistance(a.word.get(), a.word.get()) == 0,
        "a word is at a distance from itself");
  pelu::VowelWeight(a.word.get());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* text = reinterpret_cast<const char*>(data);
  const size_t split = strnlen(text, size);
  const int lengthA = static_cast<int>(std::min<size_t>(split, kMaxKeyWord));
  const char* textB = split < size ? text + split + 1 : text + size;
  const size_t restB = split < size ? size - split - 1 : 0;
  const int lengthB = static_cast<int>(std::min<size_t>(strnlen(textB, restB), kMaxKeyWord));

  Keyed a = BuildKeyed(text, lengthA);
  Keyed b = BuildKeyed(textB, lengthB);
  Keyed a2 = Respell(a);
  Keyed b2 = Respell(b);
  Distances(a, b);
  Distances(a2, b2);
  Prefix(text, lengthA);
  return 0;
}
