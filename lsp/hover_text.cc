/*
 * Builds the Markdown of a hover, from a word's lexicon entries or, for an unknown word, from
 * suggestions. Words, glosses and examples go through EscapedMarkdown before they are joined to
 * the markup, so that their own characters cannot change the formatting.
 */
#include "lsp/hover_text.h"

#include <cstring>

#include "lexicon/schema.h"

namespace pelu::lsp {

std::string EscapedMarkdown(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // strchr also finds the NUL that ends its set, so a NUL byte is excluded apart and copied
    // without a backslash.
    if (std::strchr("\\`*_[]<>#|~", c) && c != '\0') out += '\\';
    out += c;
  }
  return out;
}

namespace {

std::string Joined(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& word : words) {
    if (!out.empty()) out += ", ";
    out += EscapedMarkdown(word);
  }
  return out;
}

}  // namespace

std::string HoverMarkdown(const std::vector<LexiconEntry>& entries, const std::string& word,
                          int maxSenses) {
  std::string out;
  // Both counts run across all entries: with maxSenses 12 and entries of 10 and 5 senses, the
  // second shows 2 and left ends at 3.
  int shown = 0, left = 0;
  for (const LexiconEntry& entry : entries) {
    if (!out.empty()) out += "\n---\n\n";
    out += "**" + EscapedMarkdown(entry.headword) + "**";
    if (!entry.formOf.empty()) {
      out +=
          " (*" + EscapedMarkdown(word) + "* is a form of " + EscapedMarkdown(entry.formOf) + ")";
    }
    out += "\n";
    int pos = -1, number = 0;
    for (const LexiconSenseText& sense : entry.senses) {
      if (shown >= maxSenses) {
        ++left;
        continue;
      }
      // A heading is written and numbering restarts whenever pos differs from the sense before, so
      // senses of one part of speech must stand together to share a heading.
      if (sense.pos != pos) {
        pos = sense.pos;
        number = 0;
        out += "\n*" + std::string(LexiconPosName(pos)) + "*\n\n";
      }
      ++shown;
      out += std::to_string(++number) + ". " + EscapedMarkdown(sense.gloss);
      for (const std::string& example : sense.examples) {
        out += "; *\"" + EscapedMarkdown(example) + "\"*";
      }
      out += "\n";
      // The indent keeps the line inside the numbered item instead of starting a new block.
      if (!sense.synonyms.empty()) out += "   synonyms: " + Joined(sense.synonyms) + "\n";
    }
  }
  if (left > 0) out += "\n(" + std::to_string(left) + " more senses)\n";
  return out;
}

std::string MisspeltHoverMarkdown(const std::string& word,
                                  const std::vector<std::string>& suggestions) {
  std::string out = "*" + EscapedMarkdown(word) + "*: not in the dictionary";
  for (size_t i = 0; i < suggestions.size(); ++i) {
    out += (i == 0 ? "; perhaps **" : ", **") + EscapedMarkdown(suggestions[i]) + "**";
  }
  return out;
}

}  // namespace pelu::lsp
