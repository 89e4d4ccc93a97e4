/*
 * Turns a word and its sound key into the list of buckets one look-up pass reads, and walks
 * through the reads that can occur. LookUpReadsFor puts the key's own bucket first and then takes
 * one branch: irregular form, "lvs" or beginnings. ForEachLookUpRead calls it with an empty word
 * for the plain keys, then with real words for the reads that depend on the word.
 */
#include "dictfile/look_up_reads.h"

#include <cstring>

#include "dictfile/irregular_forms.h"
#include "soundkey/key_distance.h"
#include "soundkey/key_tables.h"
#include "soundkey/prefix_code.h"
#include "soundkey/sound_key.h"
#include "soundkey/string_primitives.h"

namespace pelu {
namespace {

const char* IrregularKey(const char* word) {
  // No irregular form is empty; ForEachLookUpRead passes "" for every key.
  if (word[0] == '\0') return nullptr;
  for (const IrregularForm& form : IrregularForms) {
    if (form.wholeWord ? std::strcmp(word, form.word) == 0 : HasPrefix(form.word, word) == 1) {
      return form.key;
    }
  }
  return nullptr;
}

// word as the look-up holds a typed word: lower-cased, its prefix coded.
void VisitWord(const char* word, void (*visit)(const LookUpReads&, void*), void* context) {
  char key[kMaxKeyWord + 1] = {}, reduced[kMaxKeyWord + 1] = {};
  BuildSoundKey(word, key, reduced);
  visit(LookUpReadsFor(word, key), context);
}

}  // namespace

LookUpReads LookUpReadsFor(const char* word, const char* key) {
  LookUpReads read;
  auto add = [&read](const char* k) { read.buckets[read.count++] = BucketNumber(k); };
  add(key);
  const size_t length = std::strlen(key);
  // Covers the empty key too. An irregular word with a one-symbol key also stops here, before its
  // base form is considered.
  if (length < 2) return read;
  // Comes first because a base form replaces the beginnings: "went" reads wnt and g, never wn or
  // w.
  if (const char* base = IrregularKey(word)) {
    add(base);
    read.extra = ExtraBuckets::BaseForm;
    return read;
  }
  if (std::strcmp(key, "lvs") == 0) {
    add("lv");
    add("lf");
    read.extra = ExtraBuckets::Lvs;
    return read;
  }
  const char firstTwo[3] = {key[0], key[1], 0};
  // For a key of two symbols this would be the key itself, and its slots would count twice.
  if (length > 2) add(firstTwo);
  const char first[2] = {key[0], 0};
  add(first);
  read.extra = ExtraBuckets::Beginnings;
  return read;
}

void ForEachLookUpRead(void (*visit)(const LookUpReads& read, void* context), void* context) {
  constexpr int kLeads = sizeof LeadOrder - 1;
  constexpr int kConsonants = sizeof KeyConsonants - 1;
  visit(LookUpReadsFor("", ""), context);  // bucket 0: no key
  for (int lead = 0; lead < kLeads; ++lead) {
    // -1 stands for no symbol and comes first, so k precedes kt, and kt precedes its three-symbol
    // keys.
    for (int second = -1; second < kConsonants; ++second) {
      for (int third = -1; third < kConsonants; ++third) {
        if (second < 0 && third >= 0) break;
        const char key[4] = {LeadOrder[lead], second < 0 ? '\0' : KeyConsonants[second],
                             third < 0 ? '\0' : KeyConsonants[third], '\0'};
        visit(LookUpReadsFor("", key), context);
      }
    }
  }
  // An array and not a pointer to the literal, since EncodePrefix changes the word in place.
  char leaves[] = "leaves";
  EncodePrefix(leaves);
  VisitWord(leaves, visit, context);
  for (const IrregularForm& form : IrregularForms) VisitWord(form.word, visit, context);
}

}  // namespace pelu
