/*
 * Passes the spelling library's word spans on as offset and length; any kind other than code is
 * split by the prose rules.
 */
#include "lsp/speller_checker.h"

namespace pelu::lsp {

void SpellerChecker::ForEachWord(std::string_view text, CheckedKind kind,
                                 const std::function<void(size_t, size_t)>& take) const {
  spell::ForEachWord(text,
                     kind == CheckedKind::kCode ? spell::TextKind::kCode : spell::TextKind::kProse,
                     [&](spell::WordSpan span) { take(span.offset, span.length); });
}

}  // namespace pelu::lsp
