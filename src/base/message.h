#pragma once
// What a rule has to tell the technician: one or two lines for the error
// lines of the screen. The rule returns it; the screen shows it.
#include <optional>
#include <string>
#include <utility>

namespace qtr {

struct Message {
  std::string line1;
  std::string line2;     // empty when there is no second line
  bool warning = false;  // a warning stores the value; an error stores nothing
};

using MaybeMessage = std::optional<Message>;

inline Message errorMessage(std::string line1, std::string line2 = {}) {
  return Message{std::move(line1), std::move(line2), false};
}
inline Message warningMessage(std::string line1, std::string line2 = {}) {
  return Message{std::move(line1), std::move(line2), true};
}

}  // namespace qtr
