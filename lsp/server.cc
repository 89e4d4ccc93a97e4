/*
 * Answers the JSON-RPC messages of an editor with spelling diagnostics, hovers and quick fixes.
 * Handle parses a body, checks the server's state and calls the method's handler. A handler
 * returns a description of bad params, or an empty string; Handle turns a description into an
 * error reply for a request and a log message for a notification. documents_ holds the open texts
 * with the misspellings that Check found, which CodeAction reads later. verdicts_ caches the
 * checker's answers and must be emptied when the accepted words change.
 */
#include "lsp/server.h"

#include <algorithm>
#include <utility>

#include "dictfile/code_page.h"
#include "lsp/checked_regions.h"
#include "lsp/hover_text.h"

namespace pelu::lsp {
namespace {

using Json = nlohmann::json;

// JSON-RPC's and the protocol's error codes.
constexpr int kParseError = -32700;
constexpr int kInvalidRequest = -32600;
constexpr int kMethodNotFound = -32601;
constexpr int kInvalidParams = -32602;
constexpr int kInternalError = -32603;
constexpr int kServerNotInitialized = -32002;

constexpr int kLogError = 1;
constexpr int kLogInfo = 3;
constexpr int kSeverityInformation = 3;
constexpr int kMaxHoverSenses = 12;
// Applies to each of the two verdict tables, so up to 2 * 262144 words may be cached.
constexpr size_t kMaxVerdicts = 1 << 18;

// CodeAction puts these names into its actions, and the client sends them back to ExecuteCommand.
constexpr char kAddWordCommand[] = "pelu.addWord";
constexpr char kAcceptWordCommand[] = "pelu.acceptWord";

// The member key of value when value is an object that has it, else nullptr.
const Json* Member(const Json& value, const char* key) {
  // Giving null for a non-object lets callers look up nested members without testing the type at
  // each level. The pointer leads into value and lasts no longer than it.
  if (!value.is_object()) return nullptr;
  auto found = value.find(key);
  return found == value.end() ? nullptr : &*found;
}

// Null covers both a missing member and one that is not a string, so callers need one test. The
// string is not copied.
const std::string* StringMember(const Json& value, const char* key) {
  const Json* member = Member(value, key);
  return member && member->is_string() ? &member->get_ref<const std::string&>() : nullptr;
}

// Numbers above INT64_MAX are clamped to it, as a plain cast would make them negative. On false,
// out keeps its value.
bool IntegerMember(const Json& value, const char* key, int64_t& out) {
  const Json* member = Member(value, key);
  if (!member || !member->is_number_integer()) return false;
  out = member->is_number_unsigned()
            ? static_cast<int64_t>(std::min<uint64_t>(member->get<uint64_t>(), INT64_MAX))
            : member->get<int64_t>();
  return true;
}

// Whether the word at offset of text begins a sentence: only blanks and
// opening marks stand between it and the start of its region, a line's
// start or the end of a sentence.
bool BeginsSentence(std::string_view text, size_t regionBegin, size_t offset) {
  // Walks back from the word. In "Done. (Then" it passes the bracket and the blank and meets the
  // full stop, so Then begins a sentence; in "and then" it meets the d and the answer is false.
  while (offset > regionBegin) {
    char c = text[offset - 1];
    if (c == '\n' || c == '\r' || c == '.' || c == '!' || c == '?' || c == ':') return true;
    if (c != ' ' && c != '\t' && c != '"' && c != '\'' && c != '(' && c != '[' && c != '*' &&
        c != '_' && c != '#' && c != '>' && c != '-' && c != '`') {
      return false;
    }
    --offset;
  }
  return true;
}

// What a body that did not parse lacks: the protocol's text is UTF-8.
std::string WhyNotJson(std::string_view body) {
  // Called once parsing has failed, to tell a fault of encoding from a fault of syntax.
  size_t at = 0;
  char32_t code;
  while (at < body.size()) {
    if (!ReadUtf8(body, at, code)) return "invalid UTF-8 at byte " + std::to_string(at);
  }
  return "the message is not JSON";
}

// Bytes from 0x80 up count as word bytes, so Hover does not cut a multi-byte character. The
// apostrophe, hyphen and underscore keep "don't" and snake_case in one run, which the checker then
// splits by its own rules.
bool IsWordByte(char c) {
  unsigned char byte = static_cast<unsigned char>(c);
  return byte >= 0x80 || (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
         (byte >= '0' && byte <= '9') || c == '_' || c == '\'' || c == '-';
}

}  // namespace

// lexicon may be null: Initialize then does not offer hovers, and Hover itself falls back to
// spelling alone.
Server::Server(Checker& checker, Lexicon* lexicon, Sender send)
    : checker_(checker), lexicon_(lexicon), send_(std::move(send)) {}

void Server::Send(const Json& message) {
  // Text from the documents may hold invalid UTF-8 after an edit split a
  // character: it goes out replaced, never as an error.
  send_(message.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void Server::Reply(const Json& id, Json result) {
  Send(Json{{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}});
}

// id is null where the message's own id could not be read or used.
void Server::ReplyError(const Json& id, int code, const std::string& message) {
  Send(Json{{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}});
}

void Server::Log(int type, const std::string& message) {
  Send(Json{{"jsonrpc", "2.0"},
            {"method", "window/logMessage"},
            {"params", {{"type", type}, {"message", "pelu-lsp: " + message}}}});
}

// For a failure below the level of JSON: there is no body and so no id to answer to.
void Server::FramingError(const std::string& error) {
  ReplyError(nullptr, kParseError, "Parse error: " + error);
}

void Server::Handle(std::string_view body) {
  // The last argument turns exceptions off; a body that does not parse gives a discarded value
  // instead.
  Json message = Json::parse(body.begin(), body.end(), nullptr, false);
  if (message.is_discarded()) {
    ReplyError(nullptr, kParseError, "Parse error: " + WhyNotJson(body));
    return;
  }
  if (!message.is_object()) {
    ReplyError(nullptr, kInvalidRequest, "Invalid request: the message is not an object");
    return;
  }
  const Json* idMember = Member(message, "id");
  const std::string* method = StringMember(message, "method");
  // An explicit null is refused here too, so a missing id is the one mark of a notification below.
  if (idMember && !idMember->is_number_integer() && !idMember->is_string()) {
    ReplyError(nullptr, kInvalidRequest, "Invalid request: id is neither a number nor a string");
    return;
  }
  if (!method) {
    // A response to a request of ours (none is sent), or nothing usable.
    if (!Member(message, "result") && !Member(message, "error")) {
      ReplyError(idMember ? *idMember : Json(nullptr), kInvalidRequest,
                 "Invalid request: no method");
    }
    return;
  }
  bool request = idMember != nullptr;
  Json id = request ? *idMember : Json(nullptr);
  static const Json kNoParams;
  const Json* paramsMember = Member(message, "params");
  const Json& params = paramsMember ? *paramsMember : kNoParams;

  // Handled ahead of the state checks, as it has to work both before initialize and after
  // shutdown.
  if (*method == "exit") {
    exited_ = true;
    return;
  }
  // A notification gets no reply in JSON-RPC, so in the wrong state it is dropped in silence, here
  // and in the next check.
  if (shutdown_) {
    if (request) ReplyError(id, kInvalidRequest, "Invalid request: the server is shut down");
    return;
  }
  if (!initialized_ && *method != "initialize") {
    if (request) ReplyError(id, kServerNotInitialized, "Server not initialized");
    return;
  }
  std::string problem;
  if (request) {
    if (*method == "initialize") {
      problem = Initialize(id, params);
    } else if (*method == "shutdown") {
      shutdown_ = true;
      Reply(id, nullptr);
    } else if (*method == "textDocument/hover") {
      problem = Hover(id, params);
    } else if (*method == "textDocument/codeAction") {
      problem = CodeAction(id, params);
    } else if (*method == "workspace/executeCommand") {
      problem = ExecuteCommand(id, params);
    } else {
      ReplyError(id, kMethodNotFound, "Method not found: " + *method);
    }
    // problem is also empty when a handler has sent an error of its own, which keeps it to one
    // reply per request.
    if (!problem.empty()) ReplyError(id, kInvalidParams, "Invalid params: " + problem);
    return;
  }
  if (*method == "textDocument/didOpen") {
    problem = DidOpen(params);
  } else if (*method == "textDocument/didChange") {
    problem = DidChange(params);
  } else if (*method == "textDocument/didClose") {
    problem = DidClose(params);
  }
  // Other notifications (initialized, $/cancelRequest, didSave, ...) need
  // nothing of this server.
  if (!problem.empty()) Log(kLogError, *method + ": " + problem);
}

std::string Server::Initialize(const Json& id, const Json& params) {
  // Replies here and not through the returned text, because the fault lies in the order of calls
  // and needs another code than invalid params.
  if (initialized_) {
    ReplyError(id, kInvalidRequest, "Invalid request: initialize came twice");
    return "";
  }
  // Returns before initialized_ is set, so the client can still send a correct initialize.
  if (!params.is_object()) return "params is not an object";
  // The first encoding of the client's choice that this server speaks.
  encoding_ = PositionEncoding::kUtf16;
  const Json* general = Member(params, "capabilities");
  general = general ? Member(*general, "general") : nullptr;
  const Json* encodings = general ? Member(*general, "positionEncodings") : nullptr;
  // UTF-16 stays in force if the list is missing or names neither encoding. A list of utf-32,
  // utf-8, utf-16 gives UTF-8, the first match.
  if (encodings && encodings->is_array()) {
    for (const Json& encoding : *encodings) {
      if (encoding == "utf-16") break;
      if (encoding == "utf-8") {
        encoding_ = PositionEncoding::kUtf8;
        break;
      }
    }
  }
  // From here on a second initialize is refused, so encoding_ is settled before a document can be
  // opened, and the positions stored with misspellings keep their meaning.
  initialized_ = true;
  // The change value 2 asks the client for incremental edits, which DidChange applies range by
  // range.
  Json capabilities = {
      {"positionEncoding", encoding_ == PositionEncoding::kUtf8 ? "utf-8" : "utf-16"},
      {"textDocumentSync", {{"openClose", true}, {"change", 2}}},
      {"hoverProvider", lexicon_ != nullptr},
      {"codeActionProvider", {{"codeActionKinds", {"quickfix"}}}},
      {"executeCommandProvider", {{"commands", {kAddWordCommand, kAcceptWordCommand}}}}};
  Reply(id, {{"capabilities", capabilities},
             {"serverInfo", {{"name", "pelu-lsp"}, {"version", PELU_VERSION_TEXT}}}});
  return "";
}

bool Server::ReadPosition(const Json& value, Position& position) const {
  const Json* line = Member(value, "line");
  const Json* character = Member(value, "character");
  // Negative and fractional numbers are refused. Values beyond the text pass, as Document clamps
  // them.
  if (!line || !character || !line->is_number_unsigned() || !character->is_number_unsigned()) {
    return false;
  }
  position = Position{line->get<uint64_t>(), character->get<uint64_t>()};
  return true;
}

Json Server::RangeJson(Position start, Position end) const {
  return {{"start", {{"line", start.line}, {"character", start.character}}},
          {"end", {{"line", end.line}, {"character", end.character}}}};
}

Json Server::DiagnosticJson(const OpenDocument& open, const Misspelling& misspelling) const {
  // The word is cut from the current text, so misspelling must come from the latest Check of it;
  // after an edit its offset could point elsewhere.
  std::string word = open.document.text().substr(misspelling.offset, misspelling.length);
  return {{"range", RangeJson(misspelling.start, misspelling.end)},
          {"severity", kSeverityInformation},
          {"source", "pelu"},
          {"code", "misspelt"},
          {"message", "Unknown word \"" + word + "\""}};
}

bool Server::IsCorrect(std::string_view word, bool sentenceStart) {
  // The checker's answer may depend on sentenceStart, so each case has a table of its own and one
  // answer cannot stand in for the other.
  auto& verdicts = verdicts_[sentenceStart ? 1 : 0];
  auto found = verdicts.find(word);
  if (found != verdicts.end()) return found->second;
  // Bounded: a document of random letters makes no end of distinct words.
  if (verdicts.size() >= kMaxVerdicts) verdicts.clear();
  bool correct = checker_.IsCorrect(word, sentenceStart);
  verdicts.emplace(std::string(word), correct);
  return correct;
}

// Without this a cached rejection would go on marking a word that was just added or accepted.
void Server::ForgetVerdicts() {
  for (auto& verdicts : verdicts_) verdicts.clear();
}

// Checks the whole text again and publishes the full list, which replaces the client's earlier one
// for this uri. The list is sent even when empty, as it is for a binary file, so that old marks
// disappear.
void Server::Check(const std::string& uri, OpenDocument& open) {
  const Document& document = open.document;
  const std::string& text = document.text();
  open.misspellings.clear();
  Json diagnostics = Json::array();
  // A NUL byte is never in a text: the file is binary and not checked.
  if (text.find('\0') != std::string::npos) {
    Log(kLogInfo, uri + ": a binary file, not checked");
  } else {
    // The walker's linear time and CodeAction's binary search both rest on the words coming in
    // ascending order.
    PositionWalker walker(document, encoding_);
    size_t dropped = 0;
    for (const CheckedRegion& region : CheckedRegions(text, document.languageId())) {
      std::string_view part = std::string_view(text).substr(region.offset, region.length);
      checker_.ForEachWord(part, region.kind, [&](size_t offset, size_t length) {
        // The checker counts from the start of the part it was given: a word at 3 in a region at
        // 10 is at 13 in the text.
        size_t at = region.offset + offset;
        bool sentenceStart = BeginsSentence(text, region.offset, at);
        if (IsCorrect(std::string_view(text).substr(at, length), sentenceStart)) return;
        // Words past the limit are still checked, but just counted for the log; with no entry
        // stored they get no quick fixes either.
        if (open.misspellings.size() == kMaxDiagnostics) {
          ++dropped;
          return;
        }
        Position start = walker.At(at);
        open.misspellings.push_back(Misspelling{at, length, start, walker.At(at + length)});
      });
    }
    if (dropped > 0) {
      Log(kLogInfo, uri + ": " + std::to_string(dropped) + " more misspelt words not shown");
    }
    for (const Misspelling& misspelling : open.misspellings) {
      diagnostics.push_back(DiagnosticJson(open, misspelling));
    }
  }
  // The version tells the client which state of the text the ranges belong to.
  Send(Json{
      {"jsonrpc", "2.0"},
      {"method", "textDocument/publishDiagnostics"},
      {"params", {{"uri", uri}, {"version", document.version()}, {"diagnostics", diagnostics}}}});
}

std::string Server::DidOpen(const Json& params) {
  const Json* item = Member(params, "textDocument");
  if (!item) return "no textDocument";
  const std::string* uri = StringMember(*item, "uri");
  const std::string* text = StringMember(*item, "text");
  const std::string* languageId = StringMember(*item, "languageId");
  int64_t version = 0;
  if (!uri || !text || !languageId || !IntegerMember(*item, "version", version)) {
    return "textDocument needs uri, languageId, version and text";
  }
  // A uri that is already open gets a fresh document with no stored misspellings, instead of an
  // error.
  auto [where, added] =
      documents_.insert_or_assign(*uri, OpenDocument{Document(*text, *languageId, version), {}});
  (void)added;
  Check(*uri, where->second);
  return "";
}

std::string Server::DidChange(const Json& params) {
  const Json* item = Member(params, "textDocument");
  const std::string* uri = item ? StringMember(*item, "uri") : nullptr;
  int64_t version = 0;
  // The order of the tests matters: uri is null when item is, so *item is reached only if there is
  // one.
  if (!uri || !IntegerMember(*item, "version", version))
    return "textDocument needs uri and version";
  auto found = documents_.find(*uri);
  if (found == documents_.end()) return *uri + " is not open";
  const Json* changes = Member(params, "contentChanges");
  if (!changes || !changes->is_array()) return "contentChanges is not an array";
  Document& document = found->second.document;
  std::string problem;
  // Changes apply in sequence, the positions of each referring to the text that the ones before it
  // left.
  for (const Json& change : *changes) {
    const std::string* text = StringMember(change, "text");
    if (!text) {
      // Stops here but keeps the changes already made; later ones were computed on top of this one
      // and would hit the wrong places.
      problem = "a change without text";
      break;
    }
    const Json* range = Member(change, "range");
    // Without a range the change carries the complete new text.
    if (!range) {
      document.Replace(*text);
      continue;
    }
    Position start, end;
    const Json* startMember = Member(*range, "start");
    const Json* endMember = Member(*range, "end");
    if (!startMember || !endMember || !ReadPosition(*startMember, start) ||
        !ReadPosition(*endMember, end)) {
      problem = "a change with a bad range";
      break;
    }
    document.Edit(start, end, *text, encoding_);
  }
  document.set_version(version);
  // Runs after a bad change as well, since the edits before it have moved the text under the
  // stored offsets.
  Check(*uri, found->second);
  return problem;
}

std::string Server::DidClose(const Json& params) {
  const Json* item = Member(params, "textDocument");
  const std::string* uri = item ? StringMember(*item, "uri") : nullptr;
  if (!uri) return "textDocument needs uri";
  if (documents_.erase(*uri) == 0) return *uri + " is not open";
  // The client keeps a document's marks until it is sent a new list, so an empty one clears them.
  Send(Json{{"jsonrpc", "2.0"},
            {"method", "textDocument/publishDiagnostics"},
            {"params", {{"uri", *uri}, {"diagnostics", Json::array()}}}});
  return "";
}

std::string Server::Hover(const Json& id, const Json& params) {
  const Json* item = Member(params, "textDocument");
  const std::string* uri = item ? StringMember(*item, "uri") : nullptr;
  const Json* positionMember = Member(params, "position");
  Position position;
  if (!uri || !positionMember || !ReadPosition(*positionMember, position)) {
    return "hover needs textDocument.uri and position";
  }
  auto found = documents_.find(*uri);
  if (found == documents_.end()) return *uri + " is not open";
  const Document& document = found->second.document;
  const std::string& text = document.text();
  size_t lineBegin, lineEnd;
  document.LineRange(static_cast<size_t>(position.line), lineBegin, lineEnd);
  // LineRange and OffsetOf clamp a line past the last one alike, to the text's end, so at lies
  // between lineBegin and lineEnd and the scans below stay within the line.
  size_t at = document.OffsetOf(position, encoding_);
  // The run of word characters around the cursor, then the checker's word
  // in it (one part of an identifier in code).
  size_t begin = at, end = at;
  while (begin > lineBegin && IsWordByte(text[begin - 1])) --begin;
  while (end < lineEnd && IsWordByte(text[end])) ++end;
  std::string_view token = std::string_view(text).substr(begin, end - begin);
  CheckedKind kind =
      IsSourceLanguage(document.languageId()) ? CheckedKind::kCode : CheckedKind::kProse;
  size_t wordBegin = 0, wordLength = 0;
  checker_.ForEachWord(token, kind, [&](size_t offset, size_t length) {
    // Both edges count, so a cursor just behind the last letter still finds the word. Where two
    // parts meet the first wins: in fooBar, a cursor between o and B gives foo.
    if (wordLength == 0 && begin + offset <= at && at <= begin + offset + length) {
      wordBegin = begin + offset;
      wordLength = length;
    }
  });
  if (wordLength == 0) {
    // A null result means there is nothing to show; the request still has to be answered.
    Reply(id, nullptr);
    return "";
  }
  std::string word = text.substr(wordBegin, wordLength);
  std::vector<LexiconEntry> entries;
  std::string error;
  if (lexicon_ != nullptr) {
    // A word the lexicon lacks is no error: Define succeeds and entries stays empty. Only a failed
    // read is reported.
    if (!lexicon_->Define(word, entries, error)) {
      ReplyError(id, kInternalError, "the lexicon cannot be read: " + error);
      return "";
    }
    // "Pelu's": the possessive's word.
    if (entries.empty() && word.size() > 2 && word.compare(word.size() - 2, 2, "'s") == 0) {
      // "dog's" is looked up again as "dog". A failure of this second try is not reported; the
      // word then goes on as one without entries.
      if (!lexicon_->Define(word.substr(0, word.size() - 2), entries, error)) entries.clear();
    }
  }
  std::string markdown;
  // Lexicon entries come first, so a word that has some shows them without the checker being
  // asked.
  if (!entries.empty()) {
    markdown = HoverMarkdown(entries, word, kMaxHoverSenses);
  } else if (!checker_.IsCorrect(word, BeginsSentence(text, lineBegin, wordBegin))) {
    // A misspelt word shows what it may be meant for.
    markdown = MisspeltHoverMarkdown(word, checker_.Suggest(word, kSuggestionCount));
  } else {
    Reply(id, nullptr);
    return "";
  }
  PositionWalker walker(document, encoding_);
  Position start = walker.At(wordBegin);
  Position finish = walker.At(wordBegin + wordLength);
  // The range covers the checker's word and not the wider token, so the client highlights the part
  // that was looked up.
  Reply(id, {{"contents", {{"kind", "markdown"}, {"value", markdown}}},
             {"range", RangeJson(start, finish)}});
  return "";
}

// Builds its actions from the misspellings stored by the last Check instead of checking again, so
// they agree with the marks the client was sent.
std::string Server::CodeAction(const Json& id, const Json& params) {
  const Json* item = Member(params, "textDocument");
  const std::string* uri = item ? StringMember(*item, "uri") : nullptr;
  const Json* range = Member(params, "range");
  Position start, end;
  if (!uri || !range || !Member(*range, "start") || !Member(*range, "end") ||
      !ReadPosition(*Member(*range, "start"), start) ||
      !ReadPosition(*Member(*range, "end"), end)) {
    return "codeAction needs textDocument.uri and range";
  }
  auto found = documents_.find(*uri);
  if (found == documents_.end()) return *uri + " is not open";
  const OpenDocument& open = found->second;
  Json actions = Json::array();
  const Json* context = Member(params, "context");
  const Json* only = context ? Member(*context, "only") : nullptr;
  // The client may ask for certain kinds of action; an empty kind stands for all kinds. An empty
  // array also ends here, as none_of is true for no elements.
  if (only && only->is_array() && std::none_of(only->begin(), only->end(), [](const Json& kind) {
        return kind == "quickfix" || kind == "";
      })) {
    Reply(id, actions);
    return "";
  }
  size_t from = open.document.OffsetOf(start, encoding_);
  size_t to = open.document.OffsetOf(end, encoding_);
  // A reversed range means the same stretch of text, as in Document::Edit.
  if (from > to) std::swap(from, to);
  // The misspellings are sorted by offset; the ones the range touches.
  auto first = std::lower_bound(
      open.misspellings.begin(), open.misspellings.end(), from,
      [](const Misspelling& m, size_t offset) { return m.offset + m.length < offset; });
  // Limits the work when a large selection is sent, since suggestions are computed for each word.
  constexpr int kMaxWords = 20;
  int words = 0;
  // Both edges count here too: a word at offset 4 of length 4 is found with the cursor at 4 or at
  // 8, but not at 9.
  for (auto m = first; m != open.misspellings.end() && m->offset <= to && words < kMaxWords;
       ++m, ++words) {
    std::string word = open.document.text().substr(m->offset, m->length);
    Json diagnostic = DiagnosticJson(open, *m);
    // Holds for the checker's first suggestion alone, so at most one action per word is marked as
    // preferred.
    bool preferred = true;
    for (const std::string& suggestion : checker_.Suggest(word, kSuggestionCount)) {
      Json edit = {{"range", RangeJson(m->start, m->end)}, {"newText", suggestion}};
      actions.push_back({{"title", "Change to \"" + suggestion + "\""},
                         {"kind", "quickfix"},
                         {"diagnostics", {diagnostic}},
                         {"isPreferred", preferred},
                         {"edit", {{"changes", {{*uri, {edit}}}}}}});
      preferred = false;
    }
    // This action and the next carry a command in place of an edit. The client sends it back as
    // workspace/executeCommand with the word as its single argument, the form ExecuteCommand
    // requires.
    actions.push_back({{"title", "Add \"" + word + "\" to the word list"},
                       {"kind", "quickfix"},
                       {"diagnostics", {diagnostic}},
                       {"command",
                        {{"title", "Add to the word list"},
                         {"command", kAddWordCommand},
                         {"arguments", {word}}}}});
    actions.push_back({{"title", "Accept \"" + word + "\" for this session"},
                       {"kind", "quickfix"},
                       {"diagnostics", {diagnostic}},
                       {"command",
                        {{"title", "Accept for this session"},
                         {"command", kAcceptWordCommand},
                         {"arguments", {word}}}}});
  }
  Reply(id, actions);
  return "";
}

std::string Server::ExecuteCommand(const Json& id, const Json& params) {
  const std::string* command = StringMember(params, "command");
  const Json* arguments = Member(params, "arguments");
  // The size is tested before element 0 is read, so an empty array is reported as bad params.
  if (!command || !arguments || !arguments->is_array() || arguments->size() != 1 ||
      !(*arguments)[0].is_string()) {
    return "executeCommand needs a command and one word as its argument";
  }
  const std::string& word = (*arguments)[0].get_ref<const std::string&>();
  // Has to come before the documents are checked again, or the old verdict on word would be used.
  // For an unknown command it merely costs the cache.
  ForgetVerdicts();
  if (*command == kAddWordCommand) {
    // A list that cannot be written still leaves the word accepted for the
    // session: the documents are checked again either way.
    std::string error;
    if (!checker_.AddToPersonal(word, error)) {
      ReplyError(id, kInternalError, "the word list cannot be written: " + error);
      for (auto& [uri, open] : documents_) Check(uri, open);
      return "";
    }
  } else if (*command == kAcceptWordCommand) {
    checker_.AcceptForSession(word);
  } else {
    return "no command " + *command;
  }
  Reply(id, nullptr);
  // The word may occur in any open document, so all of them are checked and published again, after
  // the reply has gone out.
  for (auto& [uri, open] : documents_) Check(uri, open);
  return "";
}

}  // namespace pelu::lsp
