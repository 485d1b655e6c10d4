// Help files are outside text: any bytes, any keys, and the viewer must
// neither crash nor write outside the work area, the title, the message box
// and the key bar.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "fixed_file_system.h"
#include "key_script_backend.h"
#include "screens/program.h"
#include "tui/frame.h"
#include "tui/help_viewer.h"
#include "tui/keys.h"

namespace {

using qtr::fuzz::ScriptEnded;
using FuzzBackend = qtr::fuzz::KeyScriptBackend;
using qtr::fuzz::NullPrinter;

constexpr int kKeys[] = {qtr::key::F1,  qtr::key::F2,  qtr::key::F3, qtr::key::F4,
                         qtr::key::F5,  qtr::key::F6,  qtr::key::F7, qtr::key::F8,
                         qtr::key::F9,  qtr::key::F1,  qtr::key::F1, qtr::key::F2,
                         qtr::key::Esc, qtr::key::F10, 'A',          qtr::key::Enter};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  qtr::VirtualClock clock;
  FuzzBackend backend;
  qtr::Terminal term(backend, clock);
  qtr::fuzz::FixedFileSystem files;
  files.missing.insert("missing.hlp");
  NullPrinter printer;
  qtr::Program p{term, files, printer, clock};
  p.session.haveCodeplug = (data[0] & 0x80) != 0;
  const size_t keyCount = data[0] & 0x3F;
  const int section = data[1] % 12;
  size_t at = 2;
  for (size_t i = 0; i < keyCount && at < size; ++i, ++at)
    backend.keys.push_back(kKeys[data[at] % 16]);
  files.bytes.assign(data + at, data + size);

  qtr::drawFrame(p);
  const auto before = term.grid().cells;
  try {
    qtr::showHelp(p, section == 11 ? "" : "FUZZ", section == 10 ? "missing.hlp" : "qtr.hlp",
                  section);
  } catch (const ScriptEnded&) {
  }
  // The frame's rows and its left edge are never written.
  for (const int r : {0, 5, 21})
    for (int c = 0; c < qtr::kScreenCols; ++c)
      if (!(term.grid().cells[r][c] == before[r][c])) abort();
  for (int r = 6; r <= 20; ++r)
    if (!(term.grid().cells[r][0] == before[r][0])) abort();
  return 0;
}
