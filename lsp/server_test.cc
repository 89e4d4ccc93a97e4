/*
 * Feeds the server one JSON message at a time and examines what it sends back. A checker with a
 * small fixed word list stands in for the speller, and the lexicon is null, so the results depend
 * on no dictionary file. The send callback parses each outgoing text into a list that is emptied
 * before the next message, so a test sees just the answers to its latest message. Documents are
 * opened after the initialize handshake, and edits, quick fixes and hovers act on the one opened
 * last. The final test calls the hover formatter directly.
 */
#include "lsp/server.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "lsp/hover_text.h"

namespace pelu::lsp {
namespace {

using Json = nlohmann::json;

// A fixed vocabulary; words are runs of letters, split in code at a capital
// after a small letter and at "_".
class FakeChecker : public Checker {
 public:
  // Offsets and lengths are in bytes. For "getValue", code gives (0,3) and (3,5), while prose
  // gives the single run (0,8).
  void ForEachWord(std::string_view text, CheckedKind kind,
                   const std::function<void(size_t, size_t)>& take) const override {
    size_t at = 0;
    while (at < text.size()) {
      if (!std::isalpha(static_cast<unsigned char>(text[at]))) {
        ++at;
        continue;
      }
      size_t end = at + 1;
      while (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end])) &&
             !(kind == CheckedKind::kCode && std::isupper(static_cast<unsigned char>(text[end])) &&
               std::islower(static_cast<unsigned char>(text[end - 1])))) {
        ++end;
      }
      take(at, end - at);
      at = end;
    }
  }
  // Only the queried word is folded to lower case, so entries in known must be lower case to
  // match.
  bool IsCorrect(std::string_view word, bool) const override {
    std::string lower(word);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return known.count(lower) > 0;
  }
  // The count is ignored. The two suggestions for "teh" fix the number and order of the quick
  // fixes and the hover text expected below.
  std::vector<std::string> Suggest(std::string_view word, int) const override {
    if (word == "teh") return {"the", "tea"};
    return {};
  }
  // Inserting into known makes the next check accept the word; added records the call itself so
  // that a test can examine it.
  bool AddToPersonal(std::string_view word, std::string&) override {
    known.insert(std::string(word));
    added.push_back(std::string(word));
    return true;
  }
  void AcceptForSession(std::string_view word) override { known.insert(std::string(word)); }

  std::set<std::string> known = {"the", "cat", "sat", "on", "mat", "get", "value", "a", "note"};
  std::vector<std::string> added;
};

class LspServerTest : public ::testing::Test {
 protected:
  LspServerTest() : server_(checker_, nullptr, [this](const std::string& m) { Sent(m); }) {}

  // Parsing without exceptions turns bad JSON into a discarded value. The ASSERT leaves only this
  // function, so the text is not recorded but the test goes on.
  void Sent(const std::string& message) {
    Json parsed = Json::parse(message, nullptr, false);
    ASSERT_FALSE(parsed.is_discarded()) << message;
    sent_.push_back(parsed);
  }
  // Handles message; returns what the server sent for it.
  std::vector<Json> Send(const Json& message) { return SendText(message.dump()); }
  // Returns a copy, so results a test has kept stay valid when a later message clears sent_.
  std::vector<Json> SendText(const std::string& text) {
    sent_.clear();
    server_.Handle(text);
    return sent_;
  }
  Json Request(int id, const char* method, Json params) {
    return {{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", params}};
  }
  Json Notification(const char* method, Json params) {
    return {{"jsonrpc", "2.0"}, {"method", method}, {"params", params}};
  }
  void Initialize(Json capabilities = Json::object()) {
    Send(Request(1, "initialize", {{"capabilities", capabilities}}));
  }
  std::vector<Json> Open(const std::string& text, const char* language = "plaintext") {
    return Send(Notification(
        "textDocument/didOpen",
        {{"textDocument",
          {{"uri", "file:///t"}, {"languageId", language}, {"version", 1}, {"text", text}}}}));
  }
  // The ranges of the diagnostics in a publishDiagnostics, "line:from-to".
  static std::vector<std::string> Ranges(const Json& publish) {
    // The end line is left out, which suits words because they lie on one line. Characters are in
    // the encoding agreed at initialize.
    std::vector<std::string> out;
    for (const Json& d : publish["params"]["diagnostics"]) {
      out.push_back(std::to_string(d["range"]["start"]["line"].get<int>()) + ":" +
                    std::to_string(d["range"]["start"]["character"].get<int>()) + "-" +
                    std::to_string(d["range"]["end"]["character"].get<int>()));
    }
    return out;
  }

  // The order of these members matters: server_ is given a reference to checker_, so it must be
  // built after it and destroyed before it. The callback fills sent_, which is built last.
  FakeChecker checker_;
  Server server_;
  std::vector<Json> sent_;
};

TEST_F(LspServerTest, LifeCycle) {
  // A request before initialize is refused with its own code, different from the one expected
  // after shutdown.
  auto early = Send(Request(7, "textDocument/hover", Json::object()));
  ASSERT_EQ(early.size(), 1u);
  EXPECT_EQ(early[0]["error"]["code"], -32002);

  auto reply = Send(Request(1, "initialize", {{"capabilities", Json::object()}}));
  ASSERT_EQ(reply.size(), 1u);
  const Json& capabilities = reply[0]["result"]["capabilities"];
  // With no encodings offered by the client, positions are counted in UTF-16 units.
  EXPECT_EQ(capabilities["positionEncoding"], "utf-16");
  EXPECT_EQ(capabilities["textDocumentSync"]["change"], 2);
  EXPECT_EQ(Send(Request(2, "initialize", Json::object()))[0]["error"]["code"], -32600);

  EXPECT_EQ(Send(Request(3, "shutdown", nullptr))[0]["result"], nullptr);
  EXPECT_EQ(Send(Request(4, "textDocument/hover", Json::object()))[0]["error"]["code"], -32600);
  // Shutdown alone must not end the server; it only makes the status 0 once exit arrives.
  EXPECT_FALSE(server_.exited());
  Send(Notification("exit", nullptr));
  EXPECT_TRUE(server_.exited());
  EXPECT_EQ(server_.exitStatus(), 0);
}

TEST_F(LspServerTest, ExitWithoutShutdownFails) {
  Initialize();
  Send(Notification("exit", nullptr));
  EXPECT_TRUE(server_.exited());
  EXPECT_EQ(server_.exitStatus(), 1);
}

TEST_F(LspServerTest, Utf8PositionsWhenTheClientOffersThem) {
  Initialize({{"general", {{"positionEncodings", {"utf-8", "utf-16"}}}}});
  auto published = Open("é teh");
  ASSERT_EQ(published.size(), 1u);
  // "é" takes two bytes and the space one, so "teh" starts at 3; in UTF-16 units it would start at
  // 2.
  EXPECT_EQ(Ranges(published[0]), (std::vector<std::string>{"0:3-6"}));
}

TEST_F(LspServerTest, BadMessagesGetErrorsNeverAStop) {
  Initialize();
  struct Case {
    const char* name;
    std::string text;
    int code;  // of the error response; 0: no response
  };
  // The cases share one server, so each must leave it usable for the next. The "shutdown" with an
  // object as id must not take effect, or the hover cases after it would get -32600 instead of
  // -32602.
  const Case cases[] = {
      {"not JSON", "{\"jsonrpc\": ", -32700},
      {"invalid UTF-8", "{\"jsonrpc\":\"2.0\",\"method\":\"\xff\"}", -32700},
      {"an array", "[1, 2]", -32600},
      {"id an object", R"({"jsonrpc":"2.0","id":{},"method":"shutdown"})", -32600},
      {"no method", R"({"jsonrpc":"2.0","id":5})", -32600},
      {"unknown request", R"({"jsonrpc":"2.0","id":5,"method":"foo/bar"})", -32601},
      {"unknown notification", R"({"jsonrpc":"2.0","method":"foo/bar"})", 0},
      {"hover, params a string",
       R"({"jsonrpc":"2.0","id":5,"method":"textDocument/hover","params":"x"})", -32602},
      {"hover, negative line",
       R"({"jsonrpc":"2.0","id":5,"method":"textDocument/hover","params":{"textDocument":{"uri":"u"},"position":{"line":-1,"character":0}}})",
       -32602},
      {"codeAction, unopened",
       R"({"jsonrpc":"2.0","id":5,"method":"textDocument/codeAction","params":{"textDocument":{"uri":"u"},"range":{"start":{"line":0,"character":0},"end":{"line":0,"character":0}}}})",
       -32602},
      {"executeCommand, no word",
       R"({"jsonrpc":"2.0","id":5,"method":"workspace/executeCommand","params":{"command":"pelu.addWord"}})",
       -32602},
  };
  for (const Case& c : cases) {
    auto got = SendText(c.text);
    if (c.code == 0) {
      EXPECT_TRUE(got.empty()) << c.name;
      continue;
    }
    ASSERT_EQ(got.size(), 1u) << c.name;
    EXPECT_EQ(got[0]["error"]["code"], c.code) << c.name;
  }
  // The byte index counts from 0: six ASCII bytes precede the 0xC3, which starts a two-byte
  // sequence that the following quote cannot complete.
  EXPECT_EQ(SendText("{\"a\":\"\xc3\"}")[0]["error"]["message"],
            "Parse error: invalid UTF-8 at byte 6");
  // A notification with the wrong types is logged.
  auto logged = Send(Notification("textDocument/didOpen", {{"textDocument", {{"uri", 3}}}}));
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0]["method"], "window/logMessage");
  EXPECT_FALSE(server_.exited());
}

TEST_F(LspServerTest, DiagnosticsInUtf16AndFollowingIncrementalEdits) {
  Initialize();
  // "𝄞" is two UTF-16 units.
  auto published = Open("𝄞 teh cat\nsat on teh mat");
  ASSERT_EQ(published.size(), 1u);
  EXPECT_EQ(published[0]["method"], "textDocument/publishDiagnostics");
  // On the first line the clef fills units 0 and 1 and the space unit 2, so "teh" starts at 3. The
  // second line counts from 0 again.
  EXPECT_EQ(Ranges(published[0]), (std::vector<std::string>{"0:3-6", "1:7-10"}));

  // Replaces only units 7 to 10 of the second line. The server publishes the whole list again, so
  // the untouched mistake on the first line must still be in it.
  auto edited = Send(Notification(
      "textDocument/didChange",
      {{"textDocument", {{"uri", "file:///t"}, {"version", 2}}},
       {"contentChanges",
        {{{"range",
           {{"start", {{"line", 1}, {"character", 7}}}, {"end", {{"line", 1}, {"character", 10}}}}},
          {"text", "the"}}}}}));
  ASSERT_EQ(edited.size(), 1u);
  EXPECT_EQ(edited[0]["params"]["version"], 2);
  EXPECT_EQ(Ranges(edited[0]), (std::vector<std::string>{"0:3-6"}));

  // A change without a range replaces the whole text. An empty list must still be published, since
  // that is what clears the old marks in the client.
  auto whole = Send(Notification("textDocument/didChange",
                                 {{"textDocument", {{"uri", "file:///t"}, {"version", 3}}},
                                  {"contentChanges", {{{"text", "a cat"}}}}}));
  EXPECT_TRUE(Ranges(whole[0]).empty());
}

TEST_F(LspServerTest, SourceCodeIsCheckedInCommentsAndStringsOnly) {
  Initialize();
  auto published = Open("int tehValue = 1; // a teh note\nf(\"getValue cta\");", "cpp");
  // The "teh" inside tehValue is not reported, as identifiers are skipped. In the string, getValue
  // passes only when split into "get" and "Value"; as one word it would be unknown.
  EXPECT_EQ(Ranges(published[0]), (std::vector<std::string>{"0:23-26", "1:12-15"}));
}

TEST_F(LspServerTest, BinaryFileIsNotChecked) {
  Initialize();
  // The explicit length keeps the zero byte and what follows it; a plain literal would end at
  // "teh".
  auto sent = Open(std::string("teh\0teh", 7));
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0]["method"], "window/logMessage");
  EXPECT_TRUE(Ranges(sent[1]).empty());
}

TEST_F(LspServerTest, QuickFixesReplaceOrAddTheWord) {
  Initialize();
  Open("the teh cat");
  // An empty range, as a bare cursor sends, inside "teh" (4 to 7). It must still find the word,
  // and the edit must cover all of it.
  Json range = {{"start", {{"line", 0}, {"character", 5}}},
                {"end", {{"line", 0}, {"character", 5}}}};
  auto reply = Send(Request(9, "textDocument/codeAction",
                            {{"textDocument", {{"uri", "file:///t"}}},
                             {"range", range},
                             {"context", {{"diagnostics", Json::array()}}}}));
  ASSERT_EQ(reply.size(), 1u);
  const Json& actions = reply[0]["result"];
  // Two suggestions, then adding to the user's list, then accepting the word.
  ASSERT_EQ(actions.size(), 4u);
  EXPECT_EQ(actions[0]["title"], "Change to \"the\"");
  EXPECT_EQ(actions[0]["isPreferred"], true);
  const Json& edit = actions[0]["edit"]["changes"]["file:///t"][0];
  EXPECT_EQ(edit["newText"], "the");
  EXPECT_EQ(edit["range"]["start"]["character"], 4);
  EXPECT_EQ(edit["range"]["end"]["character"], 7);
  EXPECT_EQ(actions[1]["title"], "Change to \"tea\"");
  EXPECT_EQ(actions[2]["command"]["command"], "pelu.addWord");
  EXPECT_EQ(actions[3]["command"]["command"], "pelu.acceptWord");

  // Away from the word: nothing.
  Json elsewhere = {{"start", {{"line", 0}, {"character", 9}}},
                    {"end", {{"line", 0}, {"character", 10}}}};
  // Characters 9 to 10 fall within "cat", which is spelt right. The context is left out too, so
  // the request must work without it.
  EXPECT_TRUE(
      Send(Request(10, "textDocument/codeAction",
                   {{"textDocument", {{"uri", "file:///t"}}}, {"range", elsewhere}}))[0]["result"]
          .empty());

  auto after = Send(Request(11, "workspace/executeCommand",
                            {{"command", "pelu.addWord"}, {"arguments", {"teh"}}}));
  EXPECT_EQ(checker_.added, (std::vector<std::string>{"teh"}));
  // The reply comes first, then fresh diagnostics. They are empty only if the remembered verdict
  // on "teh" was dropped once the word was added.
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after[0]["result"], nullptr);
  EXPECT_TRUE(Ranges(after[1]).empty());
}

TEST_F(LspServerTest, HoverWithoutALexiconShowsOnlyAMisspellingsSuggestions) {
  Initialize();
  Open("the cat teh");
  // Uses EXPECT because ASSERT needs a function returning void; the empty check keeps a missing
  // reply from being indexed.
  auto hover = [&](int character) {
    auto reply = Send(Request(3, "textDocument/hover",
                              {{"textDocument", {{"uri", "file:///t"}}},
                               {"position", {{"line", 0}, {"character", character}}}}));
    EXPECT_EQ(reply.size(), 1u);
    return reply.empty() ? Json() : reply[0]["result"];
  };
  EXPECT_EQ(hover(5), nullptr);  // "cat": spelt right, no lexicon to define it
  // "teh" covers 8 to 11, so a cursor just after its last letter still counts as on the word.
  Json misspelt = hover(11);     // the end of "teh"
  EXPECT_EQ(misspelt["contents"]["value"],
            "*teh*: not in the dictionary; perhaps **the**, **tea**");
  EXPECT_EQ(misspelt["range"]["start"]["character"], 8);
}

TEST(HoverMarkdownTest, HeadwordFormAndNumberedSenses) {
  LexiconEntry entry;
  entry.headword = "go";
  entry.formOf = "go";
  LexiconSenseText sense;
  sense.pos = 2;
  sense.gloss = "move *fast*";
  sense.examples = {"go home"};
  sense.synonyms = {"travel", "move"};
  entry.senses = {sense, sense, sense};
  // The limit of 2 with three equal senses shows two numbered entries and counts the remaining one
  // in the closing note.
  std::string text = HoverMarkdown({entry}, "went", 2);
  EXPECT_EQ(text.find("**go** (*went* is a form of go)\n"), 0u) << text;
  // Asterisks in the gloss are escaped so that Markdown shows them instead of reading them as
  // emphasis.
  EXPECT_NE(text.find("1. move \\*fast\\*; *\"go home\"*\n   synonyms: travel, move\n2. "),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("3. "), std::string::npos) << text;
  EXPECT_NE(text.find("(1 more senses)"), std::string::npos) << text;
}

}  // namespace
}  // namespace pelu::lsp
