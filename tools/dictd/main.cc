// pelu-dictd: the dictionary over the DICT protocol.  See dictserver/.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "dictfile/default_path.h"
#include "dictfile/displayed_text.h"
#include "dictserver/client_dialogue.h"
#include "dictserver/lexicon_database.h"
#include "dictserver/options.h"
#include "dictserver/server.h"
#include "lexicon/lexicon_path.h"

namespace {

// The first socket a service manager hands over (sd_listen_fds(3)).
constexpr int kFirstHandedFd = 3;

// The listening socket handed over by the service manager, or -1.
int HandedOverSocket() {
  const char* pid = std::getenv("LISTEN_PID");
  const char* fds = std::getenv("LISTEN_FDS");
  if (pid == nullptr || fds == nullptr) return -1;
  // LISTEN_PID has to name this very process, so variables meant for another process and merely
  // inherited are ignored. Text that is not a number reads as 0 and fails both tests. A count
  // above 1 is accepted, but just the first socket is used.
  if (std::strtol(pid, nullptr, 10) != getpid() || std::strtol(fds, nullptr, 10) < 1) return -1;
  // The variables go only after both have been read, since getenv points into the environment
  // itself. A child started later will not see them, and a second call here would return -1.
  unsetenv("LISTEN_PID");
  unsetenv("LISTEN_FDS");
  unsetenv("LISTEN_FDNAMES");
  return kFirstHandedFd;
}

// Opens one dictionary file and appends it to the catalog. On failure the reason goes to standard
// error and the catalog is left as it was, so the caller can simply stop.
bool AddDatabase(pelu::Catalog& catalog, const std::string& name, const char* path, bool own) {
  std::string error;
  std::unique_ptr<pelu::Database> db = pelu::OpenDatabase(name, path, error);
  if (db == nullptr) {
    std::fprintf(stderr, "pelu-dictd: database %s: ", name.c_str());
    pelu::WriteDisplayedPath(path, stderr);
    std::fprintf(stderr, ": %s\n", error.c_str());
    return false;
  }
  db->ownDictionary = own;
  // The description is made from the whole database object, so the ownDictionary flag is set
  // before this call.
  db->description = pelu::DatabaseDescription(*db);
  catalog.databases.push_back(std::move(db));
  return true;
}

// The lexicon beside the program's own dictionary, as "wordnet", when that
// dictionary is served as "pelu" and no database is given either name.  An
// installation without it serves without it; a lexicon that cannot be read
// stops the start.
bool AddLexicon(pelu::Catalog& catalog, const pelu::ServerOptions& options) {
  // True means that the start may go on, not that a lexicon was added. A database given either
  // name on the command line ends the matter here, before the disk is looked at.
  for (const auto& [name, file] : options.data)
    if (name == pelu::kLexiconDatabase || name == pelu::kOwnDatabase) return true;
  const std::string path = pelu::DefaultLexiconPath();
  // F_OK asks whether the file exists, not whether it can be read. An unreadable lexicon therefore
  // gets past this line and fails in OpenLexiconDatabase, which stops the start.
  if (access(path.c_str(), F_OK) != 0) return true;
  std::string error;
  std::unique_ptr<pelu::Database> db =
      pelu::OpenLexiconDatabase(pelu::kLexiconDatabase, path, error);
  if (db == nullptr) {
    std::fprintf(stderr, "pelu-dictd: database %s: %s\n", pelu::kLexiconDatabase,
                 pelu::DisplayedText(error).c_str());
    return false;
  }
  catalog.databases.push_back(std::move(db));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  pelu::ServerOptions options;
  std::string error;
  if (!pelu::ParseServerOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "pelu-dictd: %s\n%s", error.c_str(), pelu::kServerUsage);
    return 2;
  }
  if (options.help) {
    std::fputs(pelu::kServerUsage, stdout);
    return 0;
  }
  if (options.version) {
    std::printf("pelu-dictd (Pelu) %s\n", PELU_VERSION_TEXT);
    return 0;
  }
  std::vector<pelu::ListenAddress> addresses;
  // With a socket handed over, the --listen address is never resolved: addresses stays empty and
  // the Listen loop further down has nothing to do.
  const int handed = HandedOverSocket();
  if (handed < 0 && !pelu::ResolveListenAddress(options.listen, addresses, error)) {
    std::fprintf(stderr, "pelu-dictd: --listen %s: %s\n",
                 pelu::DisplayedText(options.listen).c_str(), error.c_str());
    return 2;
  }

  pelu::Catalog catalog;
  // The catalog is filled in a fixed order: the program's own dictionary, the databases of the
  // command line as given, then the lexicon. A command-line database that takes the own name
  // replaces the default file, and is added with the own flag false.
  bool ownNamed = false;
  for (const auto& [name, file] : options.data) {
    if (name == pelu::kOwnDatabase) ownNamed = true;
  }
  if (!ownNamed && !AddDatabase(catalog, pelu::kOwnDatabase, pelu::DefaultDataPath(), true)) {
    return 1;
  }
  for (const auto& [name, file] : options.data) {
    if (!AddDatabase(catalog, name, file.c_str(), false)) return 1;
  }
  if (!AddLexicon(catalog, options)) return 1;

  // Without this, writing to a connection the client has closed would kill the whole server.
  // Ignored, the signal becomes an ordinary write error (EPIPE).
  signal(SIGPIPE, SIG_IGN);
  pelu::ServerLimits limits;
  std::string note;
  // The limit used is what this call returns, which need not be the number asked for; a note, if
  // there is one, is printed.
  limits.maxClients = pelu::FitClientsToDescriptors(options.maxClients, note);
  if (!note.empty()) std::fprintf(stderr, "pelu-dictd: %s\n", note.c_str());
  limits.idleTimeoutSeconds = options.idleTimeoutSeconds;
  pelu::Server server(catalog, limits);
  bool listening = handed >= 0 && server.Adopt(handed, error);
  for (pelu::ListenAddress& a : addresses) {
    // Port 0 on a name of several addresses: all on the port the first got.
    if (server.Port() > 0) pelu::SetListenPort(a, server.Port());
    // Every resolved address must be listened on. Leaving at the first failure keeps listening
    // false and error intact, where a later success would hide them.
    listening = server.Listen(a.address, a.length, error);
    if (!listening) break;
  }
  if (!listening) {
    std::fprintf(
        stderr, "pelu-dictd: cannot listen on %s: %s\n",
        handed >= 0 ? "the socket handed over" : pelu::DisplayedText(options.listen).c_str(),
        error.c_str());
    return 1;
  }
  // The cut is at the last colon, so "[::1]:0" keeps "[::1]", and text without a colon is kept
  // whole. The port appended next is the server's own, which matters when port 0 was asked for.
  std::string where =
      handed >= 0 ? "the socket handed over" : options.listen.substr(0, options.listen.rfind(':'));
  if (handed < 0) where += ":" + std::to_string(server.Port());
  std::fprintf(stderr, "pelu-dictd: listening on %s; databases:", where.c_str());
  for (const auto& db : catalog.databases) {
    std::fprintf(stderr, " %s (%zu entries)", db->name.c_str(), pelu::EntryCount(*db));
  }
  std::fputc('\n', stderr);
  const int status = server.Run(true);
  std::fprintf(stderr, "pelu-dictd: stopped\n");
  return status;
}
