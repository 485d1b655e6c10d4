/*
 * Plays scripted keys into the model screen and checks the drawn cells, the selection in the
 * session and the bytes of the codeplug image. Keys are queued first. The screen then runs either
 * until it waits for a key that is not there (runToWait) or until it returns (runToEnd). Runs
 * within a test share one session, but the screen starts again at the model item. Without a
 * codeplug it also starts with nothing selected, so many tests repeat the whole key path before
 * each check. Leaving the screen is what creates or changes the codeplug.
 */
#include "screens/model_screen.h"

#include <gtest/gtest.h>

#include <vector>

#include "codeplug/model_table.h"
#include "screens/edit_screen_fixture.h"

namespace qtr {
namespace {

// Reads the two items back from the screen by position. The model number and its description are
// on row 9, the frequency range on row 14.
class ModelScreenTest : public test::EditScreenFixture<runModelScreen> {
 protected:
  // The width is that of a full model number such as QTR-DVS056-A00, 14 characters, so an empty
  // item reads as 14 blanks and shorter texts come back padded.
  std::string modelItem() const { return textAt(9, 6, 14); }
  std::string description() const { return textAt(9, 29, 45); }
  std::string rangeItem() const { return textAt(14, 6, 11); }
  // The current item is known only by its attribute: its first cell is in reverse, while the other
  // item has the value attribute.
  bool modelIsCurrent() const { return attrAt(9, 6) == program.attrs.reverse; }
  bool rangeIsCurrent() const { return attrAt(14, 6) == program.attrs.reverse; }
  const ModelSelection& selection() const { return program.session.model; }
};

TEST_F(ModelScreenTest, EmptyScreenIsDrawnExactly) {
  runToWait();
  EXPECT_TRUE(showsAt(4, 1, "CHANGE/ CREATE/ VIEW: MODEL"));
  EXPECT_EQ(attrAt(4, 1), program.attrs.highlight);
  // The rules under the labels are single lines (0xC4), shown as '#'.
  EXPECT_TRUE(
      rowsAre(6, {
                     "",
                     "      MODEL NO.              MODEL DESCRIPTION",
                     "      ##############         #########################################",
                     "",
                     "",
                     "",
                     "      FREQUENCY RANGE",
                     "      ###############",
                 }));
  // The row comparison sees a rule only as '#', so the character code itself is checked once, at
  // the first cell of the rule under MODEL NO.
  EXPECT_EQ(term.grid().cells[8][6].ch, 0xC4);
  EXPECT_TRUE(rowsAre(
      23, {"HELP    CREATE                                                             EXIT",
           "       NEW MODEL"}));
  EXPECT_EQ(promptLine(1), "Press the UP or DOWN arrow keys to");
  EXPECT_EQ(promptLine(2), "enter data for current item.");
  EXPECT_EQ(modelItem(), std::string(14, ' '));
  EXPECT_TRUE(modelIsCurrent());
  // The range item is already laid out as a value field although it is still blank.
  EXPECT_EQ(attrAt(14, 6), program.attrs.value);
  EXPECT_EQ(rangeItem(), std::string(11, ' '));
}

TEST_F(ModelScreenTest, TabWithoutAModelIsRefused) {
  // All three keys that move between items are refused alike. The beeps are cleared in each pass,
  // so the count of 1 belongs to that key alone.
  for (const int k : {key::Tab, key::Enter, key::ShiftTab}) {
    backend.beeps.clear();
    press({k});
    runToWait();
    EXPECT_EQ(errorLine(), "Select model number first.");
    EXPECT_EQ(beepCount(), 1);
    EXPECT_TRUE(modelIsCurrent());
    EXPECT_FALSE(rangeIsCurrent());
  }
}

TEST_F(ModelScreenTest, UpCyclesTheTwelveModelsAndEveryStepClearsTheRange) {
  // Step 13 shows the wrap from model 12 back to 1. Step 3, for example, goes Up twice to model 2,
  // chooses a range, returns with Shift-Tab and goes Up to model 3, whose range must be 0 again.
  for (int step = 1; step <= 13; ++step) {
    const int expected = step == 13 ? 1 : step;
    // Before the last Up a range is chosen: the Up clears it.
    repeat(key::Up, step - 1);
    // In step 1 no model is chosen yet and Tab would be refused, so there is no range to choose
    // beforehand.
    if (step > 1) press({key::Tab, key::Up, key::ShiftTab});
    press({key::Up});
    runToWait();
    // Model numbers count from 1, the table from 0.
    const RadioModel& model = ModelTable[static_cast<size_t>(expected - 1)];
    EXPECT_EQ(modelItem(), model.modelNumber) << step;
    // The description is padded with blanks and cut to the 45 columns of its field, so leftovers
    // of a longer description from the model before would be noticed.
    EXPECT_EQ(description(), (std::string(model.description) + std::string(45, ' ')).substr(0, 45));
    EXPECT_EQ(selection().model, expected);
    EXPECT_EQ(selection().range, 0) << step;
    EXPECT_EQ(rangeItem(), std::string(11, ' ')) << step;
    EXPECT_TRUE(modelIsCurrent());
    EXPECT_EQ(attrAt(9, 29), program.attrs.value);
  }
}

TEST_F(ModelScreenTest, DownFromNothingGoesToTheLastModel) {
  const std::vector<int> expected = {12, 11, 10};
  // Each run starts with nothing selected, so one Down gives 12, two give 11 and three give 10.
  for (size_t i = 0; i < expected.size(); ++i) {
    repeat(key::Down, static_cast<int>(i + 1));
    runToWait();
    EXPECT_EQ(selection().model, expected[i]);
  }
  press({key::Up, key::Down});
  runToWait();
  EXPECT_EQ(selection().model, 12);  // Down from 1 goes round
}

TEST_F(ModelScreenTest, RangesCycleWithinTheBandOfTheModel) {
  struct Case {
    int model;
    int key;
    std::vector<const char*> ranges;
  } cases[] = {
      {7, key::Up, {"136-162 MHz", "146-174 MHz", "136-162 MHz"}},
      {7, key::Down, {"146-174 MHz", "136-162 MHz", "146-174 MHz"}},
      {9, key::Up, {"403-430 MHz", "440-470 MHz", "403-430 MHz"}},
      {9, key::Down, {"440-470 MHz", "403-430 MHz", "440-470 MHz"}},
  };
  // The Ups first bring the model up from nothing, so nine of them give model 9. From an empty
  // range Up enters at the first one and Down at the last; the third press of either shows the
  // wrap, since these models have two ranges each.
  for (const Case& c : cases)
    for (size_t n = 1; n <= c.ranges.size(); ++n) {
      repeat(key::Up, c.model);
      press({key::Tab});
      repeat(c.key, static_cast<int>(n));
      runToWait();
      EXPECT_EQ(rangeItem(), c.ranges[n - 1]) << c.model << " " << n;
      EXPECT_TRUE(rangeIsCurrent());
      EXPECT_FALSE(modelIsCurrent());
    }
}

TEST_F(ModelScreenTest, UnknownModelAndRangeShowInvalidAndStepToTheFirst) {
  // The codeplug must be there first: a run without one begins with an empty selection, and the
  // invalid numbers set next would not be seen.
  useCodeplug(2, 1);
  program.session.model = {99, 99, false};
  runToWait();
  EXPECT_EQ(modelItem(), "INVALID       ");
  EXPECT_EQ(description(), std::string(45, ' '));
  EXPECT_EQ(rangeItem(), "INVALID    ");
  press({key::Tab, key::Up});
  runToWait();
  // That INVALID is still shown also proves that Tab reached the range item: had the Up stepped
  // the model, the range would have been cleared.
  EXPECT_EQ(rangeItem(), "INVALID    ");  // no band to step in
  press({key::Up});
  runToWait();
  EXPECT_EQ(modelItem(), "QTR-DVS056-A00");
}

TEST_F(ModelScreenTest, LeavingCreatesTheCodeplugAndShowsItsModel) {
  // Nine Ups choose model 9 and Down its last range. No key asks for the codeplug to be made; F10
  // alone does it on the way out.
  repeat(key::Up, 9);
  press({key::Tab, key::Down, key::F10});
  runToEnd();
  const CodeplugSession& s = program.session;
  EXPECT_TRUE(s.haveCodeplug);
  EXPECT_FALSE(program.returnToMainMenu);
  EXPECT_EQ(s.image.internal[InternalMap::kModelRange], 0xA3);
  EXPECT_EQ(s.memoryClass, MemoryClass::class0);
  // The frame's heading on row 2 must show the new model as soon as the screen has been left.
  EXPECT_TRUE(showsAt(2, 18, "Model: QTR-TUS056-A00"));
  EXPECT_EQ(errorLine(), "");
}

TEST_F(ModelScreenTest, EscWithModelAndRangeStillCreatesTheCodeplug) {
  repeat(key::Up, 5);
  // Model 5 is a digital one, and the second Up takes its second range. Esc differs from F10 only
  // in asking for the main menu; it does not abandon the choice.
  press({key::Tab, key::Up, key::Up, key::Esc});
  runToEnd();
  EXPECT_TRUE(program.returnToMainMenu);
  EXPECT_TRUE(program.session.haveCodeplug);
  EXPECT_EQ(program.session.image.internal[InternalMap::kModelRange], 0x12);
  EXPECT_TRUE(program.session.model.digital);
}

TEST_F(ModelScreenTest, LeavingWithoutModelOrRangeCreatesNothing) {
  // With nothing entered the message is about the model, so the model is checked before the range.
  // In the last case a range had been chosen, but stepping the model afterwards cleared it, and
  // leaving counts it as missing.
  struct Case {
    std::vector<int> keys;
    const char* message;
  } cases[] = {
      {{key::F10}, "Model number not entered-can't create"},
      {{key::Up, key::Up, key::Esc}, "Freq. range not entered - can't create"},
      {{key::Up, key::Tab, key::Up, key::ShiftTab, key::Up, key::F10},
       "Freq. range not entered - can't create"},
  };
  // The session is not reset between the cases; this works because none of them creates a
  // codeplug.
  for (const Case& c : cases) {
    backend.keys.assign(c.keys.begin(), c.keys.end());
    backend.beeps.clear();
    runToEnd();
    EXPECT_EQ(errorLine(), c.message);
    EXPECT_EQ(beepCount(), 1);
    EXPECT_FALSE(program.session.haveCodeplug);
  }
}

TEST_F(ModelScreenTest, ModelChangeOfACodeplugIsRefusedAndTheScreenComesBack) {
  useCodeplug(2, 1);
  const CodeplugImage before = program.session.image;
  // Two Ups move from model 2 to 4 and clear the range. The complaint is still about the model
  // change and not about the missing range, so the refusal comes first.
  press({key::Up, key::Up, key::F10});
  runToWait();
  EXPECT_EQ(errorLine(), "Model number change not allowed.");
  // Both items are back at the values of the codeplug, and the screen is waiting for keys instead
  // of having returned.
  EXPECT_EQ(modelItem(), "QTR-DVS128-A00");
  EXPECT_EQ(rangeItem(), "136-162 MHz");
  EXPECT_TRUE(modelIsCurrent());
  EXPECT_EQ(selection().model, 2);
  EXPECT_EQ(selection().range, 1);
  EXPECT_EQ(program.session.image.internal, before.internal);
  // Left again without a change, the codeplug stays as it was.
  press({key::F10});
  runToEnd();
  EXPECT_EQ(program.session.image.internal, before.internal);
  EXPECT_EQ(selection().model, 2);
}

TEST_F(ModelScreenTest, RangeOfAVhfCodeplugChangesButAUhfOneKeepsItsRange) {
  useCodeplug(2, 1);
  press({key::Tab, key::Up, key::F10});
  runToEnd();
  // The range is in the low three bits of this byte; the upper bits are masked off because they
  // are not what this test is about.
  EXPECT_EQ(program.session.image.internal[InternalMap::kModelRange] & 0x07, 2);
  EXPECT_EQ(selection().range, 2);

  // A second codeplug replaces the first. On model 9 the Up would go round from 440-470 MHz to
  // 403-430 MHz, which the screen lets the user choose but refuses on leaving.
  useCodeplug(9, 4);
  press({key::Tab, key::Up, key::F10});
  runToWait();
  EXPECT_EQ(errorLine(), "Frequency range change not allowed.");
  EXPECT_EQ(rangeItem(), "440-470 MHz");
  EXPECT_TRUE(modelIsCurrent());  // the screen starts again at item 1
}

TEST_F(ModelScreenTest, HelpForEachItem) {
  // Each .H opens a section, and the sections stand in the order of the items: the first for the
  // model number, the second for the range.
  files.put("model.hlp", ".H\n.P\nTHE MODEL NUMBER TEXT\n.H\n.P\nTHE FREQUENCY RANGE TEXT\n");
  press({key::F1});
  runToWait();
  EXPECT_TRUE(showsAt(4, 1, "MODEL HELP"));
  EXPECT_NE(screen().find("THE MODEL NUMBER TEXT"), std::string::npos);
  // Up comes first because Tab is refused while no model is chosen.
  press({key::Up, key::Tab, key::F1});
  runToWait();
  EXPECT_NE(screen().find("THE FREQUENCY RANGE TEXT"), std::string::npos);
  // F10 inside the help closes only the help, so the model screen is still there and waiting
  // afterwards.
  press({key::Up, key::Tab, key::F1, key::F10});
  runToWait();
  EXPECT_TRUE(showsAt(4, 1, "CHANGE/ CREATE/ VIEW: MODEL"));
  EXPECT_TRUE(rangeIsCurrent());  // the item is kept
  // Esc in the help leaves the screen as Esc does: the codeplug is made.
  press({key::Up, key::Tab, key::Up, key::F1, key::Esc});
  runToEnd();
  EXPECT_TRUE(program.returnToMainMenu);
  EXPECT_TRUE(program.session.haveCodeplug);
}

TEST_F(ModelScreenTest, DiscardQuestionAndItsAnswers) {
  // Only Y discards. N and F5 both bring the model screen back, F5 with a beep, while F10 and Esc
  // leave the screen with the codeplug kept, just as they do outside the question.
  struct Case {
    int answer;
    bool waits;  // still on the model screen
    bool have;   // the codeplug is still there
    bool toMainMenu;
    int beeps;
  } cases[] = {
      {'y', true, false, false, 0},     {'N', true, true, false, 0},
      {key::F5, true, true, false, 1},  {key::F10, false, true, false, 0},
      {key::Esc, false, true, true, 0},
  };
  for (const Case& c : cases) {
    useCodeplug(7, 2);
    program.returnToMainMenu = false;
    // Cleared before the first of the two runs, so the count in the table also shows that asking
    // the question makes no sound.
    backend.beeps.clear();
    press({key::F2});
    runToWait();
    EXPECT_TRUE(showsAt(13, 12, "Do you want to discard current model and all of its data?"));
    EXPECT_EQ(promptLine(1), "Press Y to discard current model,");
    EXPECT_EQ(promptLine(2), "any other key to continue.");
    EXPECT_TRUE(rowsAre(7, {""}));  // the work area was cleared for it
    // F2 is needed again: the run above ended at the question, and a new run starts on the model
    // screen, with the codeplug untouched because nothing had answered.
    press({key::F2, c.answer});
    if (c.waits)
      runToWait();
    else
      runToEnd();
    EXPECT_EQ(program.session.haveCodeplug, c.have) << c.answer;
    EXPECT_EQ(program.returnToMainMenu, c.toMainMenu) << c.answer;
    EXPECT_EQ(beepCount(), c.beeps) << c.answer;
    if (c.waits) {
      EXPECT_TRUE(showsAt(7, 6, "MODEL NO."));
      // Model 7 is still shown where the codeplug was kept. After a discard the item is blank, as
      // on a first visit.
      EXPECT_EQ(modelItem(), c.have ? "QTR-TVS056-A00" : std::string(14, ' ')) << c.answer;
    }
  }
}

TEST_F(ModelScreenTest, ADiscardedCodeplugCanBeMadeAgainAsAnotherModel) {
  useCodeplug(7, 2);
  // Once the codeplug is gone the selection is empty too, so four Ups lead to model 4 and not to
  // one counted from 7. With no codeplug to protect, the change of model is not refused.
  press({key::F2, 'Y'});
  repeat(key::Up, 4);
  press({key::Tab, key::Up, key::F10});
  runToEnd();
  EXPECT_TRUE(program.session.haveCodeplug);
  EXPECT_EQ(program.session.image.internal[InternalMap::kModelRange], 0x21);
  EXPECT_EQ(program.session.memoryClass, MemoryClass::class1);
  EXPECT_TRUE(showsAt(2, 18, "Model: QTR-DUS128-A00"));
}

TEST_F(ModelScreenTest, OtherKeysOnlyBeep) {
  press({key::Up});
  runToWait();
  // Beeps add up over both runs, so the count so far is kept and the difference taken.
  const int beeps = beepCount();
  const auto before = cells();
  // The leading Up only rebuilds the picture of the first run, as the selection starts empty
  // again. The five keys after it are the ones that must beep and change no cell.
  press({key::Up, key::F3, key::F9, 'q', key::Home, key::Left});
  runToWait();
  EXPECT_EQ(beepCount(), beeps + 5);
  EXPECT_EQ(firstDifference(before, cells()), "");
}

// On the MODEL screen keys are taken in order, but a question flushes: a Y
// that came with the F2 that asks it, or typed ahead of it, never answers it.
TEST_F(ModelScreenTest, AKeyTypedBeforeTheDiscardQuestionDoesNotAnswerIt) {
  useCodeplug(7, 2);
  press({key::F2, test::together('Y'), test::typeAhead('Y')});
  runToWait();
  // Had either Y been read as the answer, the model screen would be back here and the codeplug
  // gone.
  EXPECT_TRUE(showsAt(13, 12, "Do you want to discard current model and all of its data?"));
  EXPECT_TRUE(program.session.haveCodeplug);
  press({'N'});
  runToWait();
  EXPECT_TRUE(program.session.haveCodeplug);
  EXPECT_TRUE(showsAt(7, 6, "MODEL NO."));
}

}  // namespace
}  // namespace qtr
