// The suggestions index saved beside its data file, so that a process that
// suggests for a few words reads it instead of building it.  The file is the
// index's block as built (suggest/form_index.h), in this machine's byte
// order (doc/datafile.md, "The suggestion index"); it names the data file it
// was made from by a hash of all its bytes, and a file that does not match
// the loaded dictionary is not used.
#ifndef PELU_SUGGEST_INDEX_FILE_H_
#define PELU_SUGGEST_INDEX_FILE_H_

#include <string>

#include "dictfile/dictionary.h"
#include "suggest/form_index.h"

namespace pelu {

enum class IndexFileResult {
  Loaded = 0,
  Missing = 1,  // no such file, or it cannot be read
  Damaged = 2,  // not an index file, or cut short, or its sections out of bounds
  Stale = 3,    // made from another dictionary or word list
};

// The side file of a data file: its path with a final ".dat" (or ".DAT")
// replaced by ".sug", or ".sug" added.
std::string IndexFilePath(const char* dataPath);

// Writes the index's block to path as ReplaceFile does (dictfile/output_file.h:
// a unique temporary file beside it, flushed and renamed into place).  False
// with error set ("cannot write PATH: REASON") when it cannot be written.
bool WriteIndexFile(const SuggestIndex& index, const char* path, std::string& error);

// The largest index file read: a whole dictionary's index is some 30 MB.
inline constexpr uint64_t kMaxIndexFileBytes = uint64_t{256} << 20;

// The vocabulary LoadIndexFile takes of a caller that suggests only the
// entries' forms (SuggestFrom::Entries), whatever words were added.
inline constexpr uint64_t kAnyVocabulary = ~uint64_t{0};

// Maps the file at path into index, if it was made from dict's data file
// and with the words of fingerprint vocabulary (VocabularyFingerprint; 0
// for an index of the data file's forms alone, or kAnyVocabulary).
// The mapping is guarded (suggest/guarded_mapping.h): a program that cuts
// or writes over the file later makes the index read zeros or other bytes,
// which give poor suggestions but never a crash.  Anything but Loaded
// leaves index empty; a file of more than kMaxIndexFileBytes is Damaged.
IndexFileResult LoadIndexFile(const Dictionary& dict, const char* path, SuggestIndex& index,
                              uint64_t vocabulary = 0);

}  // namespace pelu

#endif  // PELU_SUGGEST_INDEX_FILE_H_
