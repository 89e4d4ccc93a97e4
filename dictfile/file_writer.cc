#include "dictfile/file_writer.h"

namespace pelu {

void AppendWord(uint16_t value, std::string& out) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>(value >> 8);
}

void AppendHeader(const FileHeaderWords& header, std::string& out) {
  const uint16_t words[kHeaderSize / 2] = {
      header.bucketCount, header.slotCount, header.entryCount, 0, 0, header.extraEndings,
      0,                  0,                0,                 0};
  for (uint16_t word : words) AppendWord(word, out);
}

void AppendBucketEntry(uint16_t bucket, uint16_t firstSlot, std::string& out) {
  AppendWord(bucket, out);
  AppendWord(firstSlot, out);
}

}  // namespace pelu
