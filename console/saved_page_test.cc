/*
 * Saves, overwrites and restores a page on a modelled machine, then compares whole pages. The
 * tests draw with PokeText or ClearWindow between the two calls, so a restore that did nothing
 * would show up as a difference.
 */
#include "console/saved_page.h"

#include <gtest/gtest.h>

#include "console/text_output.h"
#include "pc/video_bios.h"
#include "testsupport/headless_console.h"

namespace pelu {
namespace {

pc::TextPage Page(const pc::Machine& m) {
  pc::TextPage page;
  pc::ReadTextPage(m, page);
  return page;
}

TEST(SavedPage, RestoreBringsBackCharactersAndAttributes) {
  pc::Machine m;
  Console console(m);
  // Six characters from column 74 end at column 79 of row 24, so the last bytes of the 4000 must
  // be copied too.
  PokeText(console, "before", 0x4E, 24, 74);
  const pc::TextPage saved = Page(m);
  ASSERT_EQ(SaveScreen(console), 0);
  ClearWindow(console, 0, 0, 24, 79, 0x1A);
  RestoreScreen(console, /*release=*/true);
  EXPECT_EQ(DescribePageDifferences(saved, Page(m)), "");
}

TEST(SavedPage, RestoreWithoutReleaseKeepsThePageForLater) {
  pc::Machine m;
  Console console(m);
  PokeText(console, "user", 0x07, 0, 0);
  const pc::TextPage saved = Page(m);
  SaveScreen(console);
  PokeText(console, "scan", 0x1A, 0, 0);
  EXPECT_EQ(RestoreScreen(console, /*release=*/false), 0);
  // Overwrites the page again, so the second restore has to bring it back from a copy that the
  // first one left held.
  PokeText(console, "main", 0x1A, 0, 0);
  RestoreScreen(console, /*release=*/true);
  EXPECT_EQ(DescribePageDifferences(saved, Page(m)), "");
  // Released: a further restore does nothing.
  PokeText(console, "left", 0x1A, 0, 0);
  const pc::TextPage now = Page(m);
  EXPECT_EQ(RestoreScreen(console, /*release=*/true), 0);
  EXPECT_EQ(DescribePageDifferences(now, Page(m)), "");
}

TEST(SavedPage, ExhaustedHeapGivesTwoAndNothingToRestore) {
  pc::Machine m;
  Console console(m);
  console.savedPage.heapExhausted = true;
  EXPECT_EQ(SaveScreen(console), 2);
  PokeText(console, "window", 0x1A, 5, 5);
  const pc::TextPage now = Page(m);
  EXPECT_EQ(RestoreScreen(console, /*release=*/true), 0);
  EXPECT_EQ(DescribePageDifferences(now, Page(m)), "");
}

TEST(SavedPage, UsesTheMonochromeSegmentInModeSeven) {
  pc::Machine m;
  Console console(m);
  // The BIOS keeps the current video mode at 0040:0049.
  m.memory.Write8(0x40, 0x49, pc::kMonochromeMode);
  PokeText(console, "mono", 0x70, 0, 0);
  SaveScreen(console);
  PokeText(console, "gone", 0x07, 0, 0);
  RestoreScreen(console, /*release=*/true);
  // Reads segment B000h directly, so the check does not depend on the segment lookup it tests.
  EXPECT_EQ(m.memory.Read8(0xB000, 0), 'm');
  EXPECT_EQ(m.memory.Read8(0xB000, 1), 0x70);
}

}  // namespace
}  // namespace pelu
