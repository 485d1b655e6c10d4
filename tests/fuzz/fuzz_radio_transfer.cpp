// A radio is outside input too: any identification byte, software version,
// serial number and EEPROM contents, read with READ RADIO and, when that
// gives a codeplug, programmed back with PROGRAM RADIO and a few typed keys.
// Nothing may crash, a codeplug is present only when its checks passed, and
// a programming run that completes leaves the radio holding the image.
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "codeplug/image.h"
#include "codeplug/working_codeplug.h"
#include "fixed_file_system.h"
#include "key_script_backend.h"
#include "screens/program_radio_screen.h"
#include "screens/read_radio_screen.h"
#include "transfer/radio_sim.h"
#include "transfer/sim_uart.h"
#include "tui/keys.h"

namespace {

using qtr::fuzz::ScriptEnded;
using FuzzBackend = qtr::fuzz::KeyScriptBackend;
using qtr::fuzz::NullPrinter;

// Keys for the questions and the serial-number entry.
constexpr int kKeys[] = {'Y',
                         'N',
                         '0',
                         '7',
                         'A',
                         'F',
                         ' ',
                         'G',
                         qtr::key::Enter,
                         qtr::key::F10,
                         qtr::key::Esc,
                         qtr::key::Left,
                         qtr::key::Del,
                         qtr::key::Ins,
                         qtr::key::Backspace,
                         'Y'};

// Input layout: 0 identification byte; 1-6 the three version numbers; 7
// flags (bit 0 an 8 KiB external EEPROM, bit 1 the third version number
// into the internal EEPROM); 8-17 the serial number; 18-25
// keys; then the internal and the external EEPROM.
constexpr size_t kHeader = 26;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qtr;
  if (size < kHeader) return 0;
  RadioSimSetup setup;
  setup.identByte = data[0];
  setup.version = {static_cast<uint16_t>(data[1] << 8 | data[2]),
                   static_cast<uint16_t>(data[3] << 8 | data[4]),
                   static_cast<uint16_t>(data[5] << 8 | data[6])};
  setup.largeExternal = (data[7] & 1) != 0;
  setup.serialNumber.assign(reinterpret_cast<const char*>(data + 8), 10);

  VirtualClock clock;
  const auto radio = std::make_unique<RadioSimulator>(setup);
  const size_t internal = std::min(size - kHeader, radio->internal.size());
  std::memcpy(radio->internal.data(), data + kHeader, internal);
  const size_t external = std::min(size - kHeader - internal, radio->external.size());
  std::memcpy(radio->external.data(), data + kHeader + internal, external);
  // The serial number, and with flag bit 1 the revision word, go in as a
  // radio keeps them: with the internal checksum made to fit.
  radio->setSerialNumber(setup.serialNumber);
  if (data[7] & 2) radio->setRevisionWord(setup.version[2]);
  SimulatedPorts ports(*radio, clock, 1);

  FuzzBackend backend;
  Terminal term(backend, clock);
  qtr::fuzz::FixedFileSystem files;
  files.readable = false;
  NullPrinter printer;
  const std::unique_ptr<Program> program(new Program{term, files, printer, clock});
  Program& p = *program;
  p.bus.ports = &ports;
  p.config.adapterPort = 1;

  backend.keys = {key::F2, 'Y', 'X'};
  try {
    runReadRadioScreen(p);
  } catch (const ScriptEnded&) {
  }
  if (!p.session.haveCodeplug) return 0;
  if (verifyChecksums(p.session.image, p.session.memoryClass) || checkImageCounts(p.session.image))
    abort();  // a codeplug that did not pass its checks

  backend.keys = {key::F2};
  for (size_t i = 18; i < kHeader; ++i) backend.keys.push_back(kKeys[data[i] % 16]);
  try {
    runProgramRadioScreen(p);
  } catch (const ScriptEnded&) {
  }
  if (radio->writesTaken == 256u * (2 + (p.session.memoryClass == MemoryClass::class0 ? 8 : 32)) &&
      !std::equal(radio->internal.begin(), radio->internal.end(), p.session.image.internal.begin()))
    abort();  // everything was written, and the radio holds something else
  return 0;
}
