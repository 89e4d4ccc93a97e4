// The colour scheme: four bytes that decide the colour of everything the
// program writes.  frameAttr is an attribute used as it stands; the three
// masks are XORed into a fixed attribute at each output (textMask ^ 0x1A for
// ordinary text, noticeMask ^ 0x1C for the data's credit line, previewMask ^ 0x4E
// for the browse preview), never stored combined.
#ifndef PELU_CONSOLE_COLOUR_SCHEME_H_
#define PELU_CONSOLE_COLOUR_SCHEME_H_

#include <cstdint>

namespace pelu {

struct ColourScheme {
  uint8_t noticeMask = 0x00;
  uint8_t textMask = 0x00;
  uint8_t frameAttr = 0x1A;
  uint8_t previewMask = 0x00;
};

// Applies colour option B, R or T (upper case), overwriting only the bytes
// that option sets; options apply in the order given, so R then B keeps R's
// previewMask.  False, and the scheme unchanged, for any other letter.
bool ApplyColourOption(ColourScheme& scheme, char option);

}  // namespace pelu

#endif  // PELU_CONSOLE_COLOUR_SCHEME_H_
