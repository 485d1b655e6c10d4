// Arbitrary bytes as the configuration file: whatever it holds, loading
// gives settings the program can run with (a known display type, a drive
// letter A to F, port 1 or 2), and a file that loads is read back the same.
#include <cstddef>
#include <cstdint>

#include "fixed_file_system.h"
#include "shell/config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qtr;
  fuzz::FixedFileSystem files;
  files.bytes.assign(data, data + size);
  AppConfig config;
  const bool loaded = loadConfig(files, config);
  AppConfig started;
  loadOrResetConfig(files, started);
  auto usable = [](const AppConfig& c) {
    return c.displayType <= 1 && c.archiveDrive >= 'A' && c.archiveDrive <= 'F' &&
           (c.adapterPort == 1 || c.adapterPort == 2);
  };
  if (!usable(started) || (loaded && !usable(config))) __builtin_trap();
  if (loaded &&
      (config.displayType != started.displayType || config.archiveDrive != started.archiveDrive ||
       config.adapterPort != started.adapterPort))
    __builtin_trap();
  return 0;
}
