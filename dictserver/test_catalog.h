// For the server's tests: a small dictionary served as the database "pelu",
// and a second one for the tests of several databases.
#ifndef PELU_DICTSERVER_TEST_CATALOG_H_
#define PELU_DICTSERVER_TEST_CATALOG_H_

#include <memory>
#include <string>

#include "dictserver/client_dialogue.h"
#include "testsupport/dict_builder.h"

namespace pelu {

// cat (cats), catfish, bank, bank account, Paris, take off (takes off),
// van Gogh, kit, and a long definition.
inline TestDictionary SmallServerDictionary() {
  TestDictionary d;
  d.endings[0] = "s";
  d.entries.push_back({.headword = "cat",
                       .definition = "feline mammal with thick soft fur",
                       .markers = Bytes({0xE1, 0x00, 0xFF})});
  d.entries.push_back({.headword = "catfish", .definition = "fish with whiskers"});
  d.entries.push_back({.headword = "bank", .definition = "sloping land beside water"});
  d.entries.push_back({.headword = "bank account", .definition = "fund kept by a bank"});
  d.entries.push_back({.headword = "paris",
                       .definition = "capital\x40"
                                     "France",
                       .markers = Bytes({0xFE, 0xFF})});
  d.entries.push_back({.headword = "take off",
                       .definition = "leave the ground",
                       .markers = Bytes({0xF9, 0xE1, 0x00, 0xFF})});
  d.entries.push_back(
      {.headword = "van gogh", .definition = "Dutch painter", .markers = Bytes({0xFC, 0xFF})});
  d.entries.push_back({.headword = "kit", .definition = "set of tools for a job"});
  return d;
}

inline TestDictionary SecondServerDictionary() {
  TestDictionary d;
  d.entries.push_back({.headword = "cat", .definition = "a second dictionary's cat"});
  d.entries.push_back({.headword = "dog", .definition = "domestic canine"});
  return d;
}

inline void AddTestDatabase(Catalog& catalog, const std::string& name, const TestDictionary& d) {
  std::string error;
  auto db = DatabaseFromBytes(name, name + ".dat", BuildDictFile(d), error);
  if (db == nullptr) std::abort();
  db->description = "Test dictionary " + name;
  catalog.databases.push_back(std::move(db));
}

inline std::unique_ptr<Catalog> SmallCatalog() {
  auto catalog = std::make_unique<Catalog>();
  AddTestDatabase(*catalog, "pelu", SmallServerDictionary());
  return catalog;
}

}  // namespace pelu

#endif  // PELU_DICTSERVER_TEST_CATALOG_H_
