// Word forms as an entry's marker list stores them.  A form is made from the
// headword (or, after the split marker, its first word) by dropping up to
// four letters or doubling the last one, then adding an ending from the
// ending table; the look-up builds forms from the coded headword and the
// display from the expanded one, and both must give the same word.
#ifndef PELU_BUILDER_FORM_ENCODING_H_
#define PELU_BUILDER_FORM_ENCODING_H_

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "dictfile/layout.h"

namespace pelu {

inline constexpr int kMaxEndingLength = 7;
inline constexpr int kDoubleLast = 5;  // drop count that doubles the last letter

// The standard suffix lists that a record "." plus digit 1 to 6 selects.
inline constexpr const char* kSuffixLists[6][4] = {
    {"es", "ed", "ing", nullptr}, {"es", "ed", "ing", "er"}, {"es", "ed", "ing", "or"},
    {"s", "ed", "ing", nullptr},  {"s", "ed", "ing", "er"},  {"s", "ed", "ing", "or"},
};

struct FormRecipe {
  bool split = false;  // built on the first word; the rest of the headword follows
  int drop = 0;        // 0 to 4 letters dropped, or kDoubleLast
  std::string ending;
  bool operator==(const FormRecipe&) const = default;
};

// The form that recipe makes from word, the headword either coded (as the
// look-up builds forms) or in letters (as the display does).  Empty when the
// recipe splits a word that has no space or hyphen.
std::string ApplyRecipe(std::string_view word, const FormRecipe& recipe);

// Every recipe that builds form from headword (lower case letters, not
// coded) identically in the coded and in the expanded list, with an ending
// of at most seven characters.
std::vector<FormRecipe> RecipesFor(std::string_view headword, std::string_view form);

struct EndingRef {
  int group = 0;
  int index = 0;
};

// An ending table: records per group, each an ending or "." and a digit.
struct EndingTableDesign {
  std::vector<std::string> groups[kEndingGroups];
  std::map<std::string, EndingRef> where;

  bool Find(const std::string& record, EndingRef& ref) const;
  int RecordCount() const;  // 675 plus the records of group 3
  // The table as stored: 8 bytes a record, groups 0 to 2 complete.
  std::string Bytes() const;
};

// Collects the endings that the entries want, then lays out a table.
class EndingTableBuilder {
 public:
  void Use(const std::string& record, int times = 1);
  // The most used records first; selectors always in group 0.  Records that
  // do not fit in 900 are left out.
  EndingTableDesign Build() const;

 private:
  std::map<std::string, int> uses_;
};

// Codes the forms, in this order, as marker bytes (group markers, the split
// marker, data bytes; no end byte).  The cheapest coding is chosen, using
// the suffix lists where three or four forms in a row fit one.  With table
// null every ending counts as present in group 0 (for sizing before the
// table exists); used then receives the records chosen.  False when some
// form has no recipe in the table; the forms that failed are listed in
// failed (indexes into forms).
bool EncodeForms(std::string_view headword, const std::vector<std::string>& forms,
                 const EndingTableDesign* table, std::vector<uint8_t>& markers,
                 std::vector<std::string>* used, std::vector<int>* failed);

// What BuildForms makes of a marker list (without capitalisation), for
// checking: coded selects the coded or the expanded headword as base.
// Returns the forms after the headword; false on bytes it cannot read.
bool DecodeForms(std::string_view headword, const std::vector<uint8_t>& markers,
                 const EndingTableDesign& table, bool coded, std::vector<std::string>& forms);

}  // namespace pelu

#endif  // PELU_BUILDER_FORM_ENCODING_H_
