#pragma once
// A test of a widget of the screen layer alone: a Ui over the scripted
// terminal, a memory file system and printer, and the virtual clock; no
// codeplug and no bus.
#include "support/screen_fixture.h"

namespace qtr::test {

class WidgetFixture : public ScreenFixture {
 protected:
  WidgetFixture() : ui{term, files, printer, kMonochromeAttributes, false, {}} {}
  const Ui& uiUnderTest() const override { return ui; }

  Ui ui;
};

}  // namespace qtr::test
