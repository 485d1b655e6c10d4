#pragma once
// What a rule has to tell the technician: one or two lines for the error
// lines of the screen. The rule returns it; the screen shows it.
#include <optional>
#include <string>

namespace qtr {

struct Message {
  std::string line1;
  std::string line2;     // empty when there is no second line
  bool warning = false;  // a warning stores the value; an error stores nothing
};

using MaybeMessage = std::optional<Message>;

}  // namespace qtr
