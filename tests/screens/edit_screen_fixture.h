#pragma once
// The fixture of the tests of the CHANGE/ CREATE/ VIEW menu and the screens
// below it: a Program with or without a new codeplug, and the screen under
// test run until it leaves or until the keys run out.
#include <gtest/gtest.h>

#include <utility>

#include "support/new_codeplug.h"
#include "support/program_fixture.h"

namespace qtr::test {

template <void (*Screen)(Program&)>
class EditScreenFixture : public ProgramFixture {
 protected:
  // The codeplug of a model and range as the model screen creates it.
  void useCodeplug(int model, int range) {
    program.session = std::move(*testing::newCodeplug(model, range));
  }
  // The keys run out while the screen waits for the next one.
  void runToWait() { EXPECT_THROW(Screen(program), ScriptExhausted) << screen(); }
  // The keys leave the screen.
  void runToEnd() { ASSERT_NO_THROW(Screen(program)) << screen(); }
  void repeat(int k, int times) {
    for (int i = 0; i < times; ++i) press({k});
  }
};

}  // namespace qtr::test
