/*
 * Programs a radio from the codeplug image in memory and then proves the write by reading it back.
 * The write and the verification are separate links, each opened and closed by its own function.
 * The radio's serial number is copied into the image first, so the later block writes carry it
 * back to the radio. After the checks have passed, checksums are computed and the internal EEPROM
 * is written, then the external one, with the bus settle time changed in between. A failed step
 * shows its message and ends the run.
 */
#include "screens/program_radio.h"

#include <algorithm>

#include "codeplug/image.h"
#include "screens/program_checks.h"
#include "screens/radio_link.h"
#include "screens/radio_transfer.h"
#include "screens/version_warning_screen.h"
#include "transfer/serial_bus.h"
#include "tui/frame.h"
#include "tui/progress_bar.h"

namespace qtr {

namespace {

// Write settle times of the bus driver, in delay units, per EEPROM.
constexpr uint8_t kInternalSettle = 134;
constexpr uint8_t kSmallExternalSettle = 108;
constexpr uint8_t kLargeExternalSettle = 40;
// The radio stores the last block before it is read back.
constexpr int kVerifyWaitTicks = 37;
constexpr uint16_t kSerialNumberAddress = 0xB7F6;

// Redraws the work area and the progress frame, so the marks of the transfer that follows start on
// a fresh bar; programming and verification each call it.
void beginTransfer(Program& p, const char* text) {
  clearPromptLines(p);
  clearWorkArea(p);
  writeCentred(p, 12, text);
  showPrompt(p, "Please wait.", 1);
  drawProgressFrame(p);
}

// A failed transaction: the work area gives way to the bus error message.
bool busFailed(Program& p, uint8_t result) {
  // The result is true for a failure, so callers leave at once when it holds; success leaves the
  // screen untouched.
  if (result == bus::ok) return false;
  clearWorkArea(p);
  showBusError(p, result);
  return true;
}

bool readSerialNumber(Program& p) {
  TransferBuffer buffer{};
  // The driver takes the index of the last byte rather than a length, hence the minus one here and
  // in the block transfers: a 256-byte block is requested as 255.
  const uint8_t result = runTransaction(p, bus::readBytes, InternalMap::kSerialLength - 1,
                                        kSerialNumberAddress, buffer.data());
  if (busFailed(p, result)) return false;
  // This changes the session's image, not a copy: the serial number that came with the codeplug is
  // replaced before anything is written. After a bus failure the image is left as it was.
  std::copy_n(buffer.begin(), InternalMap::kSerialLength,
              p.session.image.internal.begin() + InternalMap::kSerialNumber);
  return true;
}

bool writeBlock(Program& p, uint16_t address, const uint8_t* source) {
  TransferBuffer buffer{};
  // The driver takes a non-const pointer, so the block goes through a local buffer and the image
  // stays out of its reach.
  std::copy_n(source, kBlockSize, buffer.begin());
  return !busFailed(p, runTransaction(p, bus::writeBytes, kBlockSize - 1, address, buffer.data()));
}

bool writeBlocks(Program& p) {
  CodeplugSession& s = p.session;
  // The settle time is state of the shared bus object and applies to the writes that follow, so it
  // must be set before the first block of each EEPROM.
  p.bus.settleTime = kInternalSettle;
  for (int block = 0; block < kInternalBlocks; ++block) {
    if (!writeBlock(p, internalBlockAddress(block), s.image.internal.data() + kBlockSize * block))
      return false;
    addProgressMarks(p, kInternalBlockMarks);
  }
  p.bus.settleTime =
      s.memoryClass == MemoryClass::class0 ? kSmallExternalSettle : kLargeExternalSettle;
  // The memory class decides how many blocks follow. An error stops the loop at once, and the
  // blocks already written stay in the radio.
  for (int block = 0; block < externalBlocks(s.memoryClass); ++block) {
    if (!writeBlock(p, externalBlockAddress(block), s.image.external.data() + kBlockSize * block))
      return false;
    // Both sizes give the same bar length: 8 blocks of 6 marks make 48, and 32 blocks of 1 and 2
    // in turn also make 48.
    addProgressMarks(p, externalBlockMarks(s.memoryClass, block));
  }
  return true;
}

bool programAfterLinkOpen(Program& p) {
  // The order matters: identification supplies the radio data that the version check and the later
  // checks use, and nothing is written until all of them have passed or the technician has
  // accepted the version warning.
  if (!readSerialNumber(p)) return false;
  if (identifyRadio(p) != 0) return false;
  if (radioVersionCheck(p) != 0 &&
      !proceedDespiteWarning(p, "Do you want to proceed to program this radio?"))
    return false;
  if (!checkBeforeProgramming(p, p.session.radio.identByte)) return false;
  beginTransfer(p, "Programming data into radio codeplug...");
  // Checksums come after the checks because those may still put a typed serial number into the
  // image; they are computed over the bytes about to be sent.
  computeChecksums(p.session.image, p.session.memoryClass);
  return writeBlocks(p);
}

// Reads block `block` back and compares it with `expected`. False after a
// bus failure or a difference, with the message shown.
bool verifyBlock(Program& p, uint16_t address, const uint8_t* expected, const char* difference,
                 VerifyResult& r) {
  TransferBuffer buffer{};
  if (busFailed(p, runTransaction(p, bus::readBytes, kBlockSize - 1, address, buffer.data()))) {
    r.busFailure = true;
    return false;
  }
  // The whole 256-byte buffer is compared, so `expected` must point to at least that many bytes.
  if (!std::equal(buffer.begin(), buffer.end(), expected)) {
    clearWorkArea(p);
    showError(p, difference);
    r.verificationFailure = true;
    return false;
  }
  return true;
}

void verifyAfterLinkOpen(Program& p, VerifyResult& r) {
  // Verification compares with the image as programRadio left it, with the radio's serial number
  // and the new checksums; the image must not change between the two.
  const CodeplugSession& s = p.session;
  for (int block = 0; block < kInternalBlocks; ++block) {
    if (!verifyBlock(p, internalBlockAddress(block), s.image.internal.data() + kBlockSize * block,
                     "Verification error in internal EEPROM.", r))
      return;
    addProgressMarks(p, kInternalBlockMarks);
  }
  for (int block = 0; block < externalBlocks(s.memoryClass); ++block) {
    if (!verifyBlock(p, externalBlockAddress(block), s.image.external.data() + kBlockSize * block,
                     "Verification error in external EEPROM.", r))
      return;
    addProgressMarks(p, externalBlockMarks(s.memoryClass, block));
  }
}

// F2: program, wait for the radio, verify.
const char* programAndVerify(Program& p) {
  // A null result tells the screen that no completion text is due, as the message for the failure
  // has already been shown.
  if (!programRadio(p)) return nullptr;
  p.term.waitTicks(kVerifyWaitTicks);
  beginTransfer(p, "Verifying data in radio codeplug...");
  if (!verifyRadio(p).ok()) return nullptr;
  return "Programming is complete.";
}

constexpr RadioScreen kProgramRadioScreen{
    "GET/ SAVE/ PROGRAM: PROGRAM RADIO",
    "Press F2 to program data into radio codeplug.",
    "PROGRAM RADIO",
    3,
};

}  // namespace

MaybeMessage programRefusal(const CodeplugSession& session) {
  if (!session.imageProblem) return std::nullopt;
  return errorMessage(session.imageProblem->line1, "Nothing has been sent to the radio.");
}

bool programRadio(Program& p) {
  // The close runs outside the && chain, so it also follows a failed open, a refused warning or a
  // broken write.
  const bool ok = openRadioLink(p, true) && programAfterLinkOpen(p);
  closeRadioLink(p);
  return ok;
}

VerifyResult verifyRadio(Program& p) {
  VerifyResult r;
  // A link that cannot be opened counts as a bus failure; otherwise the untouched result would
  // read as ok.
  if (openRadioLink(p, true))
    verifyAfterLinkOpen(p, r);
  else
    r.busFailure = true;
  closeRadioLink(p);
  return r;
}

void programRadioScreen(Program& p) {
  // The refusal comes before any drawing or bus traffic, leaving the menu on screen behind the
  // message.
  if (const MaybeMessage refusal = programRefusal(p.session)) {
    showMessage(p, *refusal);
    return;
  }
  runRadioScreen(p, kProgramRadioScreen, programAndVerify);
}

}  // namespace qtr
