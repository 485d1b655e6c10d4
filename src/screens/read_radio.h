#pragma once
// READ RADIO: copies the codeplug of the connected radio (both EEPROMs)
// into the codeplug image, checks it and makes it the current codeplug.
#include "screens/program.h"

namespace qtr {

// The screen of F2 on the GET/SAVE/PROGRAM MENU; the menu has already
// reset the codeplug data. Returns to the menu; Esc sets returnToMainMenu.
void readRadioScreen(Program& p);

// The read operation: true when the image holds a complete codeplug whose
// size words are valid (the memory class is set from the external one).
// On failure or cancellation a message has been shown. The link is closed
// in every case.
bool readRadio(Program& p);

}  // namespace qtr
