#include "term/key_parameters.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace pelu::term {
namespace {

// The fields as "a:b;c" again, with "-" for an empty number, or "no".
std::string Read(const char* parameters) {
  KeyParameters p;
  if (!DecodeKeyParameters(parameters, std::strlen(parameters), 'u', p)) return "no";
  std::string s;
  for (int f = 0; f < p.fields; ++f) {
    if (f > 0) s += ';';
    for (int sub = 0; sub < p.count[f]; ++sub) {
      if (sub > 0) s += ':';
      const uint32_t v = p.value[f][sub];
      s += v == KeyParameters::kAbsent ? "-" : std::to_string(v);
    }
  }
  return s + (p.colon ? " colon" : "");
}

TEST(DecodeKeyParameters, FieldsSubFieldsAndTheirLimits) {
  const struct {
    const char* parameters;
    const char* read;
  } cases[] = {
      {"", "-"},
      {"97", "97"},
      {"97;;97", "97;-;97"},
      {"97:65;2:2;65", "97:65;2:2;65 colon"},
      {"57441;6:1", "57441;6:1 colon"},
      {"007", "7"},
      {"1:2:3:4:56", "1:2:3:4:56 colon"},  // the fifth sub-field is its own
      {"1:2:3:4:5:6:7:8", "1:2:3:4:5:6:7:8 colon"},
      {"20971519", "20971519"},  // the largest number read
      // No key report's.
      {"1:2:3:4:5:6:7:8:9", "no"},
      {"1;2;3;4", "no"},
      {"20971520", "no"},
      {"99999999999", "no"},
      {"?1", "no"},
      {"<0;1;1", "no"},
      {"2 ", "no"},
      {"1;?5", "no"},
  };
  for (const auto& c : cases) EXPECT_EQ(Read(c.parameters), c.read) << c.parameters;
}

TEST(DecodeKeyParameters, GetGivesTheDefaultForWhatIsMissing) {
  KeyParameters p;
  ASSERT_TRUE(DecodeKeyParameters("5;;7:", 5, '~', p));
  EXPECT_EQ(p.final, '~');
  EXPECT_EQ(p.Get(0, 0, 1), 5u);
  EXPECT_EQ(p.Get(1, 0, 1), 1u);  // empty
  EXPECT_EQ(p.Get(2, 0, 1), 7u);
  EXPECT_EQ(p.Get(2, 1, 9), 9u);  // empty sub-field
  EXPECT_EQ(p.Get(0, 1, 9), 9u);  // no such sub-field
  EXPECT_EQ(p.Get(3, 0, 4), 4u);  // no such field
}

}  // namespace
}  // namespace pelu::term
