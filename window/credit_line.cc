/*
 * Builds the credit line in a local buffer from the lead and the dictionary's source name, then
 * writes it over the main screen, which must already be drawn.
 */
#include "window/credit_line.h"

#include <cstring>

#include "console/screen_layout.h"
#include "console/text_output.h"

namespace pelu {

namespace {
constexpr int kLeadLength = sizeof(kCreditLead) - 1;
constexpr int kFixedLength = sizeof(kDataCreditLine) - 1;
static_assert(kLeadLength + kMaxSourceName <= 30);  // within columns 36 to 65
}  // namespace

void ShowCreditLine(Console& console, const Dictionary& dict) {
  if (dict.sourceName[0] == '\0') return;
  // The zeros after the lead give strcat its starting point and end the line after padding.
  char line[kLeadLength + kMaxSourceName + 1] = {};
  std::memcpy(line, kCreditLead, kLeadLength);
  std::strcat(line, dict.sourceName);
  for (int n = static_cast<int>(std::strlen(line)); n < kFixedLength; ++n) line[n] = ' ';
  PutText(console, line, AttributeOf(console.colours, Colour::kNotice1C), kCreditLineRow,
          kCreditLineColumn);
}

}  // namespace pelu
