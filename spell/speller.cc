/*
 * Judges whether a text is spelt acceptably and offers replacements. A text is normalised, split
 * at hyphens when it is unknown as a whole, and each piece goes through KnowsWithPossessive to
 * Knows, a cache in front of Look, which searches the accept list, the personal words and the
 * session words. Suggest takes candidates from SuggestionsFor and gives them the listed spelling
 * and the case of the typed word. Open or OpenWords has to succeed first. Knows writes its cache
 * although it is const, so calls on one Speller must not overlap between threads.
 */
#include "spell/speller.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "spell/spell_suggest.h"

namespace pelu::spell {
namespace {

// Parts before a hyphen that are no words alone but make compounds.
constexpr std::string_view kPrefixes[] = {"anti",  "co",  "de",    "extra", "inter", "mid",
                                          "multi", "non", "post",  "pre",   "pro",   "re",
                                          "semi",  "sub", "super", "un",    "vice"};

bool IsLowerAscii(unsigned char c) { return c >= 'a' && c <= 'z'; }
bool IsUpperAscii(unsigned char c) { return c >= 'A' && c <= 'Z'; }

// U+2019 as the apostrophe.
std::string PlainApostrophes(std::string_view word) {
  // Three bytes become one, so offsets in the result differ from those in word: a seven-byte
  // "don’t" comes out as five bytes. MisspeltParts keeps two cursors for this reason.
  std::string out;
  out.reserve(word.size());
  for (size_t i = 0; i < word.size(); ++i) {
    if (word.compare(i, 3, "\xE2\x80\x99") == 0) {
      out += '\'';
      i += 2;
    } else {
      out += word[i];
    }
  }
  return out;
}

// Every letter a capital (Latin-1 capitals counted) and at least two letters.
bool IsAllCaps(std::string_view word) {
  // Hyphens, apostrophes and digits neither count nor disqualify. After C3 a second byte from A0
  // up is a lower-case letter and ends the test. Two letters are required so that a lone capital,
  // as in "A", is not taken for a word in capitals, which CaseFits would let match anything.
  int letters = 0;
  for (size_t i = 0; i < word.size(); ++i) {
    const unsigned char c = word[i];
    if (IsLowerAscii(c)) return false;
    if (c == 0xC3 && i + 1 < word.size()) {
      const unsigned char next = word[++i];
      if (next >= 0xA0) return false;
      ++letters;
    } else if (IsUpperAscii(c)) {
      ++letters;
    }
  }
  return letters >= 2;
}

// listed with its first byte a capital.
bool IsCapitalised(std::string_view word, std::string_view listed) {
  // Only an ASCII first letter can match; a listed word that begins with an accented letter fails
  // at IsLowerAscii.
  return !listed.empty() && IsLowerAscii(listed[0]) && word.size() == listed.size() &&
         word[0] == listed[0] - 32 && word.substr(1) == listed.substr(1);
}

// Whether word, of the same fold as the listed spelling, is written as the
// list allows.
bool CaseFits(std::string_view word, std::string_view listed, bool sentenceStart) {
  // A word in capitals fits every listed case, so HELLO fits hello. The reverse does not hold:
  // "paris" does not fit a listed "Paris", because IsCapitalised wants the listed form to begin in
  // lower case.
  if (word == listed || IsAllCaps(word)) return true;
  const bool listedLower = !listed.empty() && IsLowerAscii(listed[0]);
  // This also turns away an empty listed spelling, for which substr(1) below would throw.
  if (!IsCapitalised(word, listed)) return false;
  // "Hello" for hello anywhere (headings, titles); "EBay" for eBay only
  // where a sentence begins.
  bool restLower = true;
  for (unsigned char c : listed.substr(1)) restLower &= !IsUpperAscii(c);
  return listedLower && (restLower || sentenceStart);
}

bool InMap(const std::map<std::string, std::vector<std::string>>& map, std::string_view word,
           bool sentenceStart) {
  // The map is keyed by fold, so this finds the candidates whatever their case, and CaseFits then
  // decides on the case.
  const auto it = map.find(FoldCase(word));
  if (it == map.end()) return false;
  for (const std::string& listed : it->second)
    if (CaseFits(word, listed, sentenceStart)) return true;
  return false;
}

bool IsOneWord(std::string_view word) {
  if (word.empty() || word.size() > kMaxListedWord) return false;
  // Read as unsigned so that the bytes of UTF-8 letters, 0x80 and up, pass; as negative chars they
  // would count as control characters.
  for (unsigned char c : word)
    if (c <= ' ' || c == 0x7F) return false;
  return true;
}

std::string ConfigHome() {
  // A relative XDG_CONFIG_HOME is passed over in favour of HOME. An empty result means that there
  // is no place for a personal list.
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg != nullptr && xdg[0] == '/') return xdg;
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != 0) return std::string(home) + "/.config";
  return "";
}

// The letters of Latin-1 (UTF-8 C3 80 to C3 BF) without their accents,
// capitals kept; other bytes as they are.
std::string WithoutAccents(std::string_view word) {
  // Second bytes 80 to BF: ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖ×ØÙÚÛÜÝÞß, then in lower case.
  static constexpr char kBase[] =
      "AAAAAA?CEEEEIIIIDNOOOOO?OUUUUY??aaaaaa?ceeeeiiiidnooooo?ouuuuy?y";
  // 64 second bytes and the terminator. A '?' marks a character with no single base letter, which
  // is copied unchanged. For é, C3 A9, the index is 0xA9 - 0x80 = 41, which holds 'e'.
  static_assert(sizeof kBase == 65);
  std::string out;
  for (size_t i = 0; i < word.size(); ++i) {
    const unsigned char c = word[i];
    if (c == 0xC3 && i + 1 < word.size()) {
      const unsigned char next = word[i + 1];
      if (next >= 0x80 && next <= 0xBF && kBase[next - 0x80] != '?') {
        out += kBase[next - 0x80];
        ++i;
        continue;
      }
    }
    out += static_cast<char>(c);
  }
  return out;
}

}  // namespace

std::string PersonalListPath() {
  const std::string config = ConfigHome();
  return config.empty() ? "" : config + "/pelu/words";
}

bool Speller::Open(const std::string& lexiconPath, std::string& error) {
  if (!lexicon_.Open(lexiconPath, error)) return false;
  if (!list_.Open(AcceptListPathBeside(lexiconPath), error)) return false;
  const size_t slash = lexiconPath.rfind('/');
  // This only stores the path; the data file is read when a suggestion first needs it.
  index_ = std::make_unique<SuggestionIndex>(
      (slash == std::string::npos ? std::string() : lexiconPath.substr(0, slash + 1)) + "PELU.dat");
  // A path that is already set is kept.
  if (personalPath_.empty()) personalPath_ = PersonalListPath();
  return ReadPersonal(error);
}

// Opens neither the lexicon nor the index, so words can be judged but Suggest returns nothing. The
// list keeps pointing into acceptList, whose bytes have to outlive its use.
bool Speller::OpenWords(std::string_view acceptList, std::string& error) {
  if (!list_.OpenBytes(acceptList, error)) return false;
  if (personalPath_.empty()) personalPath_ = PersonalListPath();
  return ReadPersonal(error);
}

bool Speller::ReadPersonal(std::string& error) {
  if (personalPath_.empty()) return true;
  FILE* file = std::fopen(personalPath_.c_str(), "r");
  if (file == nullptr) {
    // A file that does not exist yet means no personal words; any other failure is reported.
    if (errno == ENOENT) return true;
    error = personalPath_ + ": " + std::strerror(errno);
    return false;
  }
  char line[256];
  while (std::fgets(line, sizeof line, file) != nullptr) {
    std::string_view word(line);
    while (!word.empty() && (word.back() == '\n' || word.back() == '\r' || word.back() == ' '))
      word.remove_suffix(1);
    // Lines that are not one word are skipped without an error, and SavePersonal will not write
    // them back.
    if (IsOneWord(word)) personal_[FoldCase(word)].emplace_back(word);
  }
  std::fclose(file);
  return true;
}

bool Speller::Knows(std::string_view word, bool sentenceStart) const {
  // Look folds into a buffer of kMaxListedWord bytes, so this limit has to be tested before it is
  // called.
  if (word.size() > kMaxListedWord) return false;
  KnownEntry* cached = nullptr;
  if (word.size() <= sizeof(KnownEntry::word)) {
    // sentenceStart is part of the key because the answer may depend on it, as with "EBay". The
    // mask needs kKnownCacheSize to be a power of two. Two words that share an entry overwrite
    // each other, but the full comparison keeps one from receiving the other's answer.
    uint32_t h = sentenceStart ? 7 : 0;
    for (unsigned char c : word) h = h * 31 + c;
    cached = &knownCache_[(h ^ (h >> 13)) & (kKnownCacheSize - 1)];
    if (cached->length == word.size() && cached->sentenceStart == sentenceStart &&
        std::memcmp(cached->word, word.data(), word.size()) == 0)
      return cached->known;
  }
  const bool known = Look(word, sentenceStart);
  if (cached != nullptr) {
    cached->length = static_cast<uint8_t>(word.size());
    cached->sentenceStart = sentenceStart;
    cached->known = known;
    std::memcpy(cached->word, word.data(), word.size());
  }
  return known;
}

bool Speller::Look(std::string_view word, bool sentenceStart) const {
  // The same folding as FoldCase, done on the stack to spare an allocation for each word. The
  // caller keeps word within kMaxListedWord bytes.
  char fold[kMaxListedWord];
  for (size_t i = 0; i < word.size(); ++i) {
    const unsigned char c = word[i];
    fold[i] = static_cast<char>(IsUpperAscii(c) ? c + 32 : c);
    if (c == 0xC3 && i + 1 < word.size()) {
      const unsigned char next = word[++i];
      fold[i] = static_cast<char>(next >= 0x80 && next <= 0x9E && next != 0x97 ? next + 32 : next);
    }
  }
  const std::string_view group = list_.Spellings(std::string_view(fold, word.size()));
  for (size_t at = 0; at < group.size(); at += word.size() + 1)
    if (CaseFits(word, group.substr(at, word.size()), sentenceStart)) return true;
  if ((!personal_.empty() && InMap(personal_, word, sentenceStart)) ||
      (!session_.empty() && InMap(session_, word, sentenceStart)))
    return true;
  // "naïve", "café", "Möller": the word with its accents taken off.
  const std::string plain = WithoutAccents(word);
  // The recursion goes one level deep at most: a second pass of WithoutAccents finds nothing more
  // to change, so plain equals word there. The shorter word also still fits the buffer.
  return plain != word && Look(plain, sentenceStart);
}

bool Speller::KnowsWithPossessive(std::string_view word, bool sentenceStart) const {
  if (Knows(word, sentenceStart)) return true;
  // The whole word has been tried first, so a listed form with 's wins over its root. Only the
  // plain apostrophe is recognised, hence the callers replace U+2019 beforehand. The | 32 accepts
  // a capital S, and the size test leaves at least one byte of root.
  if (word.size() > 2 && word[word.size() - 2] == '\'' && (word.back() | 32) == 's')
    return Knows(word.substr(0, word.size() - 2), sentenceStart);
  return false;
}

std::vector<WordSpan> Speller::MisspeltParts(std::string_view text, bool sentenceStart) const {
  // Most words are one part of plain letters.
  if (std::none_of(text.begin(), text.end(), [](char c) { return c == '-' || c == '\xE2'; })) {
    if (KnowsWithPossessive(text, sentenceStart)) return {};
    return {{0, text.size()}};
  }
  const std::string word = PlainApostrophes(text);
  if (KnowsWithPossessive(word, sentenceStart)) return {};
  if (word.find('-') == std::string::npos) return {{0, text.size()}};
  // A compound: each part a word, or a prefix before a hyphen.  Offsets are
  // into text, whose apostrophes may be three bytes long.
  std::vector<WordSpan> bad;
  // at runs through word and textAt through text, both from hyphen to hyphen. In "o’clock-tme" the
  // last part starts at 8 in word but at 10 in text, so if it is unknown the span is {10, 3}.
  size_t at = 0, textAt = 0;
  bool first = true;
  // The comparison includes the end, so a final hyphen yields one more, empty part. No list holds
  // an empty word, and it is returned as a span of length 0.
  while (at <= word.size()) {
    size_t end = word.find('-', at);
    if (end == std::string::npos) end = word.size();
    const std::string_view part = std::string_view(word).substr(at, end - at);
    size_t textEnd = text.find('-', textAt);
    if (textEnd == std::string_view::npos) textEnd = text.size();
    bool good = KnowsWithPossessive(part, sentenceStart && first);
    // A prefix counts only with a hyphen after it: "re" passes in "re-open", but as the last part
    // it has to be a known word.
    if (!good && end < word.size()) {
      const std::string lower = FoldCase(part);
      good = std::find(std::begin(kPrefixes), std::end(kPrefixes), lower) != std::end(kPrefixes);
    }
    if (!good) bad.push_back({textAt, textEnd - textAt});
    first = false;
    at = end + 1;
    textAt = textEnd + 1;
  }
  return bad;  // empty: a compound of words
}

Speller::Verdict Speller::Judge(std::string_view text, bool sentenceStart,
                                std::string* root) const {
  const std::string word = PlainApostrophes(text);
  if (Knows(word, sentenceStart)) return Verdict::kListed;
  if (KnowsWithPossessive(word, sentenceStart)) {
    // Knows has just failed on the whole word, so the success came from cutting off the two bytes
    // of 's, and the same cut gives the root.
    if (root != nullptr) *root = word.substr(0, word.size() - 2);
    return Verdict::kRoot;
  }
  // A word without a hyphen that got this far comes back from MisspeltParts as one bad span, so
  // kCompound is left to hyphenated words.
  return MisspeltParts(text, sentenceStart).empty() ? Verdict::kCompound : Verdict::kMisspelt;
}

bool Speller::IsCorrect(std::string_view text, bool sentenceStart) const {
  return MisspeltParts(text, sentenceStart).empty();
}

std::string Speller::ListedSpelling(const std::string& lower) const {
  std::string chosen;
  list_.ForEachSpelling(FoldCase(lower), [&](std::string_view listed) {
    // The first spelling is kept as a fallback and gives way to an exact match, which also ends
    // the search. "paris" becomes "Paris" when only that is listed, while "polish" stays as it is
    // when both cases are listed.
    if (chosen.empty() || listed == lower) chosen = listed;
    return listed == lower;
  });
  return chosen.empty() ? lower : chosen;
}

std::vector<std::string> Speller::Suggest(std::string_view text, int count) const {
  std::vector<std::string> out;
  if (count <= 0 || !lexicon_.IsOpen()) return out;
  std::string word = PlainApostrophes(text);
  std::string suffix;
  // An unknown word is looked up without its 's, which is put back on every suggestion; "teh's" is
  // searched as "teh".
  if (word.size() > 2 && word[word.size() - 2] == '\'' && (word.back() | 32) == 's' &&
      !Knows(word, false)) {
    suffix = word.substr(word.size() - 2);
    word.resize(word.size() - 2);
  }
  std::vector<std::string> candidates;
  std::string error;
  // Five more than asked for, since the loop below drops the typed word itself and candidates that
  // become equal once their case is fitted. A failure gives an empty list, and its message is not
  // passed on.
  if (index_ == nullptr ||
      !SuggestionsFor(lexicon_, *index_, FoldCase(word), count + 5, candidates, error))
    return out;
  const bool caps = IsAllCaps(word);
  const bool capital = !word.empty() && (IsUpperAscii(word[0]) || (unsigned char)word[0] == 0xC3);
  for (const std::string& candidate : candidates) {
    if (static_cast<int>(out.size()) >= count) break;
    std::string fitted = ListedSpelling(candidate);
    if (caps) {
      for (char& c : fitted)
        if (IsLowerAscii(c)) c = static_cast<char>(c - 32);
    } else if (capital && !fitted.empty() && IsLowerAscii(fitted[0])) {
      fitted[0] = static_cast<char>(fitted[0] - 32);
    }
    fitted += suffix;
    if (fitted == text) continue;
    if (std::find(out.begin(), out.end(), fitted) == out.end()) out.push_back(fitted);
  }
  return out;
}

void Speller::AcceptForSession(std::string_view word) {
  // Cached answers of "unknown" would otherwise outlive the new word.
  std::fill(knownCache_.begin(), knownCache_.end(), KnownEntry());
  const std::string plain = PlainApostrophes(word);
  if (IsOneWord(plain)) session_[FoldCase(plain)].push_back(plain);
}

bool Speller::AddToPersonal(std::string_view word, std::string& error) {
  const std::string plain = PlainApostrophes(word);
  if (!IsOneWord(plain)) {
    error = "not one word";
    return false;
  }
  // Done before anything touches the file, so the word is accepted for this session even when
  // saving fails.
  AcceptForSession(plain);
  // Words the personal list already covers add no second line to the file.
  if (InMap(personal_, plain, false)) return true;
  personal_[FoldCase(plain)].push_back(plain);
  std::fill(knownCache_.begin(), knownCache_.end(), KnownEntry());
  if (personalPath_.empty()) {
    error = "no personal word list: neither XDG_CONFIG_HOME nor HOME is set";
    return false;
  }
  const size_t slash = personalPath_.rfind('/');
  // Makes each missing parent directory in turn, for /a/b/words first /a and then /a/b; starting
  // at 1 skips the root's slash. The result of mkdir is ignored because the directory may exist,
  // and a real failure shows when fopen fails.
  for (size_t at = 1; slash != std::string::npos && at <= slash; ++at) {
    if (at == slash || personalPath_[at] == '/') mkdir(personalPath_.substr(0, at).c_str(), 0700);
  }
  FILE* file = std::fopen(personalPath_.c_str(), "a");
  if (file == nullptr) {
    error = personalPath_ + ": " + std::strerror(errno);
    return false;
  }
  const bool written = std::fprintf(file, "%s\n", plain.c_str()) > 0;
  // Output is buffered, so a full disk may show only in fclose. It is called first in the
  // condition so that the file is closed in either case.
  if (std::fclose(file) != 0 || !written) {
    error = personalPath_ + ": cannot be written";
    return false;
  }
  return true;
}

bool Speller::SavePersonal(std::string& error) {
  if (personalPath_.empty()) return true;
  std::vector<std::string> words;
  for (const auto& [fold, spellings] : personal_)
    words.insert(words.end(), spellings.begin(), spellings.end());
  std::sort(words.begin(), words.end());
  // Written beside the real list and renamed over it, so a failed write leaves the old list whole.
  const std::string temporary = personalPath_ + ".new";
  FILE* file = std::fopen(temporary.c_str(), "w");
  if (file == nullptr) {
    error = temporary + ": " + std::strerror(errno);
    return false;
  }
  bool written = true;
  for (const std::string& w : words) written &= std::fprintf(file, "%s\n", w.c_str()) > 0;
  // The order matters: the file is closed in every case, and the rename happens only after the
  // close and all writes have succeeded.
  if (std::fclose(file) != 0 || !written || std::rename(temporary.c_str(), personalPath_.c_str())) {
    error = personalPath_ + ": cannot be written";
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace pelu::spell
