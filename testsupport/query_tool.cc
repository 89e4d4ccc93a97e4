/*
 * Runs the built programs for tests through a shell, gathering their output and exit status, and
 * puts test dictionaries into files those programs can open. The programs are looked for under
 * PELU_BUILD_DIR, read anew at each call.
 */
#include "testsupport/query_tool.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace pelu {

namespace {

std::string BuildDir() {
  const char* dir = std::getenv("PELU_BUILD_DIR");
  return dir ? dir : ".";
}

}  // namespace

std::string QueryToolPath() { return BuildDir() + "/tools/pelu-query"; }
std::string MkdictToolPath() { return BuildDir() + "/tools/pelu-mkdict"; }
std::string ProgramPath() { return BuildDir() + "/pelu"; }

ToolOutput RunQueryTool(const std::string& args) { return RunProgram(QueryToolPath(), args); }

ToolOutput RunProgram(const std::string& path, const std::string& args) {
  ToolOutput o{"", -1};
  // The shell parses the whole string, so redirections in args work and words with spaces need
  // quotes.
  std::FILE* p = popen((path + " " + args).c_str(), "r");
  if (p == nullptr) return o;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) o.out.append(buffer, n);
  const int status = pclose(p);
  o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return o;
}

std::string WriteTempDictFile(const TestDictionary& d) {
  const std::vector<uint8_t> bytes = BuildDictFile(d);
  // A writable array, because mkstemp replaces the X's in place.
  char name[] = "/tmp/pelu-test-dict-XXXXXX";
  const int fd = mkstemp(name);
  if (fd < 0) return "";
  // A short write counts as failure, and the partial file is removed.
  const bool written = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  close(fd);
  if (!written) {
    std::remove(name);
    return "";
  }
  return name;
}

}  // namespace pelu
