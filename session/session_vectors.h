// The user vectors 60h-67h of a resident session, carried to every program
// of the session in one environment variable, so that a copy started inside
// finds the marker a resident copy left:
//
//   PELU_RESIDENT=60=4605:5289        vector=segment:offset, in hex,
//   PELU_RESIDENT=60=C800:0040,61=4605:5289   comma-separated
//
// Anything malformed is ignored as a whole: the vectors stay free.
#ifndef PELU_SESSION_SESSION_VECTORS_H_
#define PELU_SESSION_SESSION_VECTORS_H_

#include <string>

#include "pc/machine.h"

namespace pelu::session {

inline constexpr char kSessionVectorsVariable[] = "PELU_RESIDENT";

// The non-free vectors of 60h-67h, in the form above; empty when all are free.
std::string FormatSessionVectors(const pc::Machine& machine);
// The environment's entry for vectors in that form ("PELU_RESIDENT=..."),
// empty when they are.
std::string SessionVectorsEntry(const std::string& vectors);
// Sets the vectors the text names; false (and nothing set) when it is
// malformed or names a vector outside 60h-67h.  A null text is empty.
bool LoadSessionVectors(pc::Machine& machine, const char* text);

}  // namespace pelu::session

#endif  // PELU_SESSION_SESSION_VECTORS_H_
