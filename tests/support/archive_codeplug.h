#pragma once
// A small fleet codeplug as an archive file, made the way the program makes
// one: created for model 3 (UHF dash mount, 56 modes, 8 zones) in range 4
// (440-470 MHz), edited in the working copy, finished and saved.
#include <cstring>
#include <memory>
#include <vector>

#include "codeplug/encode.h"
#include "codeplug/session.h"
#include "codeplug/working_codeplug.h"
#include "rules/names.h"
#include "rules/synth_word.h"
#include "support/new_codeplug.h"
#include "transfer/archive_format.h"

namespace qtr::testing {

inline void setFrequency(ModeEntry& mode, Direction direction, double mhz) {
  const SynthWord word = encodeSynthWord(mhz, direction, 4).word;
  if (direction == Direction::receive)
    mode.setRxWord(word);
  else
    mode.setTxWord(word);
}

// Mode 1 "DISPATCH": transmit 460.0125 MHz with CT 112.3 Hz, receive
// 465.0125 MHz with DCS 023. Mode 2 (its default name): receive only,
// 460.0250 MHz, busy lockout, singletone 2200 Hz. Zone A "NORTH" holds
// mode 1. Serial number 1234567890, description FLEET 7 CAR 12.
inline std::unique_ptr<CodeplugSession> fleetCodeplug() {
  auto s = newCodeplug(3, 4);
  WorkingCodeplug& w = s->working;
  addMode(w, s->image, s->options, 2);
  setModeCount(s->image, 2);

  ModeEntry& one = w.mode(1);
  storeName("DISPATCH", one);
  setFrequency(one, Direction::transmit, 460.0125);
  setFrequency(one, Direction::receive, 465.0125);
  w.modeCode(1).setTxCode(0x8000 + 1123);
  w.modeCode(1).setRxCode(0xF864);

  ModeEntry& two = w.mode(2);
  setFrequency(two, Direction::receive, 460.025);
  two.bytes[ModeEntry::kTimerBusy] |= ModeEntry::kBusyLockout;
  w.modeTone(2).setFrequency(2200);
  w.modeTone(2).setDuration(29);

  storeName("NORTH", w.zone(1));
  w.zone(1).modeByte(1) |= ZoneEntry::kInZone;

  std::memcpy(s->image.internal.data() + InternalMap::kSerialNumber, "1234567890", 10);
  s->image.description.fill('\0');
  std::memset(s->image.description.data(), ' ', 78);
  std::memcpy(s->image.description.data(), "FLEET 7 CAR 12", 14);
  s->image.trailerWords = {1, 0};
  finishEditing(*s);
  return s;
}

// The archive file of a session, checksums computed as SAVE computes them.
inline std::vector<uint8_t> archiveBytes(CodeplugSession& s) {
  computeChecksums(s.image, s.memoryClass);
  return encodeArchive(s.image, s.memoryClass);
}

}  // namespace qtr::testing
