// The fixed screens and the clearing of panel areas.
#ifndef PELU_CONSOLE_SCREENS_H_
#define PELU_CONSOLE_SCREENS_H_

#include <cstdint>

#include "console/console.h"

namespace pelu {

// 3 and 4 keep the numbers of the EditResult codes of Arrow Up and Arrow
// Down, which open them.
enum class ScreenType : int16_t {
  Main = 0,             // the dictionary window, rows 3-21, columns 12-66
  ResidentNotice = 1,   // framed line at the top left
  ImplicitScan = 3,     // scan on part of a word
  ExplicitScan = 4,     // scan on the full word
  AlreadyResident = 5,  // framed error line in rows 7-9
};

// Draws one screen whole over what the page holds, in console.colours.  The
// main screen and the notices leave every cell outside their frames as it
// was; the notices' frames keep the attributes found in their cells.  Any
// other type draws nothing.
void DrawScreen(Console& console, ScreenType type);

// For each row from firstRow to lastRow: a run of spaces in frameAttr from
// column, written with PutText; width_selector 1 gives 20 spaces, 2 gives 51,
// 3 gives 71, any other value nothing.
void ClearArea(Console& console, int16_t firstRow, int16_t lastRow, int16_t column,
               int16_t width_selector);

}  // namespace pelu

#endif  // PELU_CONSOLE_SCREENS_H_
