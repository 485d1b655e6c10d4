#include "print/codeplug_diff.h"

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

}  // namespace

std::vector<std::string> codeplugDiff(const std::vector<TextLine>& a,
                                      const std::vector<TextLine>& b) {
  const auto inA = indexOf(a);
  const auto inB = indexOf(b);
  std::vector<std::string> out;
  auto change = [&](const std::string& key, const std::string& from, const std::string& to) {
    out.push_back(key + ": " + from + " -> " + to);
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
