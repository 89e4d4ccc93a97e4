#include "lookup/look_up.h"

#include <cstdlib>
#include <cstring>

#include "dictfile/bucket_read.h"
#include "dictfile/definition.h"
#include "dictfile/entry.h"
#include "dictfile/look_up_reads.h"
#include "lookup/word_forms.h"
#include "soundkey/key_distance.h"
#include "soundkey/prefix_code.h"
#include "soundkey/respell.h"
#include "soundkey/sound_key.h"
#include "soundkey/string_primitives.h"

namespace pelu {
namespace {

// A near match scoring above this is close; at or below it, weak.
constexpr int16_t kCloseScore = 75;
// The largest length difference between the typed word and a scored form.
constexpr int kScoredLengthDifference = 4;

int Length(const char* s) { return static_cast<int>(std::strlen(s)); }

char* SlotAt(LookUpState& s, int slot) { return s.CandidateBuffer + slot * kSlotSize; }

int16_t Room(int filled) { return static_cast<int16_t>(kCandidateSlots - filled); }

// The current entry becomes the displayed one: its forms for display, its
// definition, and the matched form as CurrentWord.
void Finish(const Dictionary& dict, LookUpState& s, int total) {
  const char* head = SlotAt(s, s.CurrentEntry);
  const int16_t available = static_cast<int16_t>(total - s.CurrentEntry);
  s.FormCount = BuildForms(dict.endings, s, head, available, FormsFor::Display);
  SplitEntry(head, available, s.Definition);
  ExpandDefinition(s.Definition);
  // The display list can hold fewer forms than the coded one only when the
  // FormList overflows; the headword then stands in.
  const int form = s.CurrentForm < s.FormCount ? s.CurrentForm : 0;
  const char* p = s.FormList;
  for (int i = 0; i < form; ++i) p += Length(p) + 1;
  std::strncpy(s.CurrentWord, p, kCurrentWordSize - 1);
  s.CurrentWord[kCurrentWordSize - 1] = 0;
}

// Scores a form (formLength characters) that is not the typed word (typedLength
// characters); a better score makes it the current result.
void ScoreForm(LookUpState& s, LookUpScratch& scratch, const char* form, int formLength,
               int typedLength, int entry, int index) {
  if (std::abs(typedLength - formLength) > kScoredLengthDifference) return;
  BuildSoundKey(form, scratch.FormKey, scratch.FormReduced);
  const int16_t d = LetterDistance(s.TypedKey, scratch.FormKey);
  if (d > scratch.BestDistance) return;
  scratch.BestDistance = d;
  const int16_t score =
      static_cast<int16_t>(100 - CandidateDistance(d, s.TypedReduced, scratch.FormReduced));
  if (score <= scratch.BestScore) return;
  scratch.BestScore = score;
  s.CurrentEntry = static_cast<int16_t>(entry);
  s.CurrentForm = static_cast<int16_t>(index);
  s.MatchGrade = score > kCloseScore ? kGradeClose : kGradeWeak;
}

}  // namespace

int16_t ExtraReads(const Dictionary& dict, LookUpState& s, LookUpScratch& scratch, int16_t filled) {
  // A first pass that did not reach the short-key reads below leaves the
  // prefix empty: the second pass then reads its own.
  if (s.SecondPass && scratch.FirstPassPrefix[0] != 0 &&
      HasPrefix(scratch.FirstPassPrefix, s.TypedKey) == 1) {
    return 0;
  }
  const LookUpReads reads = LookUpReadsFor(s.TypedWord, s.TypedKey);
  int16_t end = reads.count;
  if (reads.extra == ExtraBuckets::Beginnings) {
    if (!s.SecondPass) {
      const char firstTwo[kFirstPassPrefixSize] = {s.TypedKey[0], s.TypedKey[1], 0};
      std::memcpy(scratch.FirstPassPrefix, firstTwo, sizeof firstTwo);
    } else if (scratch.FirstPassPrefix[0] == s.TypedKey[0]) {
      --end;  // the first pass read the first symbol's bucket
    }
  }
  int16_t added = 0;
  for (int16_t i = 1; i < end; ++i) {
    const int at = filled + added;
    added =
        static_cast<int16_t>(added + ReadBucket(dict, reads.buckets[i], SlotAt(s, at), Room(at)));
  }
  return added;
}

int16_t SearchPass(const Dictionary& dict, LookUpState& s, LookUpScratch& scratch, int16_t start) {
  if (start == 0) {
    s.CurrentForm = 0;
    s.CurrentEntry = 0;
    scratch.BestScore = 0;
    scratch.BestDistance = 10;
  }

  // When the second key has the first key's bucket nothing is read, and the
  // first pass's slots are ranked again from slot 0 against the second key.
  int first = 0;
  int16_t count = 0;
  if (s.CurrentBucket != s.FirstPassBucket) {
    count = ReadBucket(dict, s.CurrentBucket, SlotAt(s, start), Room(start));
    count = static_cast<int16_t>(count +
                                 ExtraReads(dict, s, scratch, static_cast<int16_t>(start + count)));
    first = start;
  }
  const int total = start + count;

  if (start == 0) {
    for (int j = first; j < count; ++j) {
      const char* slot = SlotAt(s, j);
      if (IsContinuationSlot(slot) || std::strcmp(slot, s.TypedWord) != 0) continue;
      s.CurrentEntry = static_cast<int16_t>(j);
      s.CurrentForm = 0;
      s.MatchGrade = s.SecondPass ? kGradeClose : kGradeExact;
      Finish(dict, s, total);
      return count;
    }
  }

  const int typedLength = Length(s.TypedWord);
  for (int i = first; i < total; ++i) {
    const char* head = SlotAt(s, i);
    if (IsContinuationSlot(head)) continue;
    const int16_t n =
        BuildForms(dict.endings, s, head, static_cast<int16_t>(total - i), FormsFor::Comparing);
    const char* form = s.FormList;
    for (int j = 0; j < n; ++j) {
      const int formLength = Length(form);
      if (formLength == typedLength && std::memcmp(s.TypedWord, form, formLength) == 0) {
        s.MatchGrade = s.SecondPass ? kGradeClose : kGradeExact;
        s.CurrentEntry = static_cast<int16_t>(i);
        s.CurrentForm = static_cast<int16_t>(j);
        Finish(dict, s, total);
        return count;
      }
      ScoreForm(s, scratch, form, formLength, typedLength, i, j);
      form += formLength + 1;
    }
  }

  if (s.MatchGrade == kGradeNone) return 0;
  if (total == kCandidateSlots) s.MatchGrade = kGradeOverflow;
  Finish(dict, s, total);
  return count;
}

void LookUp(const Dictionary& dict, LookUpState& s) {
  LookUpScratch scratch;
  LookUp(dict, s, scratch);
}

void LookUp(const Dictionary& dict, LookUpState& s, LookUpScratch& scratch) {
  ClearLookUpState(s);
  scratch.FirstPassPrefix[0] = 0;
  s.BadSelectorCount = 0;
  s.TypedWord[kTypedWordLength] = 0;

  for (char* p = s.TypedWord; *p != 0; ++p) {
    if (*p >= 'A' && *p <= 'Z') *p = static_cast<char>(*p - 'A' + 'a');
  }
  s.KomKonStart = HasPrefix("kom", s.TypedWord) == 1 || HasPrefix("kon", s.TypedWord) == 1;
  EncodePrefix(s.TypedWord);
  BuildSoundKey(s.TypedWord, s.TypedKey, s.TypedReduced);
  s.CurrentBucket = BucketNumber(s.TypedKey);

  s.FirstPassCount = SearchPass(dict, s, scratch, 0);

  if (s.MatchGrade < kGradeExact && RespellWord(s.TypedWord, s.TypedKey) != 0) {
    BuildSoundKey(s.TypedWord, s.TypedKey, s.TypedReduced);
    s.FirstPassBucket = s.CurrentBucket;
    s.SecondPass = true;
    s.CurrentBucket = BucketNumber(s.TypedKey);
    s.SecondPassCount = SearchPass(dict, s, scratch, s.FirstPassCount);
  }

  if (s.MatchGrade == kGradeExact && s.KomKonStart) s.MatchGrade = kGradeClose;
  if (s.MatchGrade == kGradeNone) ClearLookUpState(s);
}

}  // namespace pelu
