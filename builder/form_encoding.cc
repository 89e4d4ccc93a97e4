#include "builder/form_encoding.h"

#include <algorithm>
#include <climits>
#include <map>
#include <tuple>
#include <utility>

#include "builder/coded_word.h"

namespace pelu {
namespace {

// Splits word as the split marker does: at its first space, else at its
// first hyphen.  False when it has neither.
bool SplitWord(std::string_view word, std::string_view& first, std::string_view& tail) {
  size_t at = word.find(' ');
  if (at == std::string_view::npos) at = word.find('-');
  if (at == std::string_view::npos) return false;
  first = word.substr(0, at);
  tail = word.substr(at);
  return true;
}

std::string Stem(std::string_view base, int drop) {
  if (drop == kDoubleLast) {
    if (base.empty()) return std::string();
    char last = base.back();
    if (last < 'a' || last > 'z') {
      std::string expanded = ExpandWord(base);
      last = expanded.empty() ? last : expanded.back();
    }
    return std::string(base) + last;
  }
  size_t cut = std::min<size_t>(static_cast<size_t>(drop), base.size());
  return std::string(base.substr(0, base.size() - cut));
}

std::string SelectorRecord(int list) { return std::string(".") + static_cast<char>('1' + list); }

int SuffixListLength(int list) { return kSuffixLists[list][3] == nullptr ? 3 : 4; }

struct State {
  int split = -1;  // -1: no marker yet
  int group = 0;
  int drop = 0;
  bool operator==(const State&) const = default;
};

// Bytes needed to move from one marker state to another; INT_MAX when the
// split marker would have to be undone.
int TransitionCost(const State& from, const State& to) {
  if (from == to) return 0;
  if (from.split == 1 && to.split == 0) return INT_MAX;
  return (to.split == 1 && from.split != 1) ? 2 : 1;
}

}  // namespace

std::string ApplyRecipe(std::string_view word, const FormRecipe& recipe) {
  std::string_view base = word, tail;
  if (recipe.split && !SplitWord(word, base, tail)) return std::string();
  return Stem(base, recipe.drop) + recipe.ending + std::string(tail);
}

std::vector<FormRecipe> RecipesFor(std::string_view headword, std::string_view form) {
  std::vector<FormRecipe> recipes;
  const std::string coded = CodeWord(headword);
  const std::string coded_form = CodeWord(form);
  for (int split = 0; split < 2; ++split) {
    std::string_view base = headword, tail;
    if (split && !SplitWord(headword, base, tail)) continue;
    if (form.size() < tail.size() || form.substr(form.size() - tail.size()) != tail) continue;
    std::string_view body = form.substr(0, form.size() - tail.size());
    for (int drop = 0; drop <= kDoubleLast; ++drop) {
      std::string stem = Stem(base, drop);
      if (body.size() < stem.size() || body.substr(0, stem.size()) != stem) continue;
      std::string ending(body.substr(stem.size()));
      if (ending.empty() || ending.size() > kMaxEndingLength || ending[0] == '.') continue;
      bool letters = std::all_of(ending.begin(), ending.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || c == '\'' || c == '-' || c == ' ';
      });
      if (!letters) continue;
      FormRecipe recipe{split == 1, drop, ending};
      if (ApplyRecipe(headword, recipe) != form) continue;
      if (ApplyRecipe(coded, recipe) != coded_form) continue;
      recipes.push_back(recipe);
    }
  }
  return recipes;
}

bool EndingTableDesign::Find(const std::string& record, EndingRef& ref) const {
  auto it = where.find(record);
  if (it == where.end()) return false;
  ref = it->second;
  return true;
}

int EndingTableDesign::RecordCount() const {
  return 3 * kEndingGroupSize + static_cast<int>(groups[3].size());
}

std::string EndingTableDesign::Bytes() const {
  std::string bytes;
  for (int g = 0; g < kEndingGroups; ++g) {
    int count = g < 3 ? kEndingGroupSize : static_cast<int>(groups[3].size());
    for (int d = 0; d < count; ++d) {
      std::string record = d < static_cast<int>(groups[g].size()) ? groups[g][d] : std::string();
      record.resize(8, '\0');
      bytes += record;
    }
  }
  return bytes;
}

void EndingTableBuilder::Use(const std::string& record, int times) { uses_[record] += times; }

EndingTableDesign EndingTableBuilder::Build() const {
  // Selectors first, so that they always land in group 0, then the most used
  // endings; equal counts keep byte order, so the same sources give the same
  // table.
  std::vector<std::pair<std::string, int>> records(uses_.begin(), uses_.end());
  std::stable_sort(records.begin(), records.end(), [](const auto& a, const auto& b) {
    bool sa = a.first[0] == '.', sb = b.first[0] == '.';
    if (sa != sb) return sa;
    return a.second > b.second;
  });
  EndingTableDesign table;
  int placed = 0;
  for (const auto& entry : records) {
    const std::string& record = entry.first;
    int group = placed / kEndingGroupSize;
    if (group >= kEndingGroups) break;
    table.where[record] = {group, static_cast<int>(table.groups[group].size())};
    table.groups[group].push_back(record);
    ++placed;
  }
  return table;
}

namespace {

// One step of a coding: a run of forms coded by one data byte.
struct Step {
  State state;
  int forms = 1;
  int index = 0;  // data byte
  std::string record;
};

using Recipes = std::vector<std::vector<FormRecipe>>;

// Cheapest coding of forms[i..] from a marker state: search over the few
// states that occur (at most 9 forms).
class CodingSearch {
 public:
  // Without a table, every record is taken to be there (at group 0, data
  // byte 0): the search then finds the records a coding would use.
  CodingSearch(const Recipes& recipes, const EndingTableDesign* table)
      : recipes_(recipes), table_(table), n_(static_cast<int>(recipes.size())) {}

  bool Find(const std::string& record, EndingRef& ref) const {
    if (table_ == nullptr) {
      ref = {};
      return true;
    }
    return table_->Find(record, ref);
  }
  // The cost in bytes of the cheapest coding of forms[i..], INT_MAX when
  // there is none.
  int Solve(int i, const State& state);
  // The first step of that coding.
  const Step& StepAt(int i, const State& state) { return memo_[Key(i, state)].step; }

 private:
  struct Memo {
    int cost;
    Step step;
  };
  using MemoKey = std::pair<int, std::tuple<int, int, int>>;
  static MemoKey Key(int i, const State& state) {
    return std::make_pair(i, std::make_tuple(state.split, state.group, state.drop));
  }

  const Recipes& recipes_;
  const EndingTableDesign* table_;
  const int n_;
  std::map<MemoKey, Memo> memo_;
};

int CodingSearch::Solve(int i, const State& state) {
  const Recipes& recipes = recipes_;
  const int n = n_;
  if (i == n) return 0;
  auto key = Key(i, state);
  if (auto it = memo_.find(key); it != memo_.end()) return it->second.cost;
  Memo best{INT_MAX, {}};
  auto consider = [&](const Step& step) {
    int move = TransitionCost(state, step.state);
    if (move == INT_MAX) return;
    int rest = Solve(i + step.forms, step.state);
    if (rest == INT_MAX) return;
    int cost = move + 1 + rest;
    if (cost < best.cost) best = {cost, step};
  };
  // A suffix list covers three or four forms with one byte.
  for (int list = 0; list < 6; ++list) {
    int m = SuffixListLength(list);
    if (i + m > n) continue;
    EndingRef ref;
    if (!Find(SelectorRecord(list), ref)) continue;
    for (int split = 0; split < 2; ++split)
      for (int drop = 0; drop < kDoubleLast; ++drop) {
        bool fits = true;
        for (int j = 0; j < m && fits; ++j) {
          FormRecipe want{split == 1, drop, kSuffixLists[list][j]};
          fits =
              std::find(recipes[i + j].begin(), recipes[i + j].end(), want) != recipes[i + j].end();
        }
        if (fits) consider({{split, ref.group, drop}, m, ref.index, SelectorRecord(list)});
      }
  }
  for (const FormRecipe& r : recipes[i]) {
    EndingRef ref;
    if (!Find(r.ending, ref)) continue;
    consider({{r.split ? 1 : 0, ref.group, r.drop}, 1, ref.index, r.ending});
  }
  memo_[key] = best;
  return best.cost;
}

// Where no coding was found: names the forms that no record of the table
// can make, alone or in a suffix list.
void NameFailedForms(std::string_view headword, const std::vector<std::string>& forms,
                     const EndingTableDesign* table, const Recipes& recipes,
                     const CodingSearch& search, std::vector<int>* failed) {
  const int n = static_cast<int>(forms.size());
  auto find = [&](const std::string& record, EndingRef& ref) { return search.Find(record, ref); };
  for (int i = 0; i < n; ++i) {
    bool reachable = false;
    for (const FormRecipe& r : recipes[i]) {
      EndingRef ref;
      if (find(r.ending, ref)) reachable = true;
      for (int list = 0; list < 6; ++list)
        for (int j = 0; j < SuffixListLength(list); ++j)
          if (r.ending == kSuffixLists[list][j] && find(SelectorRecord(list), ref))
            reachable = true;
    }
    if (!reachable) failed->push_back(i);
  }
  if (!failed->empty()) return;
  // Each form can be made alone but not after the ones before it (a form
  // on the split first word comes before one on the whole headword, and
  // the split marker cannot be undone): name the first form that breaks
  // the coding, so that leaving it out lets the others through.
  std::vector<uint8_t> ignored;
  for (int m = 1; m <= n; ++m) {
    std::vector<std::string> prefix(forms.begin(), forms.begin() + m);
    if (!EncodeForms(headword, prefix, table, ignored, nullptr, nullptr)) {
      failed->push_back(m - 1);
      break;
    }
  }
}

// The markers and data bytes of the coding found.
void WriteCoding(CodingSearch& search, int n, std::vector<uint8_t>& markers,
                 std::vector<std::string>* used) {
  State state;
  for (int i = 0; i < n;) {
    const Step& step = search.StepAt(i, state);
    if (!(state == step.state)) {
      if (step.state.split == 1 && state.split != 1) markers.push_back(kSplitMarker);
      markers.push_back(
          static_cast<uint8_t>(kFirstMarker + 6 * step.state.group + step.state.drop));
    }
    markers.push_back(static_cast<uint8_t>(step.index));
    if (used != nullptr) used->push_back(step.record);
    state = step.state;
    i += step.forms;
  }
}

}  // namespace

bool EncodeForms(std::string_view headword, const std::vector<std::string>& forms,
                 const EndingTableDesign* table, std::vector<uint8_t>& markers,
                 std::vector<std::string>* used, std::vector<int>* failed) {
  markers.clear();
  const int n = static_cast<int>(forms.size());
  Recipes recipes(n);
  bool ok = true;
  for (int i = 0; i < n; ++i) {
    recipes[i] = RecipesFor(headword, forms[i]);
    if (recipes[i].empty()) {
      ok = false;
      if (failed != nullptr) failed->push_back(i);
    }
  }
  if (!ok) return false;
  CodingSearch search(recipes, table);
  if (search.Solve(0, State{}) == INT_MAX) {
    if (failed != nullptr) NameFailedForms(headword, forms, table, recipes, search, failed);
    return false;
  }
  WriteCoding(search, n, markers, used);
  return true;
}

bool DecodeForms(std::string_view headword, const std::vector<uint8_t>& markers,
                 const EndingTableDesign& table, bool coded, std::vector<std::string>& forms) {
  forms.clear();
  std::string word = coded ? CodeWord(headword) : std::string(headword);
  std::string_view base, tail;
  bool split = false;
  int group = -1, drop = 0;
  for (uint8_t byte : markers) {
    if (byte == kSplitMarker) {
      if (!SplitWord(word, base, tail)) return false;
      split = true;
      continue;
    }
    if (byte >= kFirstMarker) {
      if (byte > kFirstMarker + 6 * kEndingGroups - 1) return false;
      group = (byte - kFirstMarker) / 6;
      drop = (byte - kFirstMarker) % 6;
      continue;
    }
    if (group < 0 || byte >= table.groups[group].size()) return false;
    const std::string& record = table.groups[group][byte];
    auto make = [&](const std::string& ending) {
      return ApplyRecipe(word, FormRecipe{split, drop, ending});
    };
    if (!record.empty() && record[0] == '.') {
      int list = record[1] - '1';
      if (list < 0 || list > 5 || drop == kDoubleLast) return false;
      for (int j = 0; j < SuffixListLength(list); ++j) forms.push_back(make(kSuffixLists[list][j]));
    } else {
      forms.push_back(make(record));
    }
  }
  return true;
}

}  // namespace pelu
