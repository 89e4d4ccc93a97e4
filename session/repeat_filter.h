// What the screen model hands libvterm of the child's output, with what
// libvterm cannot take made safe.  A repeat (CSI Ps b, "repeat the last
// character Ps times") makes libvterm loop for ever while its last character
// has no width (nothing printed yet, or a lone combining mark), so it is
// written out here as the character itself, Ps times, as a terminal shows
// it.  A CSI sequence with more parameters than libvterm keeps is dropped,
// and so are the C1 controls written as UTF-8 characters, which libvterm
// takes for characters that move the cursor back, NUL and DEL, and
// device-control strings.
// Everything else passes unchanged and in order; sequences may be split
// across calls.
#ifndef PELU_SESSION_REPEAT_FILTER_H_
#define PELU_SESSION_REPEAT_FILTER_H_

#include <cstddef>
#include <string>
#include <vector>

#include "term/sequence_tokenizer.h"

namespace pelu::session {

// A stretch of the filtered output that begins with libvterm's parser at
// rest and holds nothing but characters, BS, TAB, CR, LF and whole SGR
// sequences: it moves the cursor only within a row and down, and changes
// nothing but cells, the cursor and the pen.  Offsets into the output of
// the Filter call that found it.
struct PlainSpan {
  size_t begin, end;
};

class RepeatFilter {
 public:
  // maxRepeat bounds the characters one repeat writes (a screenful does).
  explicit RepeatFilter(size_t maxRepeat) : maxRepeat_(maxRepeat) {}
  void set_max_repeat(size_t maxRepeat) { maxRepeat_ = maxRepeat; }

  // Appends to out what libvterm is to get for these bytes, and to plain
  // (when given) the plain spans of what it appended, in order.  A sequence
  // still open at the end is kept until a later call completes it.
  void Filter(const char* data, size_t length, std::string& out,
              std::vector<PlainSpan>* plain = nullptr);

 private:
  // Whole runs of plain text, UTF-8 characters and CSI sequences, taken at
  // once in the ground state; false, nothing taken, where there is none.
  // i is left at the last byte taken.
  bool TakePlainRun(const char* data, size_t length, size_t& i, std::string& out);
  bool TakeCharacter(const char* data, size_t length, size_t& i, std::string& out);
  bool TakeCsi(const char* data, size_t length, size_t& i, std::string& out);
  // One byte, in the state it finds.
  void Byte(char c, std::string& out);
  void Cancel(term::SequenceTokenizer::State before, char c, std::string& out);
  void Ground(char c, std::string& out);
  void CsiBody(char c);
  void StringEnd(char c, std::string& out);
  // What is appended next is plain, or not.
  void Plain(const std::string& out);
  void NotPlain(const std::string& out);
  void EndCsi(std::string& out);
  bool IsSgr() const;
  void StartEscape();
  void FlushCharacter(std::string& out);

  size_t maxRepeat_;
  // The bytes sorted as libvterm's parser sorts them; where its reading is
  // in doubt, a sequence is taken to go on (so that a repeat in it is
  // caught): NUL and DEL are passed over, and so are bytes of 80h and above
  // inside a sequence.
  term::SequenceTokenizer sequences_{
      {.ignoreNulAndDel = true, .passOverHighBytes = true, .introducersAfterIntermediates = true}};
  bool dropping_ = false;    // the open CSI sequence is too long: it is dropped
  std::string held_;         // an open escape or CSI sequence, from its ESC
  size_t paramStart_ = 0;    // where the open CSI sequence's parameters begin
  int separators_ = 0;       // parameter separators in the open CSI sequence
  bool dropString_ = false;  // the open string is a device-control string
  std::string last_;         // the last printed character's bytes
  std::string character_;    // a UTF-8 character being read
  int utf8Left_ = 0;
  std::vector<PlainSpan>* plain_ = nullptr;  // of the current call
  size_t plainBegin_ = 0;
  bool inPlain_ = false;
};

}  // namespace pelu::session

#endif  // PELU_SESSION_REPEAT_FILTER_H_
