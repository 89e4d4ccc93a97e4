// A temporary file that a tool is writing, to be removed when SIGINT,
// SIGTERM or SIGHUP ends the tool before it renames the file into place:
// a build stopped at the terminal then leaves no half-written file beside
// the old one.  Only a signal that still has its default action is taken
// over: the handler ends the process with the same signal after the
// removal, as the default would.  A signal that the process ignores (nohup)
// or handles itself is left alone.
#ifndef PELU_DICTFILE_TEMPORARY_FILE_H_
#define PELU_DICTFILE_TEMPORARY_FILE_H_

#include <string>

namespace pelu {

// Registers path for removal on a stopping signal until the matching
// ForgetTemporaryFile.  False when all slots are taken or the path does not
// fit; the file is then simply not removed on a signal.
bool RemoveOnSignal(const std::string& path);

// Ends what RemoveOnSignal(path) began: after the rename, the name is the
// finished file's, or after an unlink, nobody's.
void ForgetTemporaryFile(const std::string& path);

}  // namespace pelu

#endif  // PELU_DICTFILE_TEMPORARY_FILE_H_
