/*
 * Runs byte strings through MessageReader in pieces of several sizes and checks the bodies, the
 * errors and the number of bytes held. ReadAll drains the reader after each piece and lists the
 * results in order, so one comparison covers content, order and count. Small pieces put the cuts
 * inside header names, line breaks and bodies.
 */
#include "lsp/message_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelu::lsp {
namespace {

// What the reader gives for input fed in pieces of chunk bytes: each
// message's body, or "error" for each error.
std::vector<std::string> ReadAll(const std::string& input, size_t chunk, size_t maxBody = 64) {
  MessageReader reader(maxBody);
  std::vector<std::string> out;
  std::string body, error;
  for (size_t at = 0; at < input.size(); at += chunk) {
    reader.Feed(input.data() + at, std::min(chunk, input.size() - at));
    // One piece may complete several messages, so Next is called until it asks for more.
    for (;;) {
      MessageReader::Result got = reader.Next(body, error);
      if (got == MessageReader::kNeedMore) break;
      out.push_back(got == MessageReader::kMessage ? body : "error");
    }
  }
  return out;
}

TEST(MessageReaderTest, FramesMessagesWhateverThePieces) {
  // The headers differ in letter case, in the blank after the colon and in their line breaks; the
  // last body is empty and must still count as a message.
  const std::string input =
      "Content-Length: 2\r\n\r\n{}"
      "content-length:3\r\nContent-Type: application/vscode-jsonrpc; charset=utf-8\r\n\r\n[1]"
      "Content-Length: 0\n\n";
  for (size_t chunk : {1, 2, 7, 1000}) {
    EXPECT_EQ(ReadAll(input, chunk), (std::vector<std::string>{"{}", "[1]", ""})) << chunk;
  }
}

// An array, because the leading NUL would end a C string at once; the use below passes its size
// less the terminator.
constexpr char kGarbage[] = "\0\xff\xfe binary\r\n\r\n";

TEST(MessageReaderTest, SkipsBadHeadersAndGoesOnWithTheNextMessage) {
  struct Case {
    const char* name;
    std::string input;
  };
  // One error is expected for each case: the "{}" after a bad header has no known length and is
  // passed over in the search for the next header, without a second error.
  const Case cases[] = {
      {"no number", "Content-Length: x\r\n\r\n{}"},
      {"negative", "Content-Length: -2\r\n\r\n{}"},
      {"no length", "Content-Type: a\r\n\r\n{}"},
      {"twice", "Content-Length: 2\r\nContent-Length: 2\r\n\r\n{}"},
      {"no colon", "Content-Length 2\r\n\r\n{}"},
      {"overflow", "Content-Length: 99999999999999999999999999\r\n\r\n{}"},
      {"garbage", std::string(kGarbage, sizeof kGarbage - 1)},
  };
  const std::string next = "Content-Length: 4\r\n\r\nnext";
  for (const Case& c : cases) {
    for (size_t chunk : {1, 5, 1000}) {
      EXPECT_EQ(ReadAll(c.input + next, chunk), (std::vector<std::string>{"error", "next"}))
          << c.name << " in pieces of " << chunk;
    }
  }
}

TEST(MessageReaderTest, BodyOverTheLimitIsSkippedNotHeld) {
  const std::string big(1000, 'x');
  // 1000 is over the limit of 64 but can be counted, so exactly that many bytes are skipped and
  // the header right behind them is read.
  std::string input = "Content-Length: 1000\r\n\r\n" + big + "Content-Length: 2\r\n\r\nok";
  EXPECT_EQ(ReadAll(input, 100, 64), (std::vector<std::string>{"error", "ok"}));

  MessageReader reader(64);
  std::string body, error;
  std::string header = "Content-Length: 100000\r\n\r\n";
  reader.Feed(header.data(), header.size());
  EXPECT_EQ(reader.Next(body, error), MessageReader::kError);
  EXPECT_NE(error.find("over the limit"), std::string::npos) << error;
  // The 100 pieces of 1000 bytes make up the declared 100000. Each is dropped before the next is
  // fed, so no more than one piece is held.
  for (int i = 0; i < 100; ++i) {
    reader.Feed(big.data(), big.size());
    EXPECT_EQ(reader.Next(body, error), MessageReader::kNeedMore);
    EXPECT_LE(reader.Buffered(), big.size());
  }
}

TEST(MessageReaderTest, HeaderWithoutEndIsBounded) {
  MessageReader reader;
  // A line has 8 + 1000 + 2 = 1010 bytes, so the ninth takes the total past 8192 and brings the
  // error. After it the reader searches for a length header that does not come.
  std::string line = "X-Long: " + std::string(1000, 'a') + "\r\n";
  std::string body, error;
  int errors = 0;
  for (int i = 0; i < 100; ++i) {
    reader.Feed(line.data(), line.size());
    while (reader.Next(body, error) == MessageReader::kError) ++errors;
    EXPECT_LE(reader.Buffered(), MessageReader::kMaxHeaderBlock + line.size());
  }
  EXPECT_GE(errors, 1);
}

}  // namespace
}  // namespace pelu::lsp
