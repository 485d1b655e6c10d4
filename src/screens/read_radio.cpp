#include "screens/read_radio.h"

#include <algorithm>

#include "codeplug/image.h"
#include "codeplug/post_load.h"
#include "codeplug/working_codeplug.h"
#include "screens/current_codeplug.h"
#include "screens/radio_link.h"
#include "screens/radio_transfer.h"
#include "screens/version_warning_screen.h"
#include "transfer/radio_backup.h"
#include "transfer/serial_bus.h"
#include "tui/frame.h"
#include "tui/progress_bar.h"

namespace qtr {

namespace {

// Reads block `block` of 256 bytes at `address` into `image` at 256 x block.
bool readBlock(Program& p, uint16_t address, uint8_t* image, int block) {
  TransferBuffer buffer{};
  const uint8_t result = runTransaction(p, bus::readBytes, kBlockSize - 1, address, buffer.data());
  if (result != bus::ok) {
    showBusError(p, result);
    return false;
  }
  std::copy(buffer.begin(), buffer.end(), image + kBlockSize * block);
  return true;
}

bool readBlocks(Program& p) {
  CodeplugSession& s = p.session;
  for (int block = 0; block < kInternalBlocks; ++block) {
    if (!readBlock(p, internalBlockAddress(block), s.image.internal.data(), block)) return false;
    if (block == 0) {
      if (const MaybeMessage m = checkInternalSize(s.image)) {
        showMessage(p, *m);
        return false;
      }
    }
    addProgressMarks(p, kInternalBlockMarks);
  }
  // The size word in the first block tells how many blocks follow.
  for (int block = 0; block < externalBlocks(s.memoryClass); ++block) {
    if (!readBlock(p, externalBlockAddress(block), s.image.external.data(), block)) return false;
    if (block == 0) {
      if (const MaybeMessage m = checkExternalSize(s.image, s.memoryClass)) {
        showMessage(p, *m);
        return false;
      }
    }
    addProgressMarks(p, externalBlockMarks(s.memoryClass, block));
  }
  return true;
}

bool readAfterLinkOpen(Program& p) {
  if (identifyRadio(p) != 0) return false;
  if (radioVersionCheck(p) != 0 &&
      !proceedDespiteWarning(p, "Do you want to proceed to read this radio?"))
    return false;
  clearPromptLines(p);
  clearWorkArea(p);
  writeCentred(p, 12, "Reading data from radio codeplug...");
  showPrompt(p, "Please wait.", 1);
  drawProgressFrame(p);
  return readBlocks(p);
}

// F2: the read, the checks of the image, and on success the new codeplug.
const char* readAndLoad(Program& p) {
  if (!readRadio(p)) return nullptr;
  if (const MaybeMessage m = acceptImage(p.session)) {
    showMessage(p, *m);
    return nullptr;
  }
  drawIdentificationFields(p);
  // The radio's contents as they were, before anything can be changed: a
  // backup that cannot be written is told, and the read stands.
  if (const MaybeMessage m =
          writeRadioBackup(p.files, p.clock, p.session.image, p.session.memoryClass))
    showMessage(p, *m);
  return "Reading is complete.";
}

constexpr RadioScreen kReadRadioScreen{
    "GET/ SAVE/ PROGRAM: READ RADIO",
    "Press F2 to read data from radio codeplug.",
    "READ RADIO",
    2,
};

}  // namespace

bool readRadio(Program& p) {
  const bool ok = openRadioLink(p, false) && readAfterLinkOpen(p);
  closeRadioLink(p);
  return ok;
}

void readRadioScreen(Program& p) {
  runRadioScreen(p, kReadRadioScreen, readAndLoad);
}

}  // namespace qtr
