/*
 * Feeds short snippets to CheckedRegions and compares the slices it reports with the text that
 * should reach a spelling checker. The Checked helper cuts the regions out of the snippet and
 * joins them, so wrong offsets, lengths or order show up as a wrong string. One test covers
 * comments and strings of source and markup languages, the other prose, Markdown without its code,
 * and the kind given to a region.
 */
#include "lsp/checked_regions.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace pelu::lsp {
namespace {

// The checked text of each region, joined by "|".
std::string Checked(std::string_view text, std::string_view languageId) {
  std::string out;
  for (const CheckedRegion& region : CheckedRegions(text, languageId)) {
    // The separator goes in only once out holds text, so an empty region ahead of the first
    // non-empty one would leave no trace.
    if (!out.empty()) out += "|";
    out += std::string(text.substr(region.offset, region.length));
  }
  return out;
}

TEST(CheckedRegionsTest, CommentsAndStringsOfEachLanguage) {
  struct Case {
    const char* language;
    const char* text;
    const char* checked;
  };
  // String prefixes depend on the language: u8 and L open C++ strings, while x_ and Python's name
  // leave the quoted text unchecked. In the shell case the # of $# and ${#v} starts no comment,
  // but the later one after a blank does.
  const Case cases[] = {
      {"cpp", "int teh = 1; // a coment\n/* blok */ f(\"strng\\nx\");", " a coment| blok |strng|x"},
      {"cpp", "int n = 1'000; char c = 'q';", ""},
      {"cpp", "auto s = u8\"wide\" + L\"long\"; x_\"no\"", "wide|long"},
      {"python", "f\"Helo {name}\" + rb'raw' + name'x'", "Helo {name}|raw"},
      {"rust", "fn f<'a>(x: &'a str) {} // nota", " nota"},
      {"python", "x = 'one'  # two\ny = \"\"\"three\nfour\"\"\"", "one| two|three\nfour"},
      {"shellscript", "echo $# ${#v} 'it\\s' # said", "it\\s| said"},
      {"lua", "-- one\nx = [[two]] --[[three]] y = 'four'", " one|two|three|four"},
      {"javascript", "let s = `tmpl ${x}`; // c", "tmpl ${x}| c"},
      {"go", "s := `raw` // c", "raw| c"},
      {"html", "<p class=\"x\">Hello</p><!-- note -->", "Hello| note "},
      {"cpp", "/* never closed", " never closed"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Checked(c.text, c.language), c.checked) << c.language << ": " << c.text;
  }
}

TEST(CheckedRegionsTest, ProseLessMarkdownsCode) {
  EXPECT_EQ(Checked("all of it", "plaintext"), "all of it");
  EXPECT_EQ(Checked("all of it", "some-language-nobody-knows"), "all of it");
  // The line break after the closing fence is outside the code, so it begins the last region.
  EXPECT_EQ(Checked("Use `fooBar` now.\n```c\nint x;\n```\nAfter.\n", "markdown"),
            "Use | now.\n|\nAfter.\n");
  // A code span does not cross a paragraph.
  EXPECT_EQ(Checked("a `b\n\nc` d", "markdown"), "a `b\n\nc` d");
  EXPECT_EQ(CheckedRegions("text", "markdown")[0].kind, CheckedKind::kProse);
  EXPECT_EQ(CheckedRegions("// x", "c")[0].kind, CheckedKind::kCode);
}

}  // namespace
}  // namespace pelu::lsp
