#include "builder/wordnet_entries.h"

#include <gtest/gtest.h>

#include <map>

#include "builder/inflection.h"
#include "builder/wordnet_fixture.h"

namespace pelu {
namespace {

using P = PartOfSpeech;

std::map<std::string, EntryPlan> PlansByHeadword(const WordNet& wordnet, const WordLevels& levels,
                                                 const FrequencyRank* frequency = nullptr) {
  WordNetEntryCounts counts;
  std::map<std::string, EntryPlan> out;
  for (EntryPlan& plan : WordNetEntries(wordnet, levels, counts, frequency))
    out[plan.headword] = plan;
  return out;
}

TEST(WordNetEntries, TheFrequencyListRanksWordsByHowTheyAreWrittenToday) {
  WordNetFixture f;
  f.Synset(P::kNoun, {"internet"}, "a computer network of networks", 0)
      .Synset(P::kNoun, {"lathe"}, "machine tool for shaping wood or metal", 20)
      .Synset(P::kNoun, {"hello"}, "a greeting", 0)
      .Synset(P::kNoun, {"year"}, "a period of 365 days", 100)
      .Synset(P::kNoun, {"years"}, "a late time of life", 2)
      .Synset(P::kNoun, {"bread loaf"}, "a shaped mass of baked bread", 0)
      .Synset(P::kNoun, {"sonnet"}, "a verse form of fourteen lines", 0)
      .Synset(P::kNoun, {"Sydney"}, "largest city in Australia", 0);
  WordLevels levels;
  for (const char* w : {"internet", "lathe", "sonnet"}) levels.AddWord(w, 35);
  levels.AddWord("hello", 10);
  levels.AddWord("year", 10);
  levels.AddWord("years", 10);
  levels.AddWord("Sydney", 50);
  // Places as in the real list: "years" 1, "year" 2, "bread" 3, "internet"
  // 5,000, "sydney" 10,000, "loaf" 30,000, "lathe" 50,000.
  FrequencyRank frequency;
  int place = 0;
  auto add_at = [&](int at, const char* word) {
    while (++place < at) frequency.Add("filler" + std::to_string(place));
    frequency.Add(word);
  };
  for (const char* w : {"years", "year", "bread"}) add_at(place + 1, w);
  add_at(5000, "internet");
  add_at(10000, "sydney");
  add_at(30000, "loaf");
  add_at(50000, "lathe");
  const WordNet wordnet = f.Build();
  std::map<std::string, EntryPlan> plans = PlansByHeadword(wordnet, levels, &frequency);
  // Written today more than the tagged word of the same level.
  EXPECT_LT(plans["internet"].rank, plans["lathe"].rank);
  // A word of speech that the list ranks low keeps the place of its level.
  EXPECT_LT(plans["hello"].rank, plans["lathe"].rank);
  // A name by its own place; a term of common words well after single words.
  EXPECT_LT(plans["sydney"].rank, plans["lathe"].rank);
  EXPECT_GT(plans["bread loaf"].rank, plans["sonnet"].rank);
  // A word is as familiar as its commonest form, so its rarer form is merged.
  EXPECT_FALSE(plans.count("years"));
  // Without the list, the levels and tags alone.
  plans = PlansByHeadword(wordnet, levels);
  EXPECT_GT(plans["internet"].rank, plans["lathe"].rank);
}

TEST(WordNetEntries, RareFormsOfCommonerWordsAreMergedOnlyWithoutSensesOfTheirOwn) {
  WordNetFixture f;
  f.Synset(P::kVerb, {"abandon"}, "forsake, leave behind", 10)
      .Synset(P::kNoun, {"year"}, "a period of 365 days", 100)
      .Synset(P::kNoun, {"years"}, "a late time of life", 2)
      .Synset(P::kVerb, {"want"}, "feel or have a desire for", 100)
      .Synset(P::kAdjective, {"wanted"}, "desired or wished for", 1)
      .Synset(P::kVerb, {"leave"}, "go away from a place", 100)
      .Synset(P::kAdjective, {"left"}, "on the side to the west when facing north", 5)
      .Synset(P::kNoun, {"left"}, "the side to the west when facing north", 4)
      .Synset(P::kVerb, {"live"}, "inhabit or live in", 100)
      .Synset(P::kAdjective, {"live"}, "actually being performed at the time", 20)
      .Synset(P::kNoun, {"liver"}, "large and complicated reddish-brown glandular organ", 3)
      .Exception(P::kVerb, "left", "leave");
  WordLevels levels;
  for (const char* w :
       {"abandon", "year", "years", "want", "wants", "wanted", "wanting", "leave", "leaves",
        "leaving", "left", "live", "lives", "lived", "living", "liver", "livest"})
    levels.AddWord(w, 10);
  std::map<std::string, EntryPlan> plans = PlansByHeadword(f.Build(), levels);

  // Merging never empties the entries before the first merged one.
  ASSERT_TRUE(plans.count("abandon"));
  EXPECT_EQ(plans["abandon"].source.senses.size(), 1u);
  EXPECT_FALSE(plans.count("years"));
  EXPECT_FALSE(plans.count("wanted"));
  // Forms that are words of their own keep their entries, and say first
  // what they are a form of, unless they are mostly words of their own
  // ("liver" is no comparative to the reader).
  ASSERT_TRUE(plans.count("left"));
  EXPECT_EQ(plans["left"].source.senses.size(), 2u);
  EXPECT_EQ(plans["left"].formOf, "leave");
  EXPECT_EQ(plans["left"].formOfKind, static_cast<int>(FormKind::kPast));
  ASSERT_TRUE(plans.count("liver"));
  EXPECT_EQ(plans["liver"].formOf, "");
}

// A name spelt as a form of a word that ranks above the word ("Windows")
// owes it to the form's place in the frequency list, which has no
// capitals: it keeps its entry, and says first what it is a form of.  One
// that ranks below ("Gates") is found as the form, as before.
TEST(WordNetEntries, ANameSpeltAsAFormSaysFirstWhatItIsAFormOf) {
  WordNetFixture f;
  f.Synset(P::kNoun, {"window"}, "a framework of wood or metal that contains a glass pane", 80)
      .Synset(P::kNoun, {"Windows"}, "an operating system with a graphical user interface", 0)
      .Synset(P::kNoun, {"gate"}, "a movable barrier in a fence or wall", 40)
      .Synset(P::kNoun, {"Gates"}, "United States computer entrepreneur", 0);
  WordLevels levels;
  for (const char* w : {"window", "windows", "gate", "gates"}) levels.AddWord(w, 10);
  for (const char* w : {"Windows", "Gates"}) levels.AddWord(w, 10);
  FrequencyRank frequency;
  for (const char* w : {"windows", "window", "gate", "gates"}) frequency.Add(w);
  std::map<std::string, EntryPlan> plans = PlansByHeadword(f.Build(), levels, &frequency);
  ASSERT_TRUE(plans.count("windows"));
  EXPECT_NE(plans["windows"].capitalisation, 0);
  EXPECT_EQ(plans["windows"].formOf, "window");
  EXPECT_EQ(plans["windows"].formOfKind, static_cast<int>(FormKind::kPlural));
  EXPECT_FALSE(plans.count("gates"));
}

// A name that is a country leads with the country where its first sense
// is another place, and one that is a capital with the capital; not over a
// person, nor over a sense tagged more than twice as often.
TEST(WordNetEntries, ANameLeadsWithItsCountryOrCapital) {
  WordNetFixture f;
  f.Synset(P::kNoun, {"country", "state", "land"}, "the territory occupied by a nation")  // 0
      .Synset(P::kNoun, {"Asian country"}, "a country of Asia")                           // 1
      .Synset(P::kNoun, {"archipelago"}, "a group of many islands")                       // 2
      .Synset(P::kNoun, {"Japan", "Japanese Islands"}, "a string of islands east of Asia", 5)
      .Synset(P::kNoun, {"Japan", "Nippon"}, "a constitutional monarchy in the Pacific", 3)
      .Synset(P::kNoun, {"American state"}, "one of the states of the United States")  // 5
      .Synset(P::kNoun, {"Georgia"}, "a state in southeastern United States", 17)
      .Synset(P::kNoun, {"Georgia"}, "a republic on the Black Sea", 0)
      .Synset(P::kNoun, {"person", "individual"}, "a human being")  // 8
      .Synset(P::kNoun, {"queen"}, "a female monarch")
      .Synset(P::kNoun, {"Victoria"}, "queen of Great Britain and Ireland")  // 10
      .Synset(P::kNoun, {"national capital"}, "the capital city of a nation")
      .Synset(P::kNoun, {"Victoria"}, "port city and the capital of Seychelles")  // 12
      .Synset(P::kNoun, {"town"}, "an urban area with a fixed boundary")
      .Synset(P::kNoun, {"Cairo"}, "a town at the southern tip of Illinois")  // 14
      .Synset(P::kNoun, {"Cairo", "El Qahira"}, "the capital of Egypt")
      .Link(1, "@", 0)
      .Link(3, "@i", 2)
      .Link(4, "@i", 1)
      .Link(6, "@i", 5)
      .Link(7, "@i", 1)
      .Link(9, "@", 8)
      .Link(10, "@i", 9)
      .Link(12, "@i", 11)
      .Link(14, "@i", 13)
      .Link(15, "@i", 11);
  WordLevels levels;
  for (const char* w : {"Japan", "Georgia", "Victoria", "Cairo"}) levels.AddWord(w, 35);
  std::map<std::string, EntryPlan> plans = PlansByHeadword(f.Build(), levels);
  auto lead = [&](const char* name) {
    const std::vector<SenseText>& senses = plans[name].source.senses;
    return senses.empty() || senses[0].glosses.empty() ? std::string() : senses[0].glosses[0];
  };
  EXPECT_EQ(lead("japan"), "constitutional monarchy in the Pacific");
  EXPECT_EQ(lead("cairo"), "capital of Egypt");
  EXPECT_EQ(lead("georgia"), "state in southeastern United States");
  EXPECT_EQ(lead("victoria"), "queen of Great Britain and Ireland");
}

// Of a name's untagged people, the one whose full name other glosses
// mention clearly most leads.
TEST(WordNetEntries, ANameLeadsWithItsBestKnownPerson) {
  WordNetFixture f;
  f.Synset(P::kNoun, {"person", "individual"}, "a human being")  // 0
      .Synset(P::kNoun, {"statesman"}, "a man who is a respected leader")
      .Synset(P::kNoun, {"Churchill", "John Churchill"}, "English general")  // 2
      .Synset(P::kNoun, {"Churchill", "Winston Churchill"}, "British statesman")
      .Synset(P::kNoun, {"iron curtain"}, "a barrier named so by Winston Churchill")  // 4
      .Synset(P::kNoun, {"Fulton speech"}, "a speech that Winston Churchill gave in 1946")
      .Link(1, "@", 0)
      .Link(2, "@i", 1)
      .Link(3, "@i", 1);
  WordLevels levels;
  levels.AddWord("Churchill", 50);
  std::map<std::string, EntryPlan> plans = PlansByHeadword(f.Build(), levels);
  ASSERT_EQ(plans["churchill"].source.senses.size(), 2u);
  EXPECT_EQ(plans["churchill"].source.senses[0].glosses[0], "British statesman");
}

// An animal leads over its flesh as food, though the food was tagged more.
TEST(WordNetEntries, AnAnimalLeadsOverItsFleshAsFood) {
  WordNetFixture f;
  f.Synset(P::kNoun, {"food", "solid food"}, "any solid substance used as a source of nourishment")
      .Synset(P::kNoun, {"meat"}, "the flesh of animals used as food")  // 1
      .Synset(P::kNoun, {"animal", "animate being"}, "a living organism")
      .Synset(P::kNoun, {"bird"}, "warm-blooded egg-laying vertebrates")  // 3
      .Synset(P::kNoun, {"chicken"}, "the flesh of a chicken used for food", 16)
      .Synset(P::kNoun, {"chicken"}, "a domestic fowl bred for flesh or eggs", 10)
      .Link(1, "@", 0)
      .Link(3, "@", 2)
      .Link(4, "@", 1)
      .Link(5, "@", 3);
  WordLevels levels;
  levels.AddWord("chicken", 10);
  std::map<std::string, EntryPlan> plans = PlansByHeadword(f.Build(), levels);
  ASSERT_EQ(plans["chicken"].source.senses.size(), 2u);
  EXPECT_EQ(plans["chicken"].source.senses[0].glosses[0], "domestic fowl bred for flesh or eggs");
}

TEST(WordNetEntries, UntaggedSensesOfARegularFormAreTheFormItself) {
  WordNetFixture f;
  f.Synset(P::kVerb, {"ask"}, "make a request", 100)
      .Synset(P::kNoun, {"asking"}, "the act of asking", 0)
      .Synset(P::kVerb, {"meet"}, "come together", 100)
      .Synset(P::kNoun, {"meeting"}, "a formally arranged gathering", 30)
      .Synset(P::kVerb, {"feel"}, "undergo an emotional sensation", 100)
      .Synset(P::kNoun, {"felt"}, "a fabric made of compressed matted animal fibers", 0)
      .Exception(P::kVerb, "felt", "feel")
      .Synset(P::kVerb, {"call"}, "utter a sudden loud cry", 100)
      .Synset(P::kNoun, {"calling"}, "the particular occupation for which you are trained", 0)
      .Synset(P::kAdjective, {"arch"}, "expert in skulduggery", 100)
      .Synset(P::kNoun, {"archer"}, "a person who is expert in the use of a bow and arrow", 0);
  WordLevels levels;
  for (const char* w :
       {"ask", "asks", "asked", "asking", "meet", "meets", "meeting", "feel", "feels", "feeling",
        "felt", "call", "calls", "called", "calling", "callings", "arch", "archer", "archest"})
    levels.AddWord(w, 10);
  std::map<std::string, EntryPlan> plans = PlansByHeadword(f.Build(), levels);
  // "asking" the noun is the act of asking: found as a form of "ask".
  EXPECT_FALSE(plans.count("asking"));
  // A tagged noun, and the untagged noun of an irregular form, are words of
  // their own.
  EXPECT_TRUE(plans.count("meeting"));
  EXPECT_TRUE(plans.count("felt"));
  // A noun with a plural names a thing; and only participles are read so.
  EXPECT_TRUE(plans.count("calling"));
  EXPECT_TRUE(plans.count("archer"));
}

TEST(WordNetEntries, ComparativesOnlyWhereEnglishMakesThemWithEndings) {
  WordNetFixture f;
  f.Synset(P::kAdjective, {"tall"}, "great in vertical dimension", 5)
      .Synset(P::kAdjective, {"clever"}, "mentally quick and resourceful", 5)
      .Synset(P::kAdjective, {"awkward"}, "lacking grace or skill", 5)
      .Synset(P::kAdjective, {"pleasant"}, "affording pleasure", 5)
      .Synset(P::kAdjective, {"crooked"}, "having or marked by bends or angles", 5)
      .Synset(P::kNoun, {"day"}, "a time; \"a pleasanter day than the last\"", 5)
      .Synset(P::kVerb, {"leave"}, "go away from a place", 100)
      .Synset(P::kAdjective, {"left"}, "on the side to the west when facing north", 50)
      .Exception(P::kVerb, "left", "leave");
  WordLevels levels;
  for (const char* w :
       {"tall",    "taller",    "tallest",    "clever",   "cleverer",   "cleverest",
        "awkward", "awkwarder", "awkwardest", "pleasant", "pleasanter", "pleasantest",
        "crooked", "crookeder", "crookedest", "leave",    "left",       "lefter",
        "leftest", "day",       "days"})
    levels.AddWord(w, 35);
  std::map<std::string, EntryPlan> plans = PlansByHeadword(f.Build(), levels);
  auto forms = [&](const char* word) {
    std::vector<std::string> out;
    for (const FormRecord& form : plans[word].forms) out.push_back(form.word);
    return out;
  };
  EXPECT_EQ(forms("tall"), (std::vector<std::string>{"taller", "tallest"}));
  EXPECT_EQ(forms("clever"), (std::vector<std::string>{"cleverer", "cleverest"}));
  // Longer words and participles take "more"; unless WordNet's text uses
  // the form.
  EXPECT_EQ(forms("awkward"), std::vector<std::string>{});
  EXPECT_EQ(forms("crooked"), std::vector<std::string>{});
  EXPECT_EQ(forms("left"), std::vector<std::string>{});
  EXPECT_EQ(forms("pleasant"), (std::vector<std::string>{"pleasanter", "pleasantest"}));
}

TEST(WordNetEntries, TheCentralSenseLeadsOneTaggedALittleMoreOften) {
  WordNetFixture f;
  // Tagged counts and links as WordNet has them for these senses.
  f.Synset(P::kNoun, {"cell"}, "any small compartment", 71, 3)
      .Synset(P::kNoun, {"cell"}, "the basic structural and functional unit of all organisms", 44,
              35)
      .Synset(P::kVerb, {"note"}, "make mention of", 41, 8)
      .Synset(P::kNoun, {"note"}, "a notation representing the pitch and duration of a sound", 4,
              25);
  WordLevels levels;
  for (const char* w : {"cell", "cells", "note", "notes", "noted", "noting"}) levels.AddWord(w, 10);
  std::map<std::string, EntryPlan> plans = PlansByHeadword(f.Build(), levels);
  ASSERT_EQ(plans["cell"].source.senses.size(), 2u);
  EXPECT_EQ(plans["cell"].source.senses[0].glosses[0],
            "basic structural and functional unit of all organisms");
  // Links weigh the tags; they do not outweigh many more of them.
  ASSERT_EQ(plans["note"].source.senses.size(), 2u);
  EXPECT_EQ(plans["note"].source.senses[0].glosses[0], "make mention of");
}

TEST(WordNetEntries, ABritishSpellingTakesTheSenseOrderOfItsAmericanOne) {
  WordNetFixture f;
  f.Synset(P::kAdjective, {"colour"}, "having or capable of producing colors", 1)
      .Synset(P::kNoun, {"color", "colour"}, "visual attribute of things", 48)
      // A synonym of another spelling lends nothing.
      .Synset(P::kNoun, {"beak"}, "horny projecting mouth of a bird", 1)
      .Synset(P::kVerb, {"peck", "beak"}, "hit lightly with a picking motion", 20);
  WordLevels levels;
  for (const char* w : {"colour", "color", "beak", "peck"}) levels.AddWord(w, 10);
  std::map<std::string, EntryPlan> plans = PlansByHeadword(f.Build(), levels);
  ASSERT_EQ(plans["colour"].source.senses.size(), 2u);
  EXPECT_EQ(plans["colour"].source.senses[0].glosses[0], "visual attribute of things");
  ASSERT_EQ(plans["beak"].source.senses.size(), 2u);
  EXPECT_EQ(plans["beak"].source.senses[0].glosses[0], "horny projecting mouth of a bird");
}

TEST(WordNetEntries, OffensiveWordsAreLabelledAndRankedAsSpeech) {
  WordNetFixture f;
  f.Synset(P::kNoun, {"ethnic slur"}, "a slur on a people")
      .Synset(P::kNoun, {"obscenity"}, "an obscene word")
      .Synset(P::kNoun, {"kike"}, "(ethnic slur) offensive term for a Jew")
      .Synset(P::kNoun, {"fuck"}, "slang for sexual intercourse")
      .Synset(P::kNoun, {"crap"}, "obscene terms for feces")
      .Synset(P::kNoun, {"lathe"}, "machine tool for shaping wood or metal", 20);
  WordNet wordnet = f.Build();
  wordnet.synsets[2].usages = {0};
  wordnet.synsets[3].usages = {1};
  wordnet.synsets[4].usages = {1};
  WordLevels levels;
  for (const char* w : {"kike", "fuck", "crap"}) levels.AddWord(w, 40);
  levels.AddWord("lathe", 35);
  FrequencyRank frequency;
  for (int i = 0; i < 40000; ++i) frequency.Add("filler" + std::to_string(i));
  frequency.Add("lathe");
  std::map<std::string, EntryPlan> plans = PlansByHeadword(wordnet, levels, &frequency);
  EXPECT_EQ(plans["kike"].source.senses[0].glosses[0], "ethnic slur: offensive term for a Jew");
  EXPECT_EQ(plans["fuck"].source.senses[0].glosses[0], "obscene: slang for sexual intercourse");
  EXPECT_EQ(plans["crap"].source.senses[0].glosses[0], "obscene terms for feces");
  // Said far more than written: before a word of a commoner level.
  for (const char* word : {"kike", "fuck", "crap"})
    EXPECT_LT(plans[word].rank, plans["lathe"].rank) << word;
}

TEST(WordNetEntries, WellKnownNamesAreSpeltAndRankedAsNames) {
  WordNetFixture f;
  f.Synset(P::kNoun, {"japan"}, "lacquerware decorated in the Japanese manner", 0)
      .Synset(P::kNoun, {"Japan"}, "constitutional monarchy in Asia", 8)
      .Synset(P::kNoun, {"Nile"}, "the world's longest river", 0)
      .Synset(P::kNoun, {"Madrid"}, "capital and largest city of Spain", 0)
      .Synset(P::kNoun, {"Brandel"}, "a little-known place", 0)
      .Synset(P::kNoun, {"kettle"}, "metal pot for boiling water", 0);
  for (const char* gloss : {"a town on the Nile", "delta of the Nile", "Nile valley crop",
                            "Nile fish", "upper Nile region"})
    f.Synset(P::kNoun, {"other"}, gloss, 0);
  WordLevels levels;
  for (const char* w : {"Japan", "Nile", "Madrid", "Brandel"}) levels.AddWord(w, 50);
  levels.AddWord("kettle", 35);
  std::map<std::string, EntryPlan> plans = PlansByHeadword(f.Build(), levels);
  // Spelt as its most tagged sense spells it.
  ASSERT_TRUE(plans.count("japan"));
  EXPECT_NE(plans["japan"].capitalisation, 0);
  // Tagged, mentioned in other glosses, or a capital: ranked before words of
  // the mid-sized lists; an unknown name not before them.
  for (const char* name : {"japan", "nile", "madrid"})
    EXPECT_LT(plans[name].rank, plans["kettle"].rank) << name;
  EXPECT_GE(plans["brandel"].rank, plans["kettle"].rank);
}

TEST(WordNetEntries, UntaggedNamesTakeTheSpellingTheListsKnowBetter) {
  WordNetFixture f;
  f.Synset(P::kNoun, {"geneva"}, "strong gin flavored with juniper berries", 0)
      .Synset(P::kNoun, {"Geneva"}, "city in southwestern Switzerland", 0)
      .Synset(P::kNoun, {"d"}, "the 4th letter of the Roman alphabet", 0)
      .Synset(P::kNoun, {"D"}, "a fat-soluble vitamin", 0)
      .Synset(P::kNoun, {"dickens"}, "word used in exclamations of confusion", 2)
      .Synset(P::kNoun, {"Dickens"}, "English writer", 0)
      .Synset(P::kNoun, {"phoenix"}, "a legendary Arabian bird", 0)
      .Synset(P::kNoun, {"Phoenix"}, "state capital of Arizona", 1);
  WordLevels levels;
  levels.AddWord("Dickens", 50);
  levels.AddWord("dickens", 55);
  levels.AddWord("phoenix", 35);
  levels.AddWord("Phoenix", 50);
  levels.AddWord("Geneva", 50);
  levels.AddWord("geneva", 70);
  levels.AddWord("D", 10);
  levels.AddWord("d", 20);
  std::map<std::string, EntryPlan> plans = PlansByHeadword(f.Build(), levels);
  // Shown with capitals, the city leads and the gin follows.
  ASSERT_TRUE(plans.count("geneva"));
  EXPECT_NE(plans["geneva"].capitalisation, 0);
  ASSERT_EQ(plans["geneva"].source.senses.size(), 2u);
  EXPECT_EQ(plans["geneva"].source.senses[0].glosses[0], "city in southwestern Switzerland");
  // So do names whose lower-case senses were tagged too seldom to tell;
  // not the other way round.
  EXPECT_EQ(plans["dickens"].source.senses[0].glosses[0], "English writer");
  EXPECT_EQ(plans["phoenix"].source.senses[0].glosses[0], "state capital of Arizona");
  // Letters keep lower case.
  ASSERT_TRUE(plans.count("d"));
  EXPECT_EQ(plans["d"].capitalisation, 0);
}

TEST(WordNetEntries, NoShorteningEndsOnAWordThatOnlyModifies) {
  WordNetFixture f;
  f.Synset(P::kNoun, {"penguin"}, "flightless birds of cold southern especially Antarctic regions",
           5)
      .Synset(P::kAdjective, {"southern"}, "situated in or toward the south", 5)
      .Synset(P::kNoun, {"bark"}, "tough protective covering of the woody stems", 5)
      .Synset(P::kAdjective, {"protective"}, "intended or adapted to afford protection", 5)
      .Synset(P::kNoun, {"bird"}, "warm-blooded egg-laying vertebrates", 5)
      .Synset(P::kNoun, {"cold"}, "the absence of heat", 5)
      .Synset(P::kAdjective, {"cold"}, "having a low temperature", 5);
  WordLevels levels;
  for (const char* w : {"penguin", "southern", "bird", "cold", "bark", "protective"})
    levels.AddWord(w, 10);
  std::map<std::string, EntryPlan> plans = PlansByHeadword(f.Build(), levels);
  ASSERT_EQ(plans["penguin"].source.senses.size(), 1u);
  EXPECT_EQ(plans["penguin"].source.senses[0].cuts,
            std::vector<std::vector<std::string>>{
                {"flightless birds of cold southern especially Antarctic regions"}});
  EXPECT_EQ(
      plans["bark"].source.senses[0].cuts,
      std::vector<std::vector<std::string>>{{"tough protective covering of the woody stems"}});
}

TEST(WordNetEntries, NoShorteningEndsOnAnAdjectiveBeforeAnIngWord) {
  WordNetFixture f;
  // "two" is a noun as well, but an adjective before "intersecting".
  f.Synset(P::kNoun, {"groin"}, "curved edge formed by two intersecting vaults", 5)
      .Synset(P::kNoun, {"two"}, "the cardinal number that is the sum of one and one", 5)
      .Synset(P::kAdjective, {"two"}, "being one more than one", 5)
      .Synset(P::kNoun, {"shop"}, "mercantile establishment selling goods", 5)
      // Nor before an adverb that qualifies the word after it.
      .Synset(P::kNoun, {"olive"}, "hard yellow often variegated wood of an olive tree", 5)
      .Synset(P::kNoun, {"yellow"}, "yellow color or pigment", 5)
      .Synset(P::kAdjective, {"yellow"}, "of the color intermediate between green and orange", 5);
  WordLevels levels;
  for (const char* w : {"groin", "two", "shop", "olive", "yellow"}) levels.AddWord(w, 10);
  std::map<std::string, EntryPlan> plans = PlansByHeadword(f.Build(), levels);
  using Cuts = std::vector<std::vector<std::string>>;
  EXPECT_EQ(plans["groin"].source.senses[0].cuts,
            (Cuts{{"curved edge formed by two intersecting vaults"}}));
  EXPECT_EQ(plans["olive"].source.senses[0].cuts,
            (Cuts{{"hard yellow often variegated wood of an olive tree"}}));
  // After a noun the participle still opens a qualifier.
  EXPECT_EQ(plans["shop"].source.senses[0].cuts,
            (Cuts{{"mercantile establishment selling goods", "mercantile establishment"}}));
}

}  // namespace
}  // namespace pelu
