/*
 * Cuts a byte stream into message bodies. Feed appends to a buffer, and Next runs a state machine
 * over it: a header is read, then its body is returned or discarded, and after an unreadable
 * header the reader searches for the next length header. State is kept between calls, so a message
 * may arrive in pieces of any size. start_ marks how far the buffer is used up; Consume advances
 * it, and Feed later drops the used part.
 */
#include "lsp/message_reader.h"

#include <cstring>
#include <string_view>

namespace pelu::lsp {
namespace {

// The colon is part of the pattern, so a longer header name with the same beginning does not
// match.
constexpr std::string_view kLengthHeader = "content-length:";

// Folds the ASCII letters of a alone, so b must already be in lower case.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char c = a[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != b[i]) return false;
  }
  return true;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  // Header lines are cut at the LF, so a CRLF line still has its CR at the end of the value.
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

// A decimal number of at most max; false for anything else.
bool ParseLength(std::string_view text, size_t max, size_t& value, bool& tooLarge) {
  tooLarge = false;
  if (text.empty()) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    // Past this bound value * 10 + 9 might not fit. value then stays at the largest size_t, which
    // ReadHeader takes as "too large to count", and the loop goes on so that a later non-digit
    // still makes the number malformed.
    if (value > (static_cast<size_t>(-1) - 9) / 10) {
      tooLarge = true;
      value = static_cast<size_t>(-1);
      continue;
    }
    value = value * 10 + static_cast<size_t>(c - '0');
  }
  // A number over max is still well formed: the caller needs its value to know how many bytes to
  // skip.
  if (value > max) tooLarge = true;
  return true;
}

}  // namespace

void MessageReader::Feed(const char* data, size_t size) {
  // Space already read is given back before the buffer grows.
  if (start_ > 0 && start_ >= buffer_.size() / 2) {
    // Waiting until half the buffer is used up keeps the cost of moving the rest in proportion to
    // the bytes read.
    buffer_.erase(0, start_);
    start_ = 0;
  }
  buffer_.append(data, size);
}

void MessageReader::Consume(size_t count) {
  start_ += count;
  if (start_ == buffer_.size()) {
    buffer_.clear();
    start_ = 0;
  }
}

MessageReader::Result MessageReader::ReadHeader(std::string& error) {
  std::string_view held(buffer_.data() + start_, buffer_.size() - start_);
  // The header block ends at the first empty line, looked for no further
  // than a header block may reach.
  std::string_view scan = held.substr(0, kMaxHeaderBlock + 2);
  // end is where the empty line starts and blockLength counts through its LF: "Content-Length:
  // 2\r\n\r\n" gives 19 and 21, so consuming blockLength bytes leads to the body.
  size_t end = std::string_view::npos, blockLength = 0;
  size_t lineStart = 0;
  while (lineStart < scan.size()) {
    size_t newline = scan.find('\n', lineStart);
    if (newline == std::string_view::npos) break;
    std::string_view line = scan.substr(lineStart, newline - lineStart);
    if (line.empty() || line == "\r") {
      end = lineStart;
      blockLength = newline + 1;
      break;
    }
    lineStart = newline + 1;
  }
  if (end == std::string_view::npos) {
    // Up to kMaxHeaderBlock bytes may be an unfinished header and wait for more; beyond that the
    // scanned bytes are dropped, so a header without end cannot grow the buffer.
    if (held.size() > kMaxHeaderBlock) {
      error = "header longer than " + std::to_string(kMaxHeaderBlock) + " bytes";
      Consume(scan.size());
      state_ = kResync;
      return kError;
    }
    return kNeedMore;
  }
  std::string_view block = held.substr(0, end);
  bool haveLength = false, tooLarge = false, bad = false;
  size_t length = 0;
  while (!block.empty()) {
    size_t newline = block.find('\n');
    std::string_view line = block.substr(0, newline);
    block.remove_prefix(newline == std::string_view::npos ? block.size() : newline + 1);
    size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) {
      // The fault is only noted, as a later line may still set haveLength, which selects the error
      // text.
      bad = true;
      continue;
    }
    if (EqualsIgnoringCase(line.substr(0, colon + 1), kLengthHeader)) {
      if (haveLength || !ParseLength(Trimmed(line.substr(colon + 1)), maxBody_, length, tooLarge)) {
        bad = true;
      }
      haveLength = true;
    }
  }
  if (blockLength > kMaxHeaderBlock) bad = true;
  // This may clear the buffer, so the views into it must not be read afterwards.
  Consume(blockLength);
  if (bad || !haveLength) {
    error = haveLength ? "malformed header" : "header without Content-Length";
    state_ = kResync;
    return kError;
  }
  if (tooLarge) {
    error = "message of " + std::to_string(length) + " bytes is over the limit of " +
            std::to_string(maxBody_);
    // A length too large to count is not one to skip: look for the next
    // header instead.
    state_ = length == static_cast<size_t>(-1) ? kResync : kDiscardBody;
    bodyLength_ = length;
    return kError;
  }
  bodyLength_ = length;
  state_ = kBody;
  // The header is complete here; Next tells this from an unfinished one by state_ having left
  // kHeader.
  return kNeedMore;
}

MessageReader::Result MessageReader::Next(std::string& body, std::string& error) {
  for (;;) {
    size_t held = buffer_.size() - start_;
    switch (state_) {
      case kHeader: {
        if (held == 0) return kNeedMore;
        Result got = ReadHeader(error);
        if (got == kError) return kError;
        if (state_ == kHeader) return kNeedMore;
        break;
      }
      case kBody:
        // A length of 0 passes at once and gives an empty body as a message.
        if (held < bodyLength_) return kNeedMore;
        body.assign(buffer_, start_, bodyLength_);
        Consume(bodyLength_);
        state_ = kHeader;
        return kMessage;
      case kDiscardBody: {
        // Drops what has arrived and keeps count of the rest: with 1000 to skip and 300 held, 700
        // remain for later calls.
        size_t skip = held < bodyLength_ ? held : bodyLength_;
        Consume(skip);
        bodyLength_ -= skip;
        if (bodyLength_ > 0) return kNeedMore;
        state_ = kHeader;
        break;
      }
      case kResync: {
        // The next message begins with its Content-Length header (any case).
        std::string_view rest(buffer_.data() + start_, held);
        size_t found = std::string_view::npos;
        for (size_t i = 0; i + kLengthHeader.size() <= rest.size(); ++i) {
          if ((rest[i] == 'C' || rest[i] == 'c') &&
              EqualsIgnoringCase(rest.substr(i, kLengthHeader.size()), kLengthHeader)) {
            found = i;
            break;
          }
        }
        if (found == std::string_view::npos) {
          // Keep a tail that may be the start of the header.
          size_t keep = kLengthHeader.size() - 1;
          // The pattern has 15 bytes, so the last 14 are kept: a header name cut between two feeds
          // is still found.
          if (held > keep) Consume(held - keep);
          return kNeedMore;
        }
        // Stops in front of the header found, so that ReadHeader gets it as the first line of a
        // block.
        Consume(found);
        state_ = kHeader;
        break;
      }
    }
  }
}

}  // namespace pelu::lsp
