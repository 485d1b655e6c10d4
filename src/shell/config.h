#pragma once
// The configuration file "qtr5500.cfg": three bytes in the working folder
// (display type, archive drive letter, adapter port).
#include "base/app_config.h"
#include "platform/file_system.h"

namespace qtr {

inline constexpr const char* kConfigFileName = "qtr5500.cfg";

// Reads the file into `config`, one field at a time: a failure at a later
// byte leaves the earlier fields taken from the file. True on success.
bool loadConfig(FileSystem& files, AppConfig& config);
// Writes the three bytes; reports nothing when the file cannot be written.
void saveConfig(FileSystem& files, const AppConfig& config);
// The start-up rule: load, and after any failure reset to the defaults
// (monochrome, the current drive, port 1) and save at once.
void loadOrResetConfig(FileSystem& files, AppConfig& config);

}  // namespace qtr
