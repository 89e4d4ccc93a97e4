// The framing of the protocol's messages on a byte stream: a header block
// ("Content-Length: N", other headers ignored, each line ending in CRLF or a
// bare LF, then an empty line) and N bytes of body.  Bytes are fed as they
// arrive; whole bodies come out.  A header block that cannot be read gives
// one error and the reader skips to the next "Content-Length:"; a body over
// the limit is skipped as it streams past, never held.
//
//   MessageReader reader;
//   reader.Feed(buffer, count);
//   std::string body, error;
//   while (auto got = reader.Next(body, error); got != MessageReader::kNeedMore) ...
#ifndef PELU_LSP_MESSAGE_READER_H_
#define PELU_LSP_MESSAGE_READER_H_

#include <cstddef>
#include <string>

namespace pelu::lsp {

class MessageReader {
 public:
  // Large enough for a document of several megabytes with its escapes.
  static constexpr size_t kDefaultMaxBody = 64u << 20;
  static constexpr size_t kMaxHeaderBlock = 8192;

  enum Result { kMessage, kNeedMore, kError };

  explicit MessageReader(size_t maxBody = kDefaultMaxBody) : maxBody_(maxBody) {}

  void Feed(const char* data, size_t size);

  // kMessage with body set; kError with error set (the reader has already
  // moved past the bad part); kNeedMore when the bytes fed so far hold no
  // whole message.
  Result Next(std::string& body, std::string& error);

  // Bytes held, for the tests of the bound.
  size_t Buffered() const { return buffer_.size() - start_; }

 private:
  enum State { kHeader, kBody, kDiscardBody, kResync };
  Result ReadHeader(std::string& error);
  void Consume(size_t count);

  size_t maxBody_;
  std::string buffer_;
  size_t start_ = 0;  // first unread byte of buffer_
  State state_ = kHeader;
  size_t bodyLength_ = 0;  // of the body being read or discarded
};

}  // namespace pelu::lsp

#endif  // PELU_LSP_MESSAGE_READER_H_
