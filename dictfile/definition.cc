#include "dictfile/definition.h"

#include <cstring>

#include "dictfile/entry.h"
#include "dictfile/text_codes.h"

namespace pelu {
namespace {

constexpr int kSecondSlot = kSlotSize;
constexpr int kThirdSlot = 2 * kSlotSize;
constexpr int kContinuationHeader = 2;  // the digit and a zero byte

struct Copier {
  const char* head;
  int16_t limit;  // the entry's slot extent
  DefinitionBuffer& def;
  int16_t length = 0;
  bool full = false;

  // Appends the zero-terminated text at offset src to def.text.  Returns the
  // offset of the zero byte that ended it (the limit when none came first).
  int16_t CopyFrom(int16_t src) {
    if (src < limit) {
      const void* zero = std::memchr(head + src, 0, static_cast<size_t>(limit - src));
      const int16_t end =
          zero == nullptr ? limit : static_cast<int16_t>(static_cast<const char*>(zero) - head);
      int16_t count = static_cast<int16_t>(end - src);
      if (count > kMaxDefinitionLength - length) {
        count = static_cast<int16_t>(kMaxDefinitionLength - length);
        full = true;
      }
      std::memcpy(def.text + length, head + src, static_cast<size_t>(count));
      length = static_cast<int16_t>(length + count);
      src = full ? static_cast<int16_t>(src + count) : end;
    }
    def.text[length] = 0;
    return src;
  }

  // Drops the last character copied: the continuation digit that the copy
  // ran into.
  void DropLast() {
    if (length > 0) def.text[--length] = 0;
  }
};

bool IsDigit(char c) {
  const uint8_t b = static_cast<uint8_t>(c);
  return b >= '0' && b <= '9';
}

}  // namespace

void SplitEntry(const char* head, int16_t slotsAvailable, DefinitionBuffer& def) {
  def.split = 0;
  def.text[0] = 0;
  const int16_t slots = EntrySlots(head, slotsAvailable);
  if (slots == 0) return;
  Copier copy{head, static_cast<int16_t>(kSlotSize * slots), def};
  int16_t end = copy.CopyFrom(DefinitionStart(head, slotsAvailable));
  if (slots == 1 || copy.full) return;

  // The copy ends either inside the head slot or at the zero of the second
  // slot's header, right after the continuation digit.
  if (end >= kSecondSlot) {
    copy.DropLast();
    end = copy.CopyFrom(kSecondSlot + kContinuationHeader);
  }
  if (slots == 2 || copy.full) return;

  if (end >= kThirdSlot) {
    copy.DropLast();
    copy.CopyFrom(kThirdSlot + kContinuationHeader);
  }
  const char first = head[kSecondSlot];
  const char second = head[kThirdSlot];
  if (first == '9' || !IsDigit(second)) return;
  def.split = static_cast<int16_t>(10 * (first - '0') + (second - '0'));
}

void ExpandDefinition(DefinitionBuffer& def) {
  // The result is the text with each code replaced by its expansion, cut at
  // the buffer's capacity; it is built aside and copied back.
  char out[kDefinitionBufferSize];
  int length = 0;
  for (int i = 0; i < kMaxDefinitionLength && def.text[i] != 0 && length < kMaxDefinitionLength;
       ++i) {
    const char* expansion = TextCodeExpansion(static_cast<uint8_t>(def.text[i]));
    if (expansion == nullptr) {
      out[length++] = def.text[i];
      continue;
    }
    for (const char* e = expansion; *e != 0 && length < kMaxDefinitionLength; ++e) {
      out[length++] = *e;
    }
  }
  out[length] = 0;
  std::memcpy(def.text, out, static_cast<size_t>(length) + 1);
}

int16_t ExpandedLength(const char* text) {
  int32_t length = 0;
  for (; *text != 0; ++text) {
    const char* expansion = TextCodeExpansion(static_cast<uint8_t>(*text));
    length += expansion == nullptr ? 1 : static_cast<int32_t>(std::strlen(expansion));
    if (length > INT16_MAX) return INT16_MAX;
  }
  return static_cast<int16_t>(length);
}

}  // namespace pelu
