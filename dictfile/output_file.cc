#include "dictfile/output_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "dictfile/temporary_file.h"

namespace pelu {
namespace {

// As the kernel allows: more links in a row than this is a loop.
constexpr int kMaxLinks = 40;

std::string Folder(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool WriteAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = EIO;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

std::string FollowLinks(const std::string& path) {
  std::string at = path;
  for (int i = 0; i <= kMaxLinks; ++i) {
    struct stat st;
    if (lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
    std::vector<char> target(PATH_MAX + 1);
    const ssize_t n = readlink(at.c_str(), target.data(), PATH_MAX);
    if (n <= 0) return at;
    const std::string to(target.data(), static_cast<size_t>(n));
    at = to[0] == '/' ? to : Folder(at) + "/" + to;
  }
  return std::string();
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  if (stat(a.c_str(), &sa) != 0 || stat(b.c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool ReplaceFile(const std::string& path, std::string_view bytes, std::string& error) {
  auto fail = [&](const std::string& what, int code) {
    error = "cannot write " + what + ": " + std::strerror(code);
    return false;
  };
  const std::string target = FollowLinks(path);
  if (target.empty()) return fail(path, ELOOP);

  mode_t mode;
  struct stat old;
  if (stat(target.c_str(), &old) == 0) {
    if (!S_ISREG(old.st_mode)) return fail(target, S_ISDIR(old.st_mode) ? EISDIR : EINVAL);
    mode = old.st_mode & 07777;
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }

  // A name of the target's own, so that no file of the user's is taken.
  const size_t slash = target.rfind('/');
  std::string temp = Folder(target) + "/." +
                     (slash == std::string::npos ? target : target.substr(slash + 1)) + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) return fail(target, errno);
  RemoveOnSignal(temp);
  int code = 0;
  // Past the file-size limit the kernel would end the program with SIGXFSZ
  // and leave the temporary file; ignored, the write fails with EFBIG.
  struct sigaction ignore = {};
  struct sigaction before;
  ignore.sa_handler = SIG_IGN;
  const bool ignoring = sigaction(SIGXFSZ, &ignore, &before) == 0;
  if (!WriteAll(fd, bytes)) code = errno;
  if (ignoring) sigaction(SIGXFSZ, &before, nullptr);
  if (code == 0 && fchmod(fd, mode) != 0) code = errno;
  // On disk before it takes the old file's name: a crash then leaves one of
  // the two whole.
  if (code == 0 && fsync(fd) != 0) code = errno;
  if (close(fd) != 0 && code == 0) code = errno;
  if (code == 0 && rename(temp.c_str(), target.c_str()) != 0) code = errno;
  if (code != 0) unlink(temp.c_str());
  ForgetTemporaryFile(temp);
  if (code != 0) return fail(target, code);
  // The rename itself is kept once the folder is on disk.
  const int dir = open(Folder(target).c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return true;
}

}  // namespace pelu
