#include "builder/definition_compose.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace pelu {
namespace {

TEST(GlossDefinitions, TakesDefinitionsBeforeTheExamples) {
  EXPECT_EQ(
      GlossDefinitions("a member of the genus Canis; occurs in many breeds; \"the dog barked\""),
      (std::vector<std::string>{"member of the genus Canis", "occurs in many breeds"}));
  // Labels and qualifying clauses go, code characters are cleaned.
  EXPECT_EQ(GlossDefinitions("especially of muscles; (anatomy) drawing away [from] the midline"),
            (std::vector<std::string>{"drawing away (from) the midline"}));
  EXPECT_EQ(GlossDefinitions("and nothing more; \"I was merely asking\""),
            (std::vector<std::string>{"and nothing more"}));
  // A parenthesis after the article is part of the main clause, which stays
  // first ("box" is not "may have a lid").
  EXPECT_EQ(GlossDefinitions("a (usually rectangular) container; may have a lid"),
            (std::vector<std::string>{"(usually rectangular) container", "may have a lid"}));
  // A note on another word's usage goes; other parentheses stay.
  EXPECT_EQ(GlossDefinitions("from a particular thing or place or position (`forth' is obsolete)"),
            (std::vector<std::string>{"from a particular thing or place or position"}));
  EXPECT_EQ(GlossDefinitions("a unit (`watt') of power (in physics)"),
            (std::vector<std::string>{"unit of power (in physics)"}));
}

TEST(WithoutAsides, DropsAsidesInsideTheText) {
  EXPECT_EQ(WithoutAsides("member of the genus Canis (probably descended from the common wolf) "
                          "that has been domesticated by man"),
            "member of the genus Canis that has been domesticated by man");
  // Not one word ("drawing away (from) the midline"), nor a parenthesis
  // that opens or ends the text.
  for (const char* kept : {"drawing away (from) the midline", "(usually rectangular) container",
                           "unit of length (equal to three feet)"})
    EXPECT_EQ(WithoutAsides(kept), kept);
}

TEST(GlossDefinitions, LeavesOutLabels) {
  EXPECT_EQ(GlossDefinitions("primarily temporal sense; being or indicating a great duration"),
            (std::vector<std::string>{"being or indicating a great duration"}));
  EXPECT_EQ(GlossDefinitions("quantifier; used with count nouns"),
            (std::vector<std::string>{"used with count nouns"}));
  // A usage note leads only where it is all the gloss says.
  EXPECT_EQ(GlossDefinitions("used of hair; thick and rough"),
            (std::vector<std::string>{"thick and rough"}));
  EXPECT_EQ(GlossDefinitions("used of a radio receiver"),
            (std::vector<std::string>{"used of a radio receiver"}));
  EXPECT_EQ(GlossDefinitions("extended meanings; without human warmth or emotion"),
            (std::vector<std::string>{"without human warmth or emotion"}));
  EXPECT_EQ(GlossDefinitions("an informal term for a father"),
            (std::vector<std::string>{"informal term for a father"}));
}

TEST(QualifierCuts, CutOnlyWhereTheRestQualifies) {
  auto cuts = [](const char* text) { return QualifierCuts(text); };
  using V = std::vector<std::string>;
  // "that" after "such" or "so" is no relative clause.
  EXPECT_EQ(cuts("metal device shaped in such a way that the lock can be rotated"),
            (V{"metal device shaped in such a way that the lock can be rotated"}));
  EXPECT_EQ(cuts("made so thin that light passes through"),
            (V{"made so thin that light passes through"}));
  // Before a relative clause, a parenthesis at the end or before a qualifier,
  // a participle.
  EXPECT_EQ(cuts("naked freshwater or marine protozoa that form temporary pseudopods"),
            (V{"naked freshwater or marine protozoa that form temporary pseudopods",
               "naked freshwater or marine protozoa"}));
  // Before examples, a relative clause after a preposition, an addition, a
  // main verb after the subject, a participle.
  const std::pair<const char*, const char*> kCutAt[] = {
      {"any cold-blooded vertebrate of the class Reptilia including tortoises and snakes",
       "any cold-blooded vertebrate of the class Reptilia"},
      {"measuring instrument in which the echo of a pulse is used to detect objects",
       "measuring instrument"},
      {"airfield equipped with control tower and hangars as well as accommodations",
       "airfield equipped with control tower and hangars"},
      {"capital and largest city of Mexico is a political and cultural center",
       "capital and largest city of Mexico"},
      {"public transport provided by a line of railway cars", "public transport"},
  };
  for (const auto& [text, cut] : kCutAt) EXPECT_EQ(cuts(text), (V{text, cut})) << text;
  EXPECT_EQ(
      cuts("temporary provision of money (usually at interest)"),
      (V{"temporary provision of money (usually at interest)", "temporary provision of money"}));
  EXPECT_EQ(cuts("small rodent (family Muridae) that gnaws"),
            (V{"small rodent (family Muridae) that gnaws", "small rodent (family Muridae)",
               "small rodent"}));
  EXPECT_EQ(cuts("sequence of 8 bits (enough for one character) processed as a unit"),
            (V{"sequence of 8 bits (enough for one character) processed as a unit",
               "sequence of 8 bits"}));
  EXPECT_EQ(cuts("report or open letter giving news"),
            (V{"report or open letter giving news", "report or open letter"}));
  EXPECT_EQ(cuts("large glandular organ located in the abdomen"),
            (V{"large glandular organ located in the abdomen", "large glandular organ"}));
  // Never where the rest is the point of it, or leaving one word.
  for (const char* whole : {"paper made from wood pulp", "hate coupled with disgust",
                            "decrease gradually or bit by bit", "street that serves as a boundary",
                            "any person who holds a position", "small, long-tailed rodent",
                            "soft thin (usually translucent) paper", "cause to sound with a twang",
                            "fight while riding on shoulders"})
    EXPECT_EQ(cuts(whole), V{whole}) << whole;
  // An "-ing" noun, a participle of a helper verb or an infinitive's
  // object, the last of a list, a "that" inside a "that" clause, and a
  // preposition hanging inside a parenthesis are no places to cut.
  const std::pair<const char*, V> kept[] = {
      {"cause suspension of regular breathing", V{"cause suspension of regular breathing"}},
      {"masthead or upper rigging of a ship", V{"masthead or upper rigging of a ship"}},
      {"form of behavior therapy that has been used in some institutions",
       V{"form of behavior therapy that has been used in some institutions",
         "form of behavior therapy"}},
      {"alloy of tin and antimony used to make printing type",
       V{"alloy of tin and antimony used to make printing type", "alloy of tin and antimony"}},
      {"make a whining, ringing, or whistling sound",
       V{"make a whining, ringing, or whistling sound"}},
      {"theory that postulates that particles are strings",
       V{"theory that postulates that particles are strings"}},
      {"woven by (or as if by) braiding", V{"woven by (or as if by) braiding"}},
      {"destruction of tissue characterized by tingling, blistering and gangrene",
       V{"destruction of tissue characterized by tingling, blistering and gangrene",
         "destruction of tissue"}},
      {"act of processing used or abandoned materials",
       V{"act of processing used or abandoned materials"}},
      {"exchange where security trading is conducted",
       V{"exchange where security trading is conducted"}},
      {"politician who proposed that territories decide",
       V{"politician who proposed that territories decide"}},
      {"man whose wife is dead especially one who has not remarried",
       V{"man whose wife is dead especially one who has not remarried", "man whose wife is dead"}},
      {"of waves having no stable phase relation", V{"of waves having no stable phase relation"}},
      {"willing to tackle a job and get it done", V{"willing to tackle a job and get it done"}},
      {"someone whose profession involves using his head",
       V{"someone whose profession involves using his head"}},
      {"method of coordinated classroom teaching involving a team",
       V{"method of coordinated classroom teaching involving a team"}},
      {"select to play,sing, or dance a part", V{"select to play,sing, or dance a part"}},
      {"French painter best known for his lithographs",
       V{"French painter best known for his lithographs"}},
      {"small blackish stout-bodied biting fly", V{"small blackish stout-bodied biting fly"}},
      {"factor by which a quantity is multiplied", V{"factor by which a quantity is multiplied"}},
      {"creative activity (writing or films) of no value",
       V{"creative activity (writing or films) of no value"}},
      {"used to indicate that a statement explains another",
       V{"used to indicate that a statement explains another"}},
      {"that part of the flight that begins with the approach",
       V{"that part of the flight that begins with the approach"}},
      {"self-assured or given to exercising usually unwarranted power",
       V{"self-assured or given to exercising usually unwarranted power"}},
  };
  for (const auto& [text, expected] : kept) EXPECT_EQ(cuts(text), expected) << text;
  // "such as" is never cut between its words.
  EXPECT_EQ(cuts("a body of water such as a lake"),
            (V{"a body of water such as a lake", "a body of water"}));
}

TEST(FindDefinitionSplit, SplitsAtASpaceWithFiftyEachSide) {
  EXPECT_EQ(FindDefinitionSplit("short"), 0);
  std::string two = "broadcasting of moving pictures and sound; a set that receives them";
  EXPECT_EQ(FindDefinitionSplit(two), 42);  // after the semicolon
  EXPECT_EQ(FindDefinitionSplit(std::string(60, 'x')), -1);
  std::string late = std::string(55, 'x') + " yyyy";
  EXPECT_EQ(FindDefinitionSplit(late), -1);  // the first line would be 55 long
}

TEST(ComposeDefinition, LeadsWithTheFirstSenseAndNamesItsSynonymsBesideIt) {
  DefinitionSource source;
  source.senses = {{{"adult person who is male (as opposed to a woman)"}, {"adult male"}},
                   {{"take charge of a certain job"}, {"staff"}}};
  auto up_to = [](size_t n) { return [n](const std::string& t) { return t.size() <= n; }; };
  auto any = up_to(101);
  std::vector<PieceKind> pieces;
  // A gloss that could lead in the largest entry leads: a smaller entry
  // has no room, rather than the synonyms alone.
  EXPECT_EQ(ComposeDefinition(source, up_to(10), any, &pieces), "");
  // Synonyms lead only where no gloss of the sense can.
  EXPECT_EQ(ComposeDefinition(source, up_to(10), up_to(10), &pieces), "adult male");
  EXPECT_EQ(pieces, std::vector<PieceKind>{PieceKind::kSynonyms});
  EXPECT_EQ(ComposeDefinition(source, up_to(20), any, &pieces), "adult person");
  EXPECT_EQ(ComposeDefinition(source, up_to(30), any, &pieces), "adult person who is male");
  EXPECT_EQ(pieces, std::vector<PieceKind>{PieceKind::kShortenedGloss});
  EXPECT_EQ(ComposeDefinition(source, any, any, &pieces),
            "adult person who is male (as opposed to a woman); adult male; take charge of a "
            "certain job");
  EXPECT_EQ(pieces, (std::vector<PieceKind>{PieceKind::kWholeGloss, PieceKind::kSynonyms,
                                            PieceKind::kWholeGloss}));
  EXPECT_EQ(ComposeDefinition(source, up_to(5), any), "");
}

TEST(ComposeDefinition, TheLeadComesFromAMainClause) {
  DefinitionSource name;
  name.senses = {{{"name of a file on a computer disk or tape", "may contain an extension"}, {}},
                 {{"word by which a file is known"}, {}}};
  auto up_to = [](size_t n) { return [n](const std::string& t) { return t.size() <= n; }; };
  EXPECT_EQ(ComposeDefinition(name, up_to(30), up_to(30)), "word by which a file is known");
}

TEST(ComposeDefinition, ALeadNoteGoesFirstOnlyWithASenseOfTheWordsOwn) {
  DefinitionSource needs;
  needs.senses = {{{"of necessity"}, {"necessarily"}}};
  needs.leadNote = "plural of need";
  auto up_to = [](size_t n) { return [n](const std::string& t) { return t.size() <= n; }; };
  std::vector<PieceKind> pieces;
  EXPECT_EQ(ComposeDefinition(needs, up_to(101), up_to(101), &pieces),
            "plural of need; of necessity; necessarily");
  EXPECT_EQ(pieces, (std::vector<PieceKind>{PieceKind::kWholeGloss, PieceKind::kWholeGloss,
                                            PieceKind::kSynonyms}));
  // Where the note leaves no room for the word's own sense, the sense alone.
  EXPECT_EQ(ComposeDefinition(needs, up_to(20), up_to(20), &pieces), "of necessity");
  EXPECT_EQ(pieces, std::vector<PieceKind>{PieceKind::kWholeGloss});
}

TEST(ComposeDefinition, NeverRepeatsAPieceNorSwapsTheLeadingSenseForAShorterOne) {
  DefinitionSource wife;
  wife.senses = {{{"married woman", "man's partner in marriage"}, {"married woman", "missus"}}};
  auto up_to = [](size_t n) { return [n](const std::string& t) { return t.size() <= n; }; };
  EXPECT_EQ(ComposeDefinition(wife, up_to(101), up_to(101)), "married woman; missus");

  DefinitionSource sausage;
  sausage.senses = {{{"highly seasoned minced meat stuffed in casings"}, {}},
                    {{"small nonrigid airship"}, {}}};
  // Where the food does not fit, the entry does not fit: it needs more room,
  // not the airship.
  EXPECT_EQ(ComposeDefinition(sausage, up_to(30), up_to(101)), "");
  EXPECT_EQ(ComposeDefinition(sausage, up_to(101), up_to(101)),
            "highly seasoned minced meat stuffed in casings; small nonrigid airship");
  // Only a sense that cannot stand even in the largest entry gives way.
  EXPECT_EQ(ComposeDefinition(sausage, up_to(30), up_to(30)), "small nonrigid airship");
}

}  // namespace
}  // namespace pelu
