// How the tools put a file they built in place (a dictionary, its
// suggestions index): through a symbolic link to
// the file it names, by way of a temporary file of a unique name beside the
// target that is flushed to disk and then renamed over it, so that a build
// that fails half-way leaves the old file as it was and no other file of the
// user's is touched.
#ifndef PELU_DICTFILE_OUTPUT_FILE_H_
#define PELU_DICTFILE_OUTPUT_FILE_H_

#include <string>
#include <string_view>

namespace pelu {

// The file that path names once every symbolic link at its end is followed
// (a link's target taken relative to the link's folder), whether or not that
// file exists yet.  path itself when it is no link.  Empty for a loop of
// links.
std::string FollowLinks(const std::string& path);

// True when both paths name one existing file (the same device and inode),
// however they are spelt.
bool SameFile(const std::string& a, const std::string& b);

// Writes bytes to the file path names (FollowLinks) through a temporary file
// in the same folder; a file replaced keeps its permission bits, a new one
// gets 0666 less the umask.  False with error set to "cannot write PATH:
// REASON" (the system's text) when anything fails, the file-size limit
// included ("File too large": SIGXFSZ is ignored while it writes); the
// temporary file is then gone and the old file unchanged.
bool ReplaceFile(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace pelu

#endif  // PELU_DICTFILE_OUTPUT_FILE_H_
