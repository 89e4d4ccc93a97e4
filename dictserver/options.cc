/*
 * Turns the command line into a ServerOptions, one argument at a time from left to right. Flags
 * are noted and parsing goes on; the other options take the next argument as their value, which is
 * checked before it is stored. The first bad argument ends the parsing with a one-line error, and
 * what was stored before it stays in the options. Acting on the help and version flags is left to
 * the caller.
 */
#include "dictserver/options.h"

#include <cstdlib>
#include <cstring>

#include "dictfile/displayed_text.h"
#include "dictserver/command_words.h"

namespace pelu {
namespace {

// A whole decimal number from min to max.
bool ReadNumber(const char* text, int min, int max, int& value) {
  // Nine digits at most keep the value below 1000000000, so neither strtol nor the cast to int can
  // overflow. Leading zeros count: 0000000001 has ten digits and is refused.
  if (*text == 0 || std::strlen(text) > 9) return false;
  for (const char* p = text; *p != 0; ++p) {
    // strtol itself would accept leading blanks, a sign and trailing text; this check lets none of
    // them through.
    if (*p < '0' || *p > '9') return false;
  }
  const long n = std::strtol(text, nullptr, 10);
  // On failure value keeps what it had, so a default is never half overwritten.
  if (n < min || n > max) return false;
  value = static_cast<int>(n);
  return true;
}

// Database names are sent as atoms and "*" and "!" mean all databases: a
// name is letters, digits, "-", "_" and ".".
bool IsDatabaseName(const std::string& name) {
  // The empty name is refused here because the loop below would pass it.
  if (name.empty() || name.size() > 32) return false;
  for (const char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_' || c == '.';
    if (!plain) return false;
  }
  return true;
}

}  // namespace

const char kServerUsage[] =
    "usage: pelu-dictd [--listen HOST:PORT] [--data NAME=FILE]... [--max-clients N]\n"
    "                  [--idle-timeout S]\n"
    "       pelu-dictd --help | --version\n"
    "\n"
    "Serves the dictionary over the DICT protocol (RFC 2229), in the foreground,\n"
    "with messages on standard error; SIGTERM or SIGINT ends it.\n"
    "  --listen HOST:PORT  where to listen (default 127.0.0.1:2628; [::1]:PORT for\n"
    "                      IPv6; a host name means each of its addresses; port 0\n"
    "                      picks a free port, shown on start)\n"
    "  --data NAME=FILE    serve the data file FILE as the database NAME; repeat\n"
    "                      for more.  The database pelu is the program's own\n"
    "                      PELU.dat unless a --data names pelu.\n"
    "  --max-clients N     clients served at once (default 1024); more get 420\n"
    "  --idle-timeout S    close a client that sends no whole command line and\n"
    "                      reads nothing for S seconds (default 300)\n"
    "Started by the service manager with a listening socket (LISTEN_FDS), it\n"
    "serves that socket and --listen is not used.\n"
    "Exit status 0 after a stop by signal, 1 when a data file cannot be opened or\n"
    "is refused or the address cannot be listened on, 2 for bad arguments.\n";

// A repeated --listen, --max-clients or --idle-timeout replaces the earlier value, while --data
// adds up. After --help the remaining arguments are still checked, so a bad one later still makes
// the call fail.
bool ParseServerOptions(int argc, char** argv, ServerOptions& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    const bool takesValue = std::strcmp(a, "--listen") == 0 || std::strcmp(a, "--data") == 0 ||
                            std::strcmp(a, "--max-clients") == 0 ||
                            std::strcmp(a, "--idle-timeout") == 0;
    if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0) {
      options.help = true;
      continue;
    }
    if (std::strcmp(a, "--version") == 0) {
      options.version = true;
      continue;
    }
    if (!takesValue) {
      error = "unknown argument " + DisplayedText(a);
      return false;
    }
    if (i + 1 == argc) {
      error = DisplayedText(a) + " needs a value";
      return false;
    }
    // The next argument is the value whatever it looks like: "--listen --help" sets listen to
    // "--help" and does not ask for help.
    const char* value = argv[++i];
    if (std::strcmp(a, "--listen") == 0) {
      options.listen = value;
    } else if (std::strcmp(a, "--max-clients") == 0) {
      if (!ReadNumber(value, 1, 100000, options.maxClients)) {
        error = "--max-clients takes a number from 1 to 100000";
        return false;
      }
    } else if (std::strcmp(a, "--idle-timeout") == 0) {
      if (!ReadNumber(value, 1, 86400, options.idleTimeoutSeconds)) {
        error = "--idle-timeout takes a number of seconds from 1 to 86400";
        return false;
      }
    } else {
      // The first equals sign splits, so a file name may contain more: "web=a=b" gives the name
      // "web" and the file "a=b". An empty file name is refused here, an empty database name by
      // IsDatabaseName.
      const char* equals = std::strchr(value, '=');
      if (equals == nullptr || equals[1] == 0) {
        error = "--data takes NAME=FILE";
        return false;
      }
      const std::string name(value, equals);
      if (!IsDatabaseName(name)) {
        error = "--data: a database name is up to 32 letters, digits, '-', '_' or '.'";
        return false;
      }
      // Names that differ only in case count as the same database: "Web=a" followed by "web=b" is
      // an error.
      for (const auto& [given, file] : options.data) {
        if (EqualsIgnoringCase(given, name)) {
          error = "--data: database " + name + " given twice";
          return false;
        }
      }
      options.data.emplace_back(name, equals + 1);
    }
  }
  return true;
}

}  // namespace pelu
