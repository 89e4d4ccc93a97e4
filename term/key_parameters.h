// The parameters of a key report (CSI ... final), read once for every
// reader of keys: the key reader here and the session's key reports.  Each
// reader keeps its own policy of what a report means; the reading is one.
//
// Fields are cut by ';', sub-fields by ':', and each is a decimal number
// or empty.  Anything else between ESC [ and the final byte (a private
// marker, an intermediate) makes it no key report, as do more fields or
// sub-fields than a key report has and numbers past the bound.
#ifndef PELU_TERM_KEY_PARAMETERS_H_
#define PELU_TERM_KEY_PARAMETERS_H_

#include <cstddef>
#include <cstdint>

namespace pelu::term {

struct KeyParameters {
  static constexpr int kMaxFields = 3;     // code ; modifiers ; text
  static constexpr int kMaxSubfields = 8;  // the code points of a key's text
  static constexpr uint32_t kAbsent = 0xFFFFFFFFu;

  uint32_t value[kMaxFields][kMaxSubfields];
  int count[kMaxFields] = {};  // the sub-fields of each field
  int fields = 0;
  bool colon = false;  // some field has sub-fields
  uint8_t final = 0;

  // The number at field, sub, or otherwise when it is absent or empty.
  uint32_t Get(int field, int sub, uint32_t otherwise) const {
    if (field >= fields || sub >= count[field]) return otherwise;
    return value[field][sub] == kAbsent ? otherwise : value[field][sub];
  }
};

// Reads the parameter bytes of a CSI sequence (between ESC [ and its final
// byte) and the final byte.  False when they are no key report's.
bool DecodeKeyParameters(const char* parameters, size_t length, uint8_t final, KeyParameters& out);

}  // namespace pelu::term

#endif  // PELU_TERM_KEY_PARAMETERS_H_
