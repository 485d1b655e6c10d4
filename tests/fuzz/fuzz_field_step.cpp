// The field editor's key step with any field and any keys: it never
// crashes, and the state it hands back always holds: the text no longer
// than the width, the cursor within the text and one cell after it, and a
// refused key changes nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tui/field_editor.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

void checkState(const qtr::FieldState& f) {
  const int length = static_cast<int>(f.text.size());
  check(length <= f.maxLength);
  check(f.pos >= 1 && f.pos <= length + 1 && f.pos <= f.maxLength + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const int charClass = data[0] % 14;
  const int width = 1 + data[1] % 78;
  const size_t initialLength = data[2] % 100;
  size_t pos = 3;
  std::string initial;
  for (; pos < size && initial.size() < initialLength; ++pos)
    initial.push_back(static_cast<char>(data[pos]));
  qtr::FieldState field = qtr::openField(initial, charClass, width);
  checkState(field);
  // Each key is two bytes: every code the terminal can deliver and more.
  for (; pos + 1 < size; pos += 2) {
    const int key = data[pos] | (data[pos + 1] & 0x01) << 8;
    const qtr::FieldStep step = qtr::stepField(field, key);
    checkState(step.state);
    if (step.event == qtr::FieldEvent::Refused || step.event == qtr::FieldEvent::Left)
      check(step.state.text == field.text && step.state.pos == field.pos);
    if (step.event == qtr::FieldEvent::Moved) check(step.state.text == field.text);
    if (step.event == qtr::FieldEvent::Left) break;
    field = step.state;
  }
  return 0;
}
