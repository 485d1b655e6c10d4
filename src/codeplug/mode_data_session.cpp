/*
 * Grows or trims the modes one at a time, storing the count in the image after each step; the
 * spans used afterwards take their length from it.
 */
#include "codeplug/mode_data_session.h"

#include "codeplug/in_use.h"
#include "rules/frequency.h"
#include "rules/tune_up.h"

namespace qtr {

int openAllModes(CodeplugSession& session) {
  const int capacity = layoutOf(session.memoryClass).maxModes;
  for (int m = modesInUse(session) + 1; m <= capacity; ++m) {
    if (!addMode(session.working, session.image, session.options, m)) break;
    setModeCount(session.image, m);
  }
  return modesInUse(session);
}

void closeModeData(CodeplugSession& session) {
  int last = modesInUse(session);
  // With modes 4 and 5 of 5 blank the count ends at 3; a blank mode below a used one stays.
  while (last > 1 && session.working.mode(last).isBlank()) {
    removeLastMode(session.working, session.image, last);
    --last;
    setModeCount(session.image, last);
  }

  const auto range = static_cast<FrequencyRange>(session.model.range);
  markClockHarmonics(modesInUseOf(session), range);
  // Has to come before the filter bits, which are assigned from the split held in session.tuneUp.
  computeTuneUp(session.tuneUp, rxFrequenciesInUse(session), range);
  if (receiveSpread(rxFrequenciesInUse(session)).spread() >= 0.0)
    assignFilterBits(modesInUseOf(session), rxFrequenciesInUse(session), session.tuneUp.split);
}

}  // namespace qtr
