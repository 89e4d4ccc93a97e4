/*
 * Turns definition text into its stored bytes and back. CleanText comes first: it replaces or
 * drops what may not be stored, using IsPlainTextChar, so that no literal character is mistaken
 * for a code byte. EncodeText then picks the shortest mix of characters and codes, and ExpandText
 * undoes it.
 */
#include "builder/definition_text.h"

#include <cstring>
#include <vector>

#include "dictfile/text_codes.h"

namespace pelu {

bool IsPlainTextChar(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  if (u < 0x20 || u > 0x7E || c == '~') return false;
  for (const TextCode& code : kTextCodes)
    if (code.code == u) return false;
  return true;
}

std::string CleanText(std::string_view text) {
  std::string out;
  for (char c : text) {
    const char* piece = nullptr;
    char single[2] = {c, 0};
    switch (c) {
      case '[':
      case '{':
        piece = "(";
        break;
      case ']':
      case '}':
        piece = ")";
        break;
      case '_':
      case '\t':
      case '\n':
        piece = " ";
        break;
      case '\\':
        piece = "/";
        break;
      case '@':
        piece = " at ";
        break;
      case '<':
        piece = " less than ";
        break;
      case '>':
        piece = " more than ";
        break;
      default:
        piece = IsPlainTextChar(c) ? single : "";
        break;
    }
    for (const char* p = piece; *p; ++p) {
      // The check looks at out, not at the input, so spaces from "<", "@" or a tab merge with
      // their neighbours: "a < b" gives "a less than b".
      if (*p == ' ' && (out.empty() || out.back() == ' ')) continue;
      out += *p;
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::string EncodeText(std::string_view text) {
  // best[i]: shortest coding of text[i..]; choice[i]: code index or -1.
  const size_t n = text.size();
  std::vector<int> best(n + 1, 0), choice(n + 1, -1);
  // Works from the end, so best[i + len] is final by the time position i needs it. The bare
  // character is the starting choice and only a strictly shorter coding replaces it, so on a tie
  // the earlier choice stays.
  for (size_t i = n; i-- > 0;) {
    best[i] = best[i + 1] + 1;
    choice[i] = -1;
    for (int c = 0; c < kTextCodeCount; ++c) {
      size_t len = std::strlen(kTextCodes[c].expansion);
      if (len <= n - i && text.substr(i, len) == kTextCodes[c].expansion &&
          best[i + len] + 1 < best[i]) {
        best[i] = best[i + len] + 1;
        choice[i] = c;
      }
    }
  }
  std::string out;
  for (size_t i = 0; i < n;) {
    if (choice[i] < 0) {
      out += text[i++];
    } else {
      out += static_cast<char>(kTextCodes[choice[i]].code);
      i += std::strlen(kTextCodes[choice[i]].expansion);
    }
  }
  return out;
}

std::string ExpandText(std::string_view coded) {
  std::string out;
  for (char c : coded) {
    const char* expansion = TextCodeExpansion(static_cast<uint8_t>(c));
    if (expansion != nullptr)
      out += expansion;
    else
      out += c;
  }
  return out;
}

}  // namespace pelu
