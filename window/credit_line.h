// The credit line of the main screen (row 20 from column 36): the source that
// the data file names, "Pelu - data from " and its name.
#ifndef PELU_WINDOW_CREDIT_LINE_H_
#define PELU_WINDOW_CREDIT_LINE_H_

#include "console/console.h"
#include "dictfile/dictionary.h"

namespace pelu {

inline constexpr char kCreditLead[] = "Pelu - data from ";

// Writes the line over the fixed screen's; a file that names no source
// keeps the fixed line.  A shorter line is padded with spaces to the fixed
// line's length, so none of it stays.
void ShowCreditLine(Console& console, const Dictionary& dict);

}  // namespace pelu

#endif  // PELU_WINDOW_CREDIT_LINE_H_
