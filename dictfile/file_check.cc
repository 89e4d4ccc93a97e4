/*
 * Checks a dictionary data file entry by entry and collects what it finds in a CheckReport of
 * problems, counts per rule and totals. CheckDataFile loads the file first and stops there if
 * loading refuses it; otherwise a Checker walks the buckets in index order and cuts each one into
 * entries. For each entry it tests the headword, the definition and the marker list, imitating how
 * the look-up builds word forms so that their size can be measured. The marker walk also notes
 * which ending records are in use, so the ending table is judged after the buckets. Rules are
 * either errors or warnings, and only errors make a report unsound.
 */
#include "dictfile/file_check.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "dictfile/bucket_read.h"
#include "dictfile/definition.h"
#include "dictfile/entry.h"
#include "dictfile/layout.h"
#include "dictfile/look_up_reads.h"
#include "dictfile/suffix_lists.h"
#include "dictfile/text_codes.h"
#include "soundkey/key_distance.h"
#include "soundkey/prefix_code.h"
#include "soundkey/sound_key.h"

namespace pelu {
namespace {

struct RuleText {
  CheckRule rule;
  const char* name;
  const char* message;
};

// Text finds a row by the rule's number minus one, so the rows must stand in the order of the
// enum's values. The assertion below checks only how many rows there are; a row in the wrong place
// would give a rule another rule's name and message.
constexpr RuleText kRuleTexts[kCheckRuleCount] = {
    // rule                            name                       message
    {CheckRule::Load, "load", "the file is refused at loading"},
    {CheckRule::OrphanContinuation, "orphan_continuation",
     "a continuation slot has no head slot before it in its bucket"},
    {CheckRule::EntryPastBucket, "entry_past_bucket",
     "an entry's continuation slots run past the end of its bucket"},
    {CheckRule::BadContinuation, "bad_continuation",
     "a continuation slot lacks the digit or the zero byte of its header"},
    {CheckRule::HeadwordMalformed, "headword_malformed",
     "a headword is empty or has no zero byte in its head slot"},
    {CheckRule::HeadwordTooLong, "headword_too_long",
     "a headword has more than 20 characters once expanded"},
    {CheckRule::WrongBucket, "wrong_bucket",
     "an entry is filed under another bucket than its headword's key gives"},
    {CheckRule::DefinitionUnterminated, "definition_unterminated",
     "a definition has no zero byte before the end of its entry"},
    {CheckRule::DefinitionHasMarker, "definition_has_marker",
     "a definition holds a byte of E1h or above"},
    {CheckRule::DefinitionTooLong, "definition_too_long",
     "a definition has more than 101 characters once expanded"},
    {CheckRule::SplitBeyondText, "split_beyond_text",
     "a definition's split lies at or beyond the end of its text"},
    {CheckRule::BadSelector, "bad_selector",
     "a word form refers to an ending record \".\" without a digit 1 to 6"},
    {CheckRule::MarkerListMalformed, "marker_list_malformed",
     "a marker list holds a byte or an order that no form can be built from"},
    {CheckRule::TrailingBytes, "trailing_bytes",
     "bytes after the last slot would be scanned as entries of no bucket"},
    {CheckRule::LookUpOverflow, "lookup_overflow", "one look-up would read 350 slots or more"},
    {CheckRule::UnreachableBucket, "unreachable_bucket",
     "entries filed under bucket 0 are never read by a look-up"},
    {CheckRule::UnfiledSlots, "unfiled_slots",
     "slots before the first bucket belong to no bucket but are scanned"},
    {CheckRule::HeadwordUpperCase, "headword_upper_case",
     "a headword holds an upper-case letter, so its entry is never found exact"},
    {CheckRule::HeadwordHasMarker, "headword_has_marker",
     "a headword holds a byte of E1h or above, which is read as its marker list"},
    {CheckRule::FormListOverflow, "form_list_overflow",
     "an entry's word forms do not fit the look-up's 500 bytes: the last are dropped"},
    {CheckRule::DefinitionTooWide, "definition_too_wide",
     "a line of a definition is wider than the window's 50 columns"},
    {CheckRule::EndingMalformed, "ending_malformed",
     "an ending record that forms are built from has no zero byte or holds a "
     "byte other than a lower-case letter, apostrophe, space or hyphen"},
    {CheckRule::UnusedEndingMalformed, "unused_ending_malformed",
     "an ending record has no zero byte or holds a byte other than a lower-case "
     "letter, apostrophe, space or hyphen; harmless while no entry uses it"},
    {CheckRule::HeadwordNotTypable, "headword_not_typable",
     "a headword holds a byte other than a lower-case letter, apostrophe, space or "
     "hyphen once expanded, so its entry is never found exact"},
    {CheckRule::DefinitionStrayByte, "definition_stray_byte",
     "a definition holds a byte that is neither printable ASCII nor a text code (a "
     "control character, \"~\", DEL or a byte beyond ASCII), which is shown as a "
     "symbol"},
};
static_assert(sizeof(kRuleTexts) / sizeof(kRuleTexts[0]) == kCheckRuleCount);

// A number outside the table falls back to row 0, the load rule, so the reference returned is
// always valid.
const RuleText& Text(CheckRule rule) {
  const int i = static_cast<int>(rule) - 1;
  return kRuleTexts[i >= 0 && i < kCheckRuleCount ? i : 0];
}

// Plain char may be signed, in which case a marker such as E1h would read as a negative number and
// fail every comparison with kFirstMarker. Comparisons with byte values go through this.
uint8_t Byte(const char* p, int offset) { return static_cast<uint8_t>(p[offset]); }

// The next offset in an entry's stream: continuation headers are passed over.
int StreamNext(int p) {
  // From offset 29 the next byte is 32, not 30, and from 59 it is 62: the digit and zero byte that
  // open a continuation slot are not part of the entry's text.
  ++p;
  return p == kSlotSize || p == 2 * kSlotSize ? p + 2 : p;
}

// The result is cut at 95 characters, so this is for short details with numbers; longer texts are
// joined on by the callers. A format that uses only one number ignores b.
std::string Printf(const char* format, int a, int b = 0) {
  char text[96];
  std::snprintf(text, sizeof(text), format, a, b);
  return text;
}

// Makes one pass over a loaded dictionary. It holds references only, so the dictionary and the
// report must outlive it, and Run is meant to be called once because it adds to the report's
// totals.
class Checker {
 public:
  Checker(Dictionary& dict, CheckReport& report) : dict_(dict), report_(report) {}

  void Run() {
    const int n = dict_.header.bucketCount;
    // Slots before the first bucket's first slot are in no bucket. With no buckets at all, that is
    // the whole entry area.
    const int32_t filedFrom = n > 0 ? dict_.index.entries[0].firstSlot : dict_.header.slotCount;
    if (filedFrom > 0) Add(CheckRule::UnfiledSlots, -1, 0, Printf("%d slots", filedFrom));
    for (int16_t i = 0; i < n; ++i) CheckBucket(i);
    LookUpReads largest;
    // The search is given a function from bucket number to slot count, so it works from the index
    // alone and reads no slots from the file.
    report_.largestRead = LargestLookUpRead(
        [this, n](uint16_t number) {
          return BucketSlotCount(dict_, LocateBucket(dict_, number, static_cast<int16_t>(n)));
        },
        largest);
    // The first bucket of the largest read stands for the whole read in the report; when nothing
    // would be read there is none to name.
    if (report_.largestRead > 0) report_.largestReadBucket = largest.buckets[0];
    if (report_.largestRead >= 350) {
      Add(CheckRule::LookUpOverflow, report_.largestReadBucket, -1,
          Printf("%d slots for bucket %d", report_.largestRead, report_.largestReadBucket));
    }
    // This must follow the bucket loop: CountForms fills used_, which decides whether a faulty
    // record is an error or only a warning. Run earlier, it would report every faulty record as
    // unused.
    CheckEndings();
  }

 private:
  // Keeps the list and the per-rule count in step. Code that puts a problem in the list without
  // Add has to raise the count itself. A bucket or slot of -1 means that the problem belongs to no
  // particular one.
  void Add(CheckRule rule, int32_t bucket, int32_t slot, std::string detail) {
    report_.problems.push_back({rule, bucket, slot, std::move(detail)});
    ++report_.problemCounts[static_cast<int>(rule) - 1];
  }

  // The characters of words, as typed and lower-cased.
  static bool IsWordChar(char c) {
    return (c >= 'a' && c <= 'z') || c == '\'' || c == ' ' || c == '-';
  }

  // What is wrong with an ending record, or null: it must end within its 8
  // bytes, and an ending (not a selector) hold only the characters of words.
  static const char* EndingFault(const char* record) {
    // This test comes first because the loop below runs to the zero byte and would leave the
    // record if there were none.
    if (std::memchr(record, 0, kEndingRecordSize) == nullptr) return "no zero byte";
    if (record[0] == '.') return nullptr;  // a selector: its digit is checked where it is used
    for (const char* p = record; *p != 0; ++p) {
      if (!IsWordChar(*p)) return "a byte not of a word";
    }
    return nullptr;
  }

  // What the builder writes in a definition: printable ASCII but "~" (the
  // code characters among them stand for their words) and the text codes.
  static bool IsDefinitionByte(uint8_t b) {
    return (b >= 0x20 && b < 0x7E) || TextCodeExpansion(b) != nullptr;
  }

  // The ending table comes before the entries in the file, so its problems
  // are listed first.
  void CheckEndings() {
    std::vector<CheckProblem> found;
    const int count = EndingRecordCount(dict_.header);
    for (int r = 0; r < count && r < kMaxEndingRecords; ++r) {
      const char* record = dict_.endings.records[r];
      const char* fault = EndingFault(record);
      if (fault == nullptr) continue;
      const CheckRule rule =
          used_[r] ? CheckRule::EndingMalformed : CheckRule::UnusedEndingMalformed;
      // Collected aside rather than through Add, so that the whole group can go in front of the
      // list in record order. The strnlen bounds the quoted text, since the fault may be a missing
      // zero byte.
      found.push_back({rule, -1, -1,
                       Printf("record %d: ", r) + fault + ": " +
                           std::string(record, strnlen(record, kEndingRecordSize))});
      ++report_.problemCounts[static_cast<int>(rule) - 1];
    }
    report_.problems.insert(report_.problems.begin(), found.begin(), found.end());
  }

  void CheckBucket(int16_t i) {
    const int32_t count = BucketSlotCount(dict_, i);
    const uint16_t number = dict_.index.entries[i].bucketNumber;
    const uint16_t first = dict_.index.entries[i].firstSlot;
    // On a tie the bucket that comes first in the index is kept.
    if (count > report_.largestBucket) {
      report_.largestBucket = count;
      report_.largestBucketNumber = number;
    }
    if (count == 0) return;
    if (number == 0) Add(CheckRule::UnreachableBucket, 0, first, "");
    std::vector<char> slots(static_cast<size_t>(count) * kSlotSize + 1);
    const int32_t got = ReadSlots(dict_, first, count, slots.data());
    // Goes by the slots actually read, not by the count asked for. Each step moves on by at least
    // one slot, because available is at least 1 here and EntrySlots then gives 1 to 3.
    for (int s = 0; s < got;) {
      const char* head = slots.data() + kSlotSize * s;
      const int32_t slot = first + s;
      // An entry's own continuation slots are stepped over with it, so one met here has no owner:
      // it opens the bucket or follows an entry that is already complete. For example, after a
      // head and a slot starting with "1", a further digit slot is an orphan.
      if (IsContinuationSlot(head)) {
        Add(CheckRule::OrphanContinuation, number, slot, "");
        ++s;
        continue;
      }
      // Only the first three slots can belong to the entry.
      const int16_t available = static_cast<int16_t>(got - s < 3 ? got - s : 3);
      CheckEntry(head, available, number, slot);
      s += EntrySlots(head, available);
    }
  }

  void CheckEntry(const char* head, int16_t available, uint16_t bucket, int32_t slot) {
    ++report_.entries;
    const int16_t slots = EntrySlots(head, available);
    // The slots the entry asks for, as its first continuation digit gives them.
    int asked = 1;
    // The next slot may be looked at only when it was read. The count asked for is then compared
    // with the count present: a digit "2" with only two slots left in the bucket asks for 3 but
    // gets 2, which is reported.
    if (available > 1 && IsContinuationSlot(head + kSlotSize)) {
      asked = head[kSlotSize] == '1' ? 2 : 3;
    }
    if (asked > slots) Add(CheckRule::EntryPastBucket, bucket, slot, Printf("%d slots", asked));
    // The first continuation digit alone sets the number of slots, so a third slot is counted
    // without its own digit having been looked at. Here each header is checked in full, and the
    // problem names the continuation slot, not the head.
    for (int k = 1; k < slots; ++k) {
      const char* cont = head + kSlotSize * k;
      if (!IsContinuationSlot(cont) || cont[1] != 0) {
        Add(CheckRule::BadContinuation, bucket, slot + k, "");
      }
    }

    char word[kSlotSize + kMaxHeadwordLength] = {};
    const void* zero = std::memchr(head, 0, kSlotSize);
    if (zero == nullptr || head[0] == 0) {
      // The detail is the raw 30 bytes when the zero byte is missing, and empty for an empty
      // headword. An empty headword leaves word empty, and the definition and forms are still
      // checked.
      Add(CheckRule::HeadwordMalformed, bucket, slot, std::string(head, zero ? 0 : kSlotSize));
      if (zero == nullptr) return;  // then there is no definition either
    } else {
      std::memcpy(word, head, static_cast<size_t>(static_cast<const char*>(zero) - head));
      CheckHeadword(word, bucket, slot);
    }
    CheckDefinition(head, available, bucket, slot);
    CountForms(head, available, word, bucket, slot);
  }

  // Works on two forms of the word. Length and letters are judged on the expanded one, as a reader
  // sees it; markers and the sound key use the coded one, as it is stored. Each loop stops at its
  // first hit, so a rule is reported at most once per headword.
  void CheckHeadword(const char* coded, uint16_t bucket, int32_t slot) {
    char expanded[kSlotSize + kMaxHeadwordLength];
    std::strcpy(expanded, coded);
    // Expands in place. The coded word has at most 29 characters, and the buffer has 20 bytes
    // beyond a slot for the growth.
    ExpandPrefix(expanded);
    const int length = static_cast<int>(std::strlen(expanded));
    if (length > kMaxHeadwordLength) {
      Add(CheckRule::HeadwordTooLong, bucket, slot, expanded);
    }
    // A first byte may be a prefix code, so letters are judged once expanded.
    for (const char* p = expanded; *p != 0; ++p) {
      if (*p >= 'A' && *p <= 'Z') {
        Add(CheckRule::HeadwordUpperCase, bucket, slot, expanded);
        break;
      }
    }
    // Capitals and markers have rules of their own.
    for (const char* p = expanded; *p != 0; ++p) {
      const uint8_t b = static_cast<uint8_t>(*p);
      if (!IsWordChar(*p) && !(b >= 'A' && b <= 'Z') && b < kFirstMarker) {
        Add(CheckRule::HeadwordNotTypable, bucket, slot,
            std::string(expanded) + Printf(": byte %02Xh", b));
        break;
      }
    }
    for (const char* p = coded; *p != 0; ++p) {
      if (static_cast<uint8_t>(*p) >= kFirstMarker) {
        Add(CheckRule::HeadwordHasMarker, bucket, slot,
            Printf("byte %d", static_cast<int>(p - coded)));
        break;
      }
    }
    char key[kMaxKeyWord + 1];
    char reduced[kMaxKeyWord + 1];
    BuildSoundKey(coded, key, reduced);
    // The bucket is worked out afresh from the headword and compared with the one the entry was
    // found in. The detail gives the computed number first, then the one it is filed under.
    const uint16_t own = BucketNumber(key);
    if (own != bucket) {
      Add(CheckRule::WrongBucket, bucket, slot,
          std::string(expanded) + Printf(": bucket %d, not %d", own, bucket));
    }
  }

  void CheckDefinition(const char* head, int16_t available, uint16_t bucket, int32_t slot) {
    const int limit = SlotExtent(head, available);
    int p = DefinitionStart(head, available);
    bool marker = false;
    int stray = -1;  // the first byte the builder never writes
    // Walks the raw slots rather than the copy that SplitEntry makes, so that a missing zero byte
    // can be told from a normal end: the walk then reaches limit. Passing over the headers
    // matters, as their zero byte would look like the end of the text.
    while (p < limit && head[p] != 0) {
      const uint8_t b = Byte(head, p);
      // A marker byte counts only for the marker rule, not as a stray byte as well. Of the stray
      // bytes just the first is kept for the detail.
      if (b >= kFirstMarker) {
        marker = true;
      } else if (stray < 0 && !IsDefinitionByte(b)) {
        stray = b;
      }
      p = StreamNext(p);
    }
    if (p >= limit) Add(CheckRule::DefinitionUnterminated, bucket, slot, "");
    if (marker) Add(CheckRule::DefinitionHasMarker, bucket, slot, "");
    if (stray >= 0) Add(CheckRule::DefinitionStrayByte, bucket, slot, Printf("byte %02Xh", stray));

    DefinitionBuffer def;
    SplitEntry(head, available, def);
    // def.text is still coded here, and an entry spans at most 90 bytes, so the copy's limit of
    // 101 characters has cut nothing. ExpandedLength does not cut either, so a text that is too
    // long shows its true length.
    const int16_t length = ExpandedLength(def.text);
    if (length > kMaxDefinitionLength) {
      Add(CheckRule::DefinitionTooLong, bucket, slot, Printf("%d characters", length));
    }
    if (def.split != 0 && def.split >= length) {
      Add(CheckRule::SplitBeyondText, bucket, slot,
          Printf("split %d, %d characters", def.split, length));
    }
    // The lines as the panel and the scan draw them (a split past the end
    // leaves one line).
    const bool split = def.split > 0 && def.split < length;
    // The character at the split is on neither line. With 80 characters and a split of 45, the
    // lines have 45 and 80 - 45 - 1 = 34 characters and both fit; the same text without a split
    // would be one line of 80, over the limit of 50.
    const int first = split ? def.split : length;
    const int second = split ? length - def.split - 1 : 0;
    if (first > kDefinitionLineWidth || second > kDefinitionLineWidth) {
      Add(CheckRule::DefinitionTooWide, bucket, slot,
          split ? Printf("lines of %d and %d characters", first, second)
                : Printf("%d characters on one line", first));
    }
  }

  // Counts the forms the marker list gives: one per data byte, three or four
  // per suffix-list selector, plus the headword.
  void CountForms(const char* head, int16_t available, const char* coded, uint16_t bucket,
                  int32_t slot) {
    int forms = 1;
    // The bytes the displayed list takes, as the look-up builds it: the
    // headword expanded and cut at 20, then each form (stem, ending, the rest
    // of a split headword) with its zero byte.
    char base[kSlotSize + kMaxHeadwordLength] = {};
    // Cut twice: the coded word before expansion, and the result again below, because a prefix
    // code can make it longer than 20.
    std::memcpy(base, coded, strnlen(coded, kMaxHeadwordLength));
    ExpandPrefix(base);
    base[kMaxHeadwordLength] = 0;
    int baseLength = static_cast<int>(std::strlen(base));
    int tailLength = 0;
    int listBytes = baseLength + 1;
    // A drop of 0 to 4 takes that many letters off the stem; 5 doubles its last letter instead.
    // "bake" with drop 1 and "ing" takes 3 + 3 + 1 = 7 bytes, "stop" with drop 5 and "ed" takes 5
    // + 2 + 1 = 8. The final 1 is the zero byte.
    auto addForm = [&](int drop, int endingLength) {
      const int stem =
          drop == 5 ? (baseLength > 0 ? baseLength + 1 : 0) : std::max(baseLength - drop, 0);
      listBytes += stem + endingLength + tailLength + 1;
    };
    const int first = FirstMarker(head, available);
    const int limit = EntryExtent(head, available);
    const char* problem = nullptr;
    // Each round takes one marker, and a group marker also takes the data bytes after it. An
    // offset of 0 from FirstMarker means no marker list, so only the headword is counted.
    for (int p = first; first != 0 && p < limit;) {
      const uint8_t g = Byte(head, p);
      if (g < kFirstMarker) break;
      p = StreamNext(p);
      // Tested before the capitalisation markers because FFh also lies above kFirstCapitalMarker.
      // A capitalisation marker must be the last thing in the list, followed by the end marker or
      // the content end.
      if (g == kEndOfMarkers) break;
      if (g >= kFirstCapitalMarker) {
        if (p < limit && Byte(head, p) != kEndOfMarkers)
          problem = "bytes after a capitalisation marker";
        break;
      }
      if (g == 0xFA || g == 0xFB) {
        problem = "marker FAh or FBh";
        break;
      }
      if (g == kSplitMarker) {
        // The forms are built on the coded headword for the look-up, where a
        // first byte 2Dh (the code of "over") reads as a hyphen.
        if (std::strchr(coded, ' ') == nullptr) {
          if (coded[0] == '-') {
            problem = "a split marker in a headword coded with 2Dh and without space";
            break;
          }
          if (std::strchr(coded, '-') == nullptr) {
            problem = "a split marker in a headword without space or hyphen";
            break;
          }
        }
        if (p >= limit || Byte(head, p) < kFirstMarker || Byte(head, p) > kLastGroupMarker) {
          problem = "a split marker not followed by a group marker";
          break;
        }
        // The endings go before the space or hyphen, and the rest is added again after them. "look
        // up" splits into a stem of 4 and a tail of 3, so "ed" gives 4 + 2 + 3 + 1 = 10 bytes for
        // "looked up". If the cut at 20 removed the separator, the whole base stays the stem.
        const char* at = std::strchr(base, ' ');
        if (at == nullptr) at = std::strchr(base, '-');
        if (at != nullptr) {
          tailLength = baseLength - static_cast<int>(at - base);
          baseLength -= tailLength;
        }
        continue;
      }
      // One marker byte holds both numbers. E8h is 7 above E1h, which gives group 1 and drop 1; a
      // data byte of 10 then means record 225 + 10 = 235. Data bytes are below E1h, that is 225,
      // so they cannot reach into the next group.
      const int group = (g - kFirstMarker) / 6;
      const int drop = (g - kFirstMarker) % 6;
      for (; p < limit && Byte(head, p) < kFirstMarker; p = StreamNext(p)) {
        const int r = kEndingGroupSize * group + Byte(head, p);
        // Set for selectors and malformed records too, before the record is looked at, so that
        // CheckEndings treats a fault in any of them as an error.
        used_[r] = true;
        const char* record = dict_.endings.records[r];
        if (record[0] != '.') {
          ++forms;
          addForm(drop, static_cast<int>(strnlen(record, kEndingRecordSize - 1)));
          continue;
        }
        const char digit = record[1];
        // Guards the index into SuffixLists below, which has one list per digit. A bad selector
        // adds no forms, and the walk goes on with the next data byte.
        if (digit < '1' || digit > '6') {
          Add(CheckRule::BadSelector, bucket, slot, std::string(record, 2));
          continue;
        }
        if (drop == 5) problem = "a doubled letter combined with a suffix list";
        forms += digit == '1' || digit == '4' ? 3 : 4;
        // A list is one string of suffixes with spaces between them. The step passes over the
        // space after a suffix but stops on the final zero byte, which ends the loop.
        for (const char* suffix = SuffixLists[digit - '1']; *suffix != 0;) {
          const int length = static_cast<int>(std::strcspn(suffix, " "));
          addForm(drop, length);
          suffix += suffix[length] == 0 ? length : length + 1;
        }
      }
    }
    // At most one such problem is reported per entry, the last one noted. Forms counted before the
    // walk stopped still go into the totals.
    if (problem != nullptr) Add(CheckRule::MarkerListMalformed, bucket, slot, problem);
    if (listBytes > kMaxFormListBytes) {
      Add(CheckRule::FormListOverflow, bucket, slot, Printf("%d bytes of forms", listBytes));
    }
    report_.wordForms += forms;
  }

  Dictionary& dict_;
  CheckReport& report_;
  bool used_[kMaxEndingRecords] = {};  // records some entry's forms are built from
};

}  // namespace

// A rule not named here is an error, so a new rule makes files unsound unless it is added to this
// list.
bool IsWarning(CheckRule rule) {
  return rule == CheckRule::TrailingBytes || rule == CheckRule::LookUpOverflow ||
         rule == CheckRule::UnreachableBucket || rule == CheckRule::UnfiledSlots ||
         rule == CheckRule::UnusedEndingMalformed || rule == CheckRule::DefinitionStrayByte;
}

const char* CheckRuleName(CheckRule rule) { return Text(rule).name; }
const char* CheckRuleMessage(CheckRule rule) { return Text(rule).message; }

// A refused file is unsound through its load problem, which is not a warning. A report with no
// problems is sound.
bool CheckReport::Sound() const {
  for (const CheckProblem& p : problems) {
    if (!IsWarning(p.rule)) return false;
  }
  return true;
}

// On success dict stays loaded and refers to file, so file must outlive the caller's use of dict.
// On a refusal the report holds just the load result, the offending index entry if there is one,
// and a single problem.
CheckReport CheckDataFile(DataFile& file, Dictionary& dict) {
  CheckReport report;
  report.load = LoadDictionary(file, dict, &report.loadBadEntry);
  if (report.load != LoadResult::Loaded) {
    report.problems.push_back({CheckRule::Load, -1, -1, LoadResultMessage(report.load)});
    ++report.problemCounts[0];
    return report;
  }
  report.buckets = dict.header.bucketCount;
  report.slots = dict.header.slotCount;
  report.endingRecords = EndingRecordCount(dict.header);
  Checker(dict, report).Run();
  // With M = 0, N = 100 and S = 1000 the entry area starts at 5490 + 400 = 5890 and ends at 5890 +
  // 30000 = 35890; a file of 36000 bytes then has 110 trailing bytes. The difference is not
  // negative, since loading refuses a file shorter than its entry area.
  const int64_t end =
      static_cast<int64_t>(EntryAreaOffset(dict.header)) + int64_t{kSlotSize} * report.slots;
  report.trailingBytes = file.Size() - end;
  if (report.trailingBytes > 0) {
    report.problems.push_back(
        {CheckRule::TrailingBytes, -1, -1, std::to_string(report.trailingBytes) + " bytes"});
    ++report.problemCounts[static_cast<int>(CheckRule::TrailingBytes) - 1];
  }
  return report;
}

}  // namespace pelu
