// Words too common to scan for; compared with the whole search text, exactly.
#ifndef PELU_SCAN_STOP_WORDS_H_
#define PELU_SCAN_STOP_WORDS_H_

namespace pelu {

inline constexpr const char* kStopWords[] = {
    // word
    "with",     //
    "without",  //
    "the",      //
    "small",    //
    "large",    //
    "and",      //
    "but",      //
    "great",    //
};
static_assert(sizeof kStopWords / sizeof kStopWords[0] == 8);

}  // namespace pelu

#endif  // PELU_SCAN_STOP_WORDS_H_
