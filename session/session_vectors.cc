/*
 * Carries interrupt vectors 60h to 67h between machines as text such as
 * "60=1234:0010,67=0800:0000". FormatSessionVectors writes the text, SessionVectorsEntry puts the
 * variable's name before it, and LoadSessionVectors reads it into a machine.
 */
#include "session/session_vectors.h"

#include <cstdio>

#include "pc/interrupts.h"

namespace pelu::session {
namespace {

constexpr int kFirst = 0x60, kLast = 0x67;

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Reads exactly `digits` hex digits at p.
bool Hex(const char*& p, int digits, unsigned& value) {
  value = 0;
  for (int i = 0; i < digits; ++i) {
    // The terminating NUL is no hex digit, so short text fails here before anything past its end
    // is read.
    const int d = HexDigit(p[i]);
    if (d < 0) return false;
    value = value * 16 + static_cast<unsigned>(d);
  }
  p += digits;
  return true;
}

}  // namespace

std::string SessionVectorsEntry(const std::string& vectors) {
  if (vectors.empty()) return {};
  return std::string(kSessionVectorsVariable) + "=" + vectors;
}

std::string FormatSessionVectors(const pc::Machine& machine) {
  std::string out;
  for (int v = kFirst; v <= kLast; ++v) {
    const pc::FarPtr p = pc::GetVector(machine, static_cast<uint8_t>(v));
    if (p == pc::FarPtr{}) continue;
    // The longest entry, such as ",60=1234:0010", takes 13 characters and the NUL.
    char entry[24];
    std::snprintf(entry, sizeof entry, "%s%02X=%04X:%04X", out.empty() ? "" : ",", v, p.segment,
                  p.offset);
    out += entry;
  }
  return out;
}

bool LoadSessionVectors(pc::Machine& machine, const char* text) {
  if (text == nullptr || *text == 0) return true;
  struct Entry {
    unsigned vector, segment, offset;
  } entries[kLast - kFirst + 1];
  int count = 0;
  const char* p = text;
  for (;;) {
    Entry e;
    // The count is tested first, so a ninth entry fails before it could be stored past the array.
    if (count == kLast - kFirst + 1 || !Hex(p, 2, e.vector) || *p++ != '=' ||
        !Hex(p, 4, e.segment) || *p++ != ':' || !Hex(p, 4, e.offset)) {
      return false;
    }
    if (e.vector < kFirst || e.vector > kLast) return false;
    entries[count++] = e;
    if (*p == 0) break;
    // A comma must be followed by another entry: a trailing one fails in the next round.
    if (*p++ != ',') return false;
  }
  // The machine is changed only once the whole text has parsed; of duplicates, the last wins.
  for (int i = 0; i < count; ++i) {
    pc::SetVector(machine, static_cast<uint8_t>(entries[i].vector),
                  pc::FarPtr{static_cast<uint16_t>(entries[i].segment),
                             static_cast<uint16_t>(entries[i].offset)});
  }
  return true;
}

}  // namespace pelu::session
