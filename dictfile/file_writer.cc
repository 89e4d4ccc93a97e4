/*
 * Appends header words and bucket index entries to the caller's string, so the order of calls is
 * the order in the file.
 */
#include "dictfile/file_writer.h"

namespace pelu {

void AppendWord(uint16_t value, std::string& out) {
  // 0x1234 goes out as 34h, then 12h, whatever the host's byte order.
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>(value >> 8);
}

void AppendHeader(const FileHeaderWords& header, std::string& out) {
  // Words 0, 1 and 2, two unused, word 5, and four unused.
  AppendWord(header.bucketCount, out);
  AppendWord(header.slotCount, out);
  AppendWord(header.entryCount, out);
  out.append(4, '\0');
  AppendWord(header.extraEndings, out);
  out.append(8, '\0');
  static_assert(kHeaderSize == 20);
}

void AppendBucketEntry(uint16_t bucket, uint16_t firstSlot, std::string& out) {
  AppendWord(bucket, out);
  AppendWord(firstSlot, out);
}

}  // namespace pelu
