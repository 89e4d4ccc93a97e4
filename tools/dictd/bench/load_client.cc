// dictd-load: many concurrent clients of a DICT server on 127.0.0.1, each
// sending its share of DEFINE and MATCH commands one after the other and
// timing each answer.  Prints commands per second and the 50th and 99th
// percentile of the answer times.  Only ever connects to the loopback address.
//
//   dictd-load PORT WORDFILE [CLIENTS] [COMMANDS_PER_CLIENT] [MAX_SECONDS] [DATABASE]
//
// WORDFILE holds one headword a line; client i takes words from line i on.
// Commands alternate DEFINE db word and MATCH db prefix word.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct ClientResult {
  std::vector<float> latenciesMs;
  int refused = 0;  // no connection, or no 220 greeting within the 10 s timeout
  int cut = 0;      // the connection ended, or stayed silent, before an answer ended
};

std::string Quoted(const std::string& word) {
  std::string q = "\"";
  for (const char c : word) {
    if (c == '"' || c == '\\') q += '\\';
    q += c;
  }
  return q + "\"";
}

// Reads the answer to one command: up to its last status line (2xx, 4xx or
// 5xx outside a text block), whose code goes to status.  False when the
// connection ends first.
bool ReadAnswer(int fd, std::string& buffer, int& status) {
  bool inText = false;
  size_t start = 0;
  while (true) {
    size_t end;
    while ((end = buffer.find("\r\n", start)) != std::string::npos) {
      const std::string_view line(buffer.data() + start, end - start);
      start = end + 2;
      if (inText) {
        if (line == ".") inText = false;
        continue;
      }
      if (line.size() < 3) continue;
      const char first = line[0];
      if (first == '1') {
        // 150 only announces the 151 blocks that follow.
        inText = !line.starts_with("150");
        continue;
      }
      if (first == '2' || first == '4' || first == '5') {
        status = std::atoi(std::string(line.substr(0, 3)).c_str());
        buffer.erase(0, start);
        return true;
      }
    }
    char chunk[65536];
    const ssize_t n = recv(fd, chunk, sizeof chunk, 0);
    if (n <= 0) return false;
    buffer.append(chunk, static_cast<size_t>(n));
  }
}

void RunClient(int port, const std::vector<std::string>& words, int index, int commands,
               Clock::time_point deadline, const std::string& database, ClientResult& result) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  timeval timeout{10, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  const int on = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::string buffer;
  int status = 0;
  if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
      !ReadAnswer(fd, buffer, status) || status != 220) {
    ++result.refused;
    close(fd);
    return;
  }
  result.latenciesMs.reserve(static_cast<size_t>(commands));
  for (int i = 0; i < commands && Clock::now() < deadline; ++i) {
    const std::string& word = words[(static_cast<size_t>(index) * 7919 + i) % words.size()];
    const std::string command =
        (i % 2 == 0 ? "DEFINE " + database + " " : "MATCH " + database + " prefix ") +
        Quoted(word) + "\r\n";
    const Clock::time_point sent = Clock::now();
    if (send(fd, command.data(), command.size(), MSG_NOSIGNAL) !=
            static_cast<ssize_t>(command.size()) ||
        !ReadAnswer(fd, buffer, status)) {
      ++result.cut;
      break;
    }
    result.latenciesMs.push_back(
        std::chrono::duration<float, std::milli>(Clock::now() - sent).count());
  }
  const char quit[] = "QUIT\r\n";
  send(fd, quit, sizeof quit - 1, MSG_NOSIGNAL);
  close(fd);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: dictd-load PORT WORDFILE [CLIENTS] [COMMANDS_PER_CLIENT] [MAX_SECONDS] "
                 "[DATABASE]\n");
    return 2;
  }
  const int port = std::atoi(argv[1]);
  const int clients = argc > 3 ? std::atoi(argv[3]) : 200;
  const int commands = argc > 4 ? std::atoi(argv[4]) : 2000;
  const int maxSeconds = argc > 5 ? std::atoi(argv[5]) : 60;
  const std::string database = argc > 6 ? argv[6] : "pelu";
  if (port <= 0 || port > 65535 || clients < 1 || clients > 1000 || commands < 1 ||
      commands > 100000 || maxSeconds < 1) {
    std::fprintf(stderr, "dictd-load: bad arguments\n");
    return 2;
  }
  std::vector<std::string> words;
  std::ifstream in(argv[2]);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) words.push_back(line);
  }
  if (words.empty()) {
    std::fprintf(stderr, "dictd-load: no words in %s\n", argv[2]);
    return 2;
  }

  std::vector<ClientResult> results(static_cast<size_t>(clients));
  std::vector<std::thread> threads;
  const Clock::time_point start = Clock::now();
  const Clock::time_point deadline = start + std::chrono::seconds(maxSeconds);
  for (int i = 0; i < clients; ++i) {
    threads.emplace_back(RunClient, port, std::cref(words), i, commands, deadline,
                         std::cref(database), std::ref(results[static_cast<size_t>(i)]));
  }
  for (std::thread& t : threads) t.join();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();

  std::vector<float> all;
  int refused = 0;
  int cut = 0;
  for (const ClientResult& r : results) {
    all.insert(all.end(), r.latenciesMs.begin(), r.latenciesMs.end());
    refused += r.refused;
    cut += r.cut;
  }
  if (all.empty()) {
    std::printf("no answers (%d clients not greeted, %d cut off)\n", refused, cut);
    return 1;
  }
  std::sort(all.begin(), all.end());
  const auto percentile = [&all](double p) {
    return all[std::min(all.size() - 1, static_cast<size_t>(p * static_cast<double>(all.size())))];
  };
  std::printf("%zu commands by %d clients in %.2f s: %.0f commands/s, p50 %.3f ms, p99 %.3f ms",
              all.size(), clients, seconds, static_cast<double>(all.size()) / seconds,
              percentile(0.50), percentile(0.99));
  if (refused > 0) std::printf(", %d clients not greeted", refused);
  if (cut > 0) std::printf(", %d clients cut off", cut);
  std::printf("\n");
  return refused + cut > 0 ? 1 : 0;
}
