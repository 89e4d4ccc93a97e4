/*
 * Checks the ways ReadReplies can end, on a real pipe whose bytes are written beforehand so that
 * no second thread is needed, and the text PushKeyboardFlags builds.
 */
#include "term/keyboard_query.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace pelu::term {
namespace {

struct Pipe {
  int fds[2] = {-1, -1};
  Pipe() { EXPECT_EQ(pipe(fds), 0); }
  ~Pipe() {
    for (int fd : fds) {
      if (fd >= 0) close(fd);
    }
  }
  void Write(const std::string& bytes) {
    ASSERT_EQ(write(fds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void CloseWriter() {
    close(fds[1]);
    // Keeps the destructor from closing this descriptor a second time.
    fds[1] = -1;
  }
};

TEST(ReadReplies, StopsAtTheAnswerAndLeavesTheRestUnread) {
  Pipe p;
  p.Write("ab");
  std::string got;
  EXPECT_TRUE(ReadReplies(p.fds[0], 10000, [&](const char* bytes, size_t count) {
    got.append(bytes, count);
    return got.find('b') != std::string::npos;
  }));
  EXPECT_EQ(got, "ab");
}

TEST(ReadReplies, EndOfInputIsFalse) {
  Pipe p;
  p.Write("x");
  // With the writer closed, the read after "x" returns 0 at once instead of waiting out the ten
  // seconds.
  p.CloseWriter();
  std::string got;
  EXPECT_FALSE(ReadReplies(p.fds[0], 10000, [&](const char* bytes, size_t count) {
    got.append(bytes, count);
    return false;
  }));
  EXPECT_EQ(got, "x");
}

TEST(ReadReplies, NoAnswerWithinTheWaitIsNoEnd) {
  Pipe p;
  int reads = 0;
  // Nothing is written, so the 20 ms run out: true, without a call of feed.
  EXPECT_TRUE(ReadReplies(p.fds[0], 20, [&](const char*, size_t) { return ++reads > 0; }));
  EXPECT_EQ(reads, 0);
}

TEST(PushKeyboardFlags, IsTheProtocolsPushSequence) {
  EXPECT_EQ(PushKeyboardFlags(31), "\x1b[>31u");
  EXPECT_EQ(PushKeyboardFlags(1 | 2 | 8 | 16), "\x1b[>27u");
}

}  // namespace
}  // namespace pelu::term
