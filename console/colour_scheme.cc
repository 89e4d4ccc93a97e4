/*
 * Overwrites scheme bytes with an option's presets, which show only once output XORs the masks in:
 * after B, ordinary text gets 0x10 ^ 0x1A = 0x0A.
 */
#include "console/colour_scheme.h"

namespace pelu {

bool ApplyColourOption(ColourScheme& scheme, char option) {
  switch (option) {
    case 'B':
      scheme.textMask = 0x10;
      scheme.noticeMask = 0x10;
      scheme.frameAttr = 0x0E;
      return true;
    case 'R':
      scheme.textMask = 0x50;
      scheme.noticeMask = 0x5B;
      scheme.frameAttr = 0x4E;
      scheme.previewMask = 0x50;
      return true;
    case 'T':
      scheme.textMask = 0x70;
      scheme.noticeMask = 0x77;
      scheme.frameAttr = 0x6E;
      return true;
    default:
      return false;
  }
}

}  // namespace pelu
