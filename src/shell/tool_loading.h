#pragma once
// Reading the files the tool is given: the reason of a failure on standard
// error, the exit status to leave with.
#include <cstdint>
#include <string>
#include <vector>

#include "codeplug/session.h"

namespace qtr::tool {

// The file's bytes; false (and the reason on standard error) when it cannot be read.
bool readBytes(const std::string& path, std::vector<uint8_t>& bytes, size_t limit = 0);

// A file read and made a codeplug as GET makes it; the status to leave with
// on failure (the reason on standard error), else 0.
int load(const std::string& path, CodeplugSession& session, int unsoundStatus);

}  // namespace qtr::tool
