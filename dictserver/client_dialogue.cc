/*
 * Answers the command lines of a dictionary client. Respond splits a line into words, chooses the
 * command by the first and appends the answer to out: a lone status line, or text blocks followed
 * by a closing 250. The methods make their own Answer on the same out; as Answer appends at once,
 * their writes land in call order. Define and Match resolve the database name through Searched and
 * gather their results before writing, because the first status line carries the total. Catalog,
 * with its look-up state and counters, is shared between dialogues, while the MIME setting and
 * message id belong to one.
 */
#include "dictserver/client_dialogue.h"

#include <string>

#include "dictfile/source_name.h"
#include "dictserver/answer.h"
#include "dictserver/command_words.h"
#include "dictserver/lexicon_database.h"
#include "dictserver/search.h"
#include "dictserver/strategies.h"

namespace pelu {
namespace {

constexpr char kServerName[] = "pelu-dictd";
constexpr char kVersion[] = "V. A1.1";
// Appended as it stands, not through Answer, so it brings its own CR LFs. The blank line at its
// end separates the headers from the text.
constexpr char kMimeHeader[] =
    "Content-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: 8bit\r\n\r\n";

// Sent by a single call of Line, which starts a new line at each line break. The last line has no
// break, as that would add a blank line before the closing dot.
constexpr char kHelpText[] =
    "DEFINE database word         -- look up word in database\n"
    "MATCH database strategy word -- match word in database using strategy\n"
    "SHOW DB                      -- list all accessible databases\n"
    "SHOW DATABASES               -- list all accessible databases\n"
    "SHOW STRAT                   -- list available matching strategies\n"
    "SHOW STRATEGIES              -- list available matching strategies\n"
    "SHOW INFO database           -- provide information about the database\n"
    "SHOW SERVER                  -- provide site-specific information\n"
    "OPTION MIME                  -- use MIME headers\n"
    "CLIENT info                  -- identify client to server\n"
    "STATUS                       -- display timing information\n"
    "HELP                         -- display this help information\n"
    "QUIT                         -- terminate connection\n"
    "\n"
    "Database \"*\" searches every database, \"!\" the databases in turn until one\n"
    "has a result.  Strategy \".\" is soundalike, the dictionary window's look-up.\n"
    "Words with spaces go in double or single quotes.";

constexpr char kInvalidDatabase[] = "Invalid database, use \"SHOW DB\" for list of databases";

bool Is(std::string_view word, const char* name) { return EqualsIgnoringCase(word, name); }

// Gives "1 match" but "2 matches"; zero takes the plural as well.
std::string Count(size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

const Database* Catalog::Find(std::string_view name) const {
  for (const auto& db : databases) {
    // The first hit wins: if two names differed only in case, the later database could not be
    // reached by name.
    if (EqualsIgnoringCase(db->name, name)) return db.get();
  }
  return nullptr;
}

std::vector<const Database*> ClientDialogue::Searched(std::string_view database,
                                                      bool& firstOnly) const {
  // Assigned on every call, so whatever the caller's variable held before does not matter.
  firstOnly = database == "!";
  std::vector<const Database*> searched;
  // With an empty catalog "*" and "!" also give an empty list, which Define and Match answer with
  // 550 just like an unknown name. The pointers are borrowed from the catalog, which keeps
  // ownership.
  if (firstOnly || database == "*") {
    for (const auto& db : catalog_.databases) searched.push_back(db.get());
  } else if (const Database* db = catalog_.Find(database)) {
    searched.push_back(db);
  }
  return searched;
}

ClientDialogue::ClientDialogue(Catalog& catalog, std::string messageId)
    : catalog_(catalog), messageId_(std::move(messageId)) {}

void ClientDialogue::Greet(std::string& out) const {
  Answer(out).Status(220, std::string(kServerName) + " " + kVersion + " " + kDictionaryTitle +
                              " <mime> " + messageId_);
}

void ClientDialogue::RespondLineTooLong(std::string& out) {
  // Needs nothing of a dialogue, hence static; Respond uses it too when SplitCommand reports
  // kTooLong.
  Answer(out).Status(500, "Syntax error, line too long (at most 1024 bytes with CR LF)");
}

void ClientDialogue::BeginText(int code, std::string_view status, std::string& out) const {
  // The order matters: the status line first, then the headers as the head of the text block. The
  // caller still has to write the lines, EndText and the final status.
  Answer(out).Status(code, status);
  if (mime_) out += kMimeHeader;
}

AfterAnswer ClientDialogue::Respond(std::string_view line, std::string& out) {
  Answer answer(out);
  CommandWords command;
  switch (SplitCommand(line, command)) {
    case SplitResult::kWords:
      break;
    case SplitResult::kEmpty:
      return AfterAnswer::kGoOn;
    case SplitResult::kNotText:
      answer.Status(500, "Syntax error, the line is not text (UTF-8 without control characters)");
      return AfterAnswer::kGoOn;
    case SplitResult::kUnclosedQuote:
      answer.Status(501, "Syntax error, illegal parameters (a quote is not closed)");
      return AfterAnswer::kGoOn;
    case SplitResult::kTooManyWords:
      answer.Status(501, "Syntax error, illegal parameters (too many)");
      return AfterAnswer::kGoOn;
    case SplitResult::kTooLong:
      RespondLineTooLong(out);
      return AfterAnswer::kGoOn;
  }
  // Blank and malformed lines have returned by now and are not counted. The count rises before the
  // command is carried out, so STATUS and SHOW SERVER include themselves.
  ++catalog_.commands;
  const std::string_view name = command.words[0];
  const std::string_view* args = command.words + 1;
  // The parameters without the command name: "DEFINE pelu cat" is three words and gives 2. An args
  // element may be read only after count has shown that it is there.
  const int count = command.count - 1;
  constexpr char kIllegal[] = "Syntax error, illegal parameters";

  if (Is(name, "DEFINE")) {
    if (count != 2) {
      answer.Status(501, kIllegal);
    } else {
      Define(args[0], args[1], out);
    }
  } else if (Is(name, "MATCH")) {
    if (count != 3) {
      answer.Status(501, kIllegal);
    } else {
      Match(args[0], args[1], args[2], out);
    }
  } else if (Is(name, "SHOW")) {
    Show(args, count, out);
  } else if (Is(name, "CLIENT")) {
    // One parameter is enough and further ones are accepted, so "CLIENT dict 1.13" needs no
    // quotes. The text itself is not kept.
    answer.Status(count >= 1 ? 250 : 501, count >= 1 ? "ok" : kIllegal);
  } else if (Is(name, "STATUS")) {
    answer.Status(210, "status: up " + std::to_string(std::time(nullptr) - catalog_.started) +
                           " s, " + std::to_string(catalog_.clients) + " connected, " +
                           std::to_string(catalog_.commands) + " commands answered");
  } else if (Is(name, "HELP")) {
    Help(out);
  } else if (Is(name, "OPTION")) {
    if (count != 1) {
      answer.Status(501, kIllegal);
    } else if (Is(args[0], "MIME")) {
      // Holds for the rest of this dialogue, as no command clears it. The 250 that follows is a
      // plain status line and gets no headers.
      mime_ = true;
      answer.Status(250, "ok - using MIME headers");
    } else {
      answer.Status(503, "Command parameter not implemented");
    }
  } else if (Is(name, "AUTH") || Is(name, "SASLAUTH") || Is(name, "SASLRESP")) {
    // Known names that are refused with 502 whatever their parameters; an unknown name gets 500
    // below.
    answer.Status(502, "Command not implemented");
  } else if (Is(name, "QUIT")) {
    // The farewell is only appended to out here. The caller has to send it before acting on
    // kClose.
    answer.Status(221, "Closing Connection");
    return AfterAnswer::kClose;
  } else {
    answer.Status(500, "Syntax error, command not recognized");
  }
  return AfterAnswer::kGoOn;
}

void ClientDialogue::Define(std::string_view database, std::string_view word, std::string& out) {
  Answer answer(out);
  bool first = false;
  const std::vector<const Database*> searched = Searched(database, first);
  if (searched.empty()) {
    answer.Status(550, kInvalidDatabase);
    return;
  }
  // Keeps the definitions with their database, whose name and description go into the 151 lines.
  struct Found {
    const Database* db;
    std::vector<Definition> definitions;
  };
  std::vector<Found> found;
  for (const Database* db : searched) {
    std::vector<Definition> definitions = FindDefinitions(*db, *catalog_.state, word);
    if (definitions.empty()) continue;
    // Read before the next line moves the vector away. The first definition speaks for the whole
    // result of this database.
    const bool exact = !definitions.front().soundAlike;
    found.push_back({db, std::move(definitions)});
    // A sound-alike find does not end the search under "!", since a later database may have the
    // word as spelt.
    if (first && exact) break;
  }
  // "!": the first database that has the word as spelt (or one of its forms);
  // only when none has, the first with a sound-alike find.
  // The loop stopped at the first such database, or went through without one.
  if (first && found.size() > 1) {
    if (found.back().definitions.front().soundAlike) {
      found.erase(found.begin() + 1, found.end());
    } else {
      found.erase(found.begin(), found.end() - 1);
    }
  }
  size_t total = 0;
  // Summed after the choice above, so that the 150 line counts just the definitions that are sent.
  for (const Found& f : found) total += f.definitions.size();
  if (total == 0) {
    answer.Status(552, "No match");
    return;
  }
  answer.Status(150, Count(total, "definition", "definitions") + " retrieved");
  for (const Found& f : found) {
    for (const Definition& d : f.definitions) {
      // BeginText runs once per definition, so with MIME on the headers come after each 151 line,
      // not after the 150.
      BeginText(151,
                Answer::Quoted(d.word) + " " + f.db->name + " " + Answer::Quoted(f.db->description),
                out);
      // Line would turn a final line break into an extra blank line, so one is taken off. An empty
      // text stays empty.
      answer.Line(d.text.substr(0, d.text.size() - (d.text.ends_with('\n') ? 1 : 0)));
      answer.EndText();
    }
  }
  answer.Status(250, "ok");
}

void ClientDialogue::Match(std::string_view database, std::string_view strategy,
                           std::string_view word, std::string& out) {
  Answer answer(out);
  bool first = false;
  const std::vector<const Database*> searched = Searched(database, first);
  if (searched.empty()) {
    answer.Status(550, kInvalidDatabase);
    return;
  }
  // Looked up after the database, so a command with both names wrong gets 550, not 551.
  const StrategyRow* row = FindStrategy(strategy);
  if (row == nullptr) {
    answer.Status(551, "Invalid strategy, use \"SHOW STRAT\" for a list of strategies");
    return;
  }
  // The matches are written here first, because the 152 line ahead of them needs the total and a
  // refusal must leave nothing but its 501 in out.
  std::string lines;
  size_t total = 0;
  Answer text(lines);
  for (const Database* db : searched) {
    std::vector<std::string> matches;
    if (FindMatches(*db, *catalog_.state, row->strategy, word, matches) == MatchResult::kRefused) {
      // The scan's own rule for a search text, the same in every database.
      answer.Status(501,
                    "Syntax error, illegal parameters (Not Valid for SCAN: too short or a "
                    "stop word)");
      return;
    }
    for (const std::string& m : matches) text.Line(db->name + " " + Answer::Quoted(m));
    total += matches.size();
    // Under "!" any match ends the search. Unlike Define, a later database is not tried for a
    // better one.
    if (first && !matches.empty()) break;
  }
  if (total == 0) {
    answer.Status(552, "No match");
    return;
  }
  BeginText(152, Count(total, "match", "matches") + " found", out);
  // These lines already have their CR LF and stuffed dots, so they are appended raw; another pass
  // through Line would double a leading dot again.
  out += lines;
  answer.EndText();
  answer.Status(250, "ok");
}

void ClientDialogue::Show(const std::string_view* args, int count, std::string& out) {
  Answer answer(out);
  // count is tested before args[0] is read, so a bare SHOW, with count 0, falls through to the
  // 501.
  if (count == 1 && (Is(args[0], "DB") || Is(args[0], "DATABASES"))) {
    ShowDatabases(out);
  } else if (count == 1 && (Is(args[0], "STRAT") || Is(args[0], "STRATEGIES"))) {
    ShowStrategies(out);
  } else if (count == 2 && Is(args[0], "INFO")) {
    ShowInfo(args[1], out);
  } else if (count == 1 && Is(args[0], "SERVER")) {
    ShowServer(out);
  } else {
    answer.Status(501, "Syntax error, illegal parameters");
  }
}

void ClientDialogue::ShowDatabases(std::string& out) {
  Answer answer(out);
  // An empty catalog has a status of its own, with no text block and no closing 250.
  if (catalog_.databases.empty()) {
    answer.Status(554, "No databases present");
    return;
  }
  BeginText(110, Count(catalog_.databases.size(), "database", "databases") + " present", out);
  for (const auto& db : catalog_.databases) {
    answer.Line(db->name + " " + Answer::Quoted(db->description));
  }
  answer.EndText();
  answer.Status(250, "ok");
}

void ClientDialogue::ShowStrategies(std::string& out) {
  Answer answer(out);
  BeginText(111, Count(kStrategyCount, "strategy", "strategies") + " available", out);
  for (const StrategyRow& row : kStrategies) {
    answer.Line(std::string(row.name) + " " + Answer::Quoted(row.description));
  }
  answer.EndText();
  answer.Status(250, "ok");
}

void ClientDialogue::ShowInfo(std::string_view database, std::string& out) {
  Answer answer(out);
  const Database* db = catalog_.Find(database);
  if (db == nullptr) {
    answer.Status(550, kInvalidDatabase);
    return;
  }
  BeginText(112, "database information follows", out);
  answer.Line(db->name + ": " + db->description);
  answer.Line("");
  answer.Line("Data file: " + db->fileName);
  const std::string source = db->dict.sourceName;
  // A dictionary without a source name gets no source line, rather than a lead with nothing after
  // it.
  if (!source.empty()) answer.Line(kSourceLead + source);
  answer.Line("Entries: " + std::to_string(EntryCount(*db)));
  answer.Line("Look-up: by sound-alike key, also for misspelt and inflected words;");
  if (db->lexicon) {
    answer.Line("  DEFINE gives every sense of a word, with its examples and synonyms.");
  } else {
    answer.Line("  DEFINE gives the entry that the dictionary window shows for a word.");
  }
  // WordNet's licence asks for its notice on whatever is made from it.
  if (db->ownDictionary || source.starts_with("WordNet")) {
    answer.Line("");
    answer.Line("The dictionary data is built from WordNet 3.0, Copyright 2006 by");
    answer.Line("Princeton University.  Its licence is installed beside the data file");
    answer.Line("(WORDNET-LICENSE).");
  }
  answer.EndText();
  answer.Status(250, "ok");
}

void ClientDialogue::ShowServer(std::string& out) {
  Answer answer(out);
  BeginText(114, "server information follows", out);
  answer.Line(std::string(kServerName) + " " + kVersion + ": " + kDictionaryTitle +
              " over the dictionary protocol");
  // The time is the difference of two time_t values, taken anew for each answer. "connections"
  // counts those accepted so far, "now" those open at present.
  answer.Line("Up " + std::to_string(std::time(nullptr) - catalog_.started) + " s; " +
              std::to_string(catalog_.connections) + " connections, " +
              std::to_string(catalog_.clients) + " now; " + std::to_string(catalog_.commands) +
              " commands answered.");
  answer.Line("Databases:");
  // With no databases the heading stands alone; unlike SHOW DB this is not answered as an error.
  for (const auto& db : catalog_.databases) {
    answer.Line("  " + db->name + "  " + std::to_string(EntryCount(*db)) + " entries  " +
                db->description);
  }
  answer.EndText();
  answer.Status(250, "ok");
}

void ClientDialogue::Help(std::string& out) {
  Answer answer(out);
  BeginText(113, "help text follows", out);
  answer.Line(kHelpText);
  answer.EndText();
  answer.Status(250, "ok");
}

}  // namespace pelu
