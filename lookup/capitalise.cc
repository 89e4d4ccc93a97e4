#include "lookup/capitalise.h"

#include <cstring>
#include <initializer_list>

namespace pelu {
namespace {

int Length(const char* s) { return static_cast<int>(std::strlen(s)); }

// Upper-cases s[index] when index lies inside s; only a to z change.
void UpperAt(char* s, int index) {
  if (index < 0 || index >= Length(s)) return;
  if (s[index] >= 'a' && s[index] <= 'z') s[index] = static_cast<char>(s[index] - 'a' + 'A');
}

void UpperAll(char* s) {
  for (; *s != 0; ++s) {
    if (*s >= 'a' && *s <= 'z') *s = static_cast<char>(*s - 'a' + 'A');
  }
}

char* NextString(char* s) { return s + Length(s) + 1; }

// Index of the character after the first ch in s at or after index from;
// -1 when there is none.
int IndexAfter(const char* s, char ch, int from = 0) {
  const char* found = std::strchr(s + from, ch);
  return found == nullptr ? -1 : static_cast<int>(found - s) + 1;
}

// Index of the character after the first occurrence of needle; -1 if none.
int IndexAfter(const char* s, const char* needle) {
  const char* found = std::strstr(s, needle);
  return found == nullptr ? -1 : static_cast<int>(found - s) + Length(needle);
}

int CountOf(const char* s, char ch) {
  int n = 0;
  for (; *s != 0; ++s) n += (*s == ch);
  return n;
}

bool BeginsWith(const char* s, const char* prefix) {
  return std::strncmp(s, prefix, std::strlen(prefix)) == 0;
}

// Applies the same indexes to each of the count strings (-1: none).
void UpperEach(char* list, int count, int a, int b = -1, int c = -1) {
  char* s = list;
  for (int i = 0; i < count; ++i, s = NextString(s)) {
    UpperAt(s, a);
    UpperAt(s, b);
    UpperAt(s, c);
  }
}

void CapitaliseWords(char* list, int count) {
  if (std::strchr(list, ' ') != nullptr) {
    UpperEach(list, count, 0);
  } else if (int after = IndexAfter(list, '-'); after >= 0) {
    UpperEach(list, count, after);
  } else {
    UpperAll(list);
  }
}

void CapitaliseParts(char* list, int count) {
  char separator = 0;
  for (char candidate : {' ', '-', '\''}) {
    if (std::strchr(list, candidate) != nullptr) {
      separator = candidate;
      break;
    }
  }
  int p1 = -1;
  int p2 = -1;
  if (separator != 0) {
    p1 = IndexAfter(list, separator);
    p2 = IndexAfter(list, separator, p1);
  }
  UpperEach(list, count, 0, p1, p2);
}

// Upper-cases character 0 of s and the one at index (when index >= 0).
void UpperFirstAnd(char* s, int index) {
  UpperAt(s, 0);
  UpperAt(s, index);
}

// The first rule that fits is the only one applied; all but the last change
// the headword alone.
void CapitaliseName(char* list, int count) {
  char* first = list;
  if (BeginsWith(first, "mc") || BeginsWith(first, "di")) {
    UpperFirstAnd(first, 2);
    return;
  }
  if (BeginsWith(first, "mac")) {
    UpperFirstAnd(first, 3);
    return;
  }
  if (BeginsWith(first, "da ")) {
    UpperAt(first, 3);  // "da" itself stays small
    return;
  }
  for (const char* particle : {" de ", " of ", " y "}) {
    if (int after = IndexAfter(first, particle); after >= 0) {
      UpperFirstAnd(first, after);
      return;
    }
  }
  if (int after = IndexAfter(first, " d'a"); after >= 0) {
    UpperFirstAnd(first, after - 1);  // the "a"
    return;
  }
  if (std::strchr(first, '-') != nullptr) {
    UpperAt(first, 0);
    return;
  }
  int spaces = CountOf(first, ' ');
  if (spaces == 1) {
    UpperAt(first, IndexAfter(first, ' '));
  } else if (spaces >= 2) {
    UpperEach(list, count, 0, IndexAfter(first, ' '));
  }
}

}  // namespace

void Capitalise(char* list, int16_t type, int16_t count) {
  if (count < 1) return;
  switch (type) {
    case kCapitaliseWords:
      CapitaliseWords(list, count);
      break;
    case kCapitaliseParts:
      CapitaliseParts(list, count);
      break;
    case kCapitaliseName:
      CapitaliseName(list, count);
      break;
    default:
      break;
  }
}

}  // namespace pelu
