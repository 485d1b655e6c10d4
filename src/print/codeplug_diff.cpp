#include "print/codeplug_diff.h"

#include <map>
#include <set>
#include <unordered_map>

namespace qtr {

namespace {

constexpr const char* kAbsent = "(none)";
constexpr const char* kBlank = "(blank)";

std::string shown(const std::string& value) {
  return value.empty() ? kBlank : value;
}

std::unordered_map<std::string, size_t> indexOf(const std::vector<TextLine>& lines) {
  std::unordered_map<std::string, size_t> index;
  for (size_t i = 0; i < lines.size(); ++i) index.emplace(lines[i].key, i);
  return index;
}

// The mode a key belongs to: "mode 12 name", "zone C mode 12 in zone"; 0 for
// any other key.
int modeOfKey(const std::string& key) {
  size_t at = 0;
  if (key.rfind("zone ", 0) == 0 && key.size() > 7 && key.compare(6, 6, " mode ") == 0)
    at = 12;
  else if (key.rfind("mode ", 0) == 0)
    at = 5;
  else
    return 0;
  int m = 0;
  for (; at < key.size() && key[at] >= '0' && key[at] <= '9'; ++at) m = m * 10 + (key[at] - '0');
  return at < key.size() && key[at] == ' ' ? m : 0;
}

// The modes that one text has beyond the other's count and that are blank
// there (no frequency either way), by the side that has them.
std::map<int, char> oneSidedBlankModes(const std::unordered_map<std::string, size_t>& inA,
                                       const std::vector<TextLine>& a,
                                       const std::unordered_map<std::string, size_t>& inB,
                                       const std::vector<TextLine>& b) {
  auto value = [](const std::unordered_map<std::string, size_t>& in,
                  const std::vector<TextLine>& lines,
                  const std::string& key) -> const std::string* {
    const auto at = in.find(key);
    return at == in.end() ? nullptr : &lines[at->second].value;
  };
  std::map<int, char> out;
  auto blankIn = [&](const std::unordered_map<std::string, size_t>& in,
                     const std::vector<TextLine>& lines, int m) {
    const std::string key = "mode " + std::to_string(m) + " ";
    const std::string* tx = value(in, lines, key + "transmit frequency");
    const std::string* rx = value(in, lines, key + "receive frequency");
    return tx && rx && *tx == "BLANK" && *rx == "BLANK";
  };
  for (int m = 1; m <= kMaxModes; ++m) {
    const std::string key = "mode " + std::to_string(m) + " name";
    const bool hasA = inA.count(key) != 0;
    const bool hasB = inB.count(key) != 0;
    if (hasA && !hasB && blankIn(inA, a, m)) out[m] = 'A';
    if (hasB && !hasA && blankIn(inB, b, m)) out[m] = 'B';
  }
  return out;
}

}  // namespace

std::vector<std::string> codeplugDiff(const std::vector<TextLine>& a,
                                      const std::vector<TextLine>& b) {
  const auto inA = indexOf(a);
  const auto inB = indexOf(b);
  std::vector<std::string> out;
  // A run of blank modes that only one side has is told in one line, where
  // its first line would stand: "modes 3 to 39: only in B, blank".
  const std::map<int, char> blank = oneSidedBlankModes(inA, a, inB, b);
  std::set<int> told;
  auto change = [&](const std::string& key, const std::string& from, const std::string& to) {
    const int m = modeOfKey(key);
    const auto run = blank.find(m);
    if (m == 0 || run == blank.end()) {
      out.push_back(key + ": " + from + " -> " + to);
      return;
    }
    int first = m, last = m;
    while (blank.count(first - 1) && blank.at(first - 1) == run->second) --first;
    while (blank.count(last + 1) && blank.at(last + 1) == run->second) ++last;
    if (!told.insert(first).second) return;
    const std::string side = std::string("only in ") + run->second + ", blank";
    out.push_back(first == last ? "mode " + std::to_string(first) + ": " + side
                                : "modes " + std::to_string(first) + " to " + std::to_string(last) +
                                      ": " + side);
  };
  // Both texts follow one order, in which each leaves out what it lacks:
  // the lines of b that a lacks are told where they stand in b.
  size_t j = 0;
  auto onlyInB = [&](size_t until) {
    for (; j < until; ++j)
      if (!inA.count(b[j].key)) change(b[j].key, kAbsent, shown(b[j].value));
  };
  for (const TextLine& line : a) {
    const auto found = inB.find(line.key);
    if (found == inB.end()) {
      change(line.key, shown(line.value), kAbsent);
      continue;
    }
    onlyInB(found->second);
    const TextLine& other = b[found->second];
    if (line.value != other.value) change(line.key, shown(line.value), shown(other.value));
    if (j <= found->second) j = found->second + 1;
  }
  onlyInB(b.size());
  return out;
}

}  // namespace qtr
