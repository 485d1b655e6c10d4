/*
 * Keeps three settings as raw bytes and falls back to defaults at start-up: a load that fails is
 * followed by a reset and an immediate save, so that the next start has a complete file to read if
 * the write succeeds.
 */
#include "shell/config.h"

#include <vector>

namespace qtr {

bool loadConfig(FileSystem& files, AppConfig& config) {
  std::vector<uint8_t> bytes;
  const int err = files.readFile(kConfigFileName, bytes, 3);
  if (err != 0 || bytes.size() < 3) return false;
  config.displayType = bytes[0];
  if (bytes[0] > 1) return false;
  config.archiveDrive = static_cast<char>(bytes[1]);
  // Only upper-case letters pass: 'C' is accepted, 'c' fails the load.
  if (bytes[1] < 'A' || bytes[1] > 'F') return false;
  config.adapterPort = bytes[2];
  return bytes[2] == 1 || bytes[2] == 2;
}

void saveConfig(FileSystem& files, const AppConfig& config) {
  // The order of the bytes must match loadConfig, which reads them by position.
  const uint8_t bytes[3] = {config.displayType, static_cast<uint8_t>(config.archiveDrive),
                            static_cast<uint8_t>(config.adapterPort & 0xFF)};
  std::unique_ptr<WritableFile> file;
  if (files.createFile(kConfigFileName, file) != 0) return;
  file->write(bytes, sizeof bytes);
  file->close();
}

void loadOrResetConfig(FileSystem& files, AppConfig& config) {
  if (loadConfig(files, config)) return;
  config.displayType = 0;
  // The current drive is always C here, so the drive is always reset.
  if (kCurrentDrive >= 'A' && kCurrentDrive <= 'F') config.archiveDrive = kCurrentDrive;
  config.adapterPort = 1;
  saveConfig(files, config);
}

}  // namespace qtr
