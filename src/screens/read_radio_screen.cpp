#include "screens/read_radio_screen.h"

#include "rules/duration_text.h"
#include "screens/current_codeplug.h"
#include "screens/radio_screen.h"
#include "screens/radio_transfer_hooks.h"
#include "screens/transfer_log.h"
#include "transfer/radio_backup.h"
#include "tui/frame.h"

namespace qtr {

namespace {

constexpr TransferScreen kReadTransfer{
    "Reading data from radio codeplug...",
    "Do you want to proceed to read this radio?",
    StopRule::AfterBlock,
};

// F2: the read, the checks of the image, and on success the new codeplug.
std::string readAndLoad(Program& p) {
  TransferLog log(p, "READ");
  const TransferResult r = readRadioOnScreen(p);
  // Stopped by a termination signal, the program ends at once: no words.
  if (r.end == TransferEnd::Cancelled && !p.term.terminateRequested())
    showError(p, kReadingStopped);
  if (!r.ok()) {
    log.finish(r);
    return {};
  }
  drawIdentificationFields(p);
  // The radio's contents as they were, before anything can be changed: a
  // backup that cannot be written is told, and the read stands.
  const MaybeMessage backup =
      writeRadioBackup(p.files, p.clock, p.session.image, p.session.memoryClass, log.backupFile());
  if (backup) showMessage(p, *backup);
  log.finish(r, !backup);
  return "Reading is complete.";
}

// Both sizes of radio, as the size is known only once the read has begun.
std::string readTimeLine(Program& p) {
  return "About " + roughDuration(readTimeNs(p.bus, MemoryClass::class0)) + " (2 KiB radio), " +
         roughDuration(readTimeNs(p.bus, MemoryClass::class1)) + " (8 KiB).";
}

constexpr RadioScreen kReadRadioScreen{
    "GET/ SAVE/ PROGRAM: READ RADIO",
    "Press F2 to read data from radio codeplug.",
    "READ RADIO",
    2,
    readTimeLine,
};

}  // namespace

TransferResult readRadioOnScreen(Program& p) {
  const TransferResult r = readRadio(radioLinkOf(p), p.session, transferHooks(p, kReadTransfer));
  showTransferEnd(p, r, false);
  return r;
}

void runReadRadioScreen(Program& p) {
  runRadioScreen(p, kReadRadioScreen, readAndLoad);
}

}  // namespace qtr
