#pragma once
// The modes and zones in use of the current codeplug: the counts of the
// internal image, never beyond what the working copy holds.
#include <span>

#include "codeplug/session.h"

namespace qtr {

int modesInUse(const CodeplugSession& session);
int zonesInUse(const CodeplugSession& session);

std::span<ModeEntry> modesInUseOf(CodeplugSession& session);
std::span<double> rxFrequenciesInUse(CodeplugSession& session);
std::span<ZoneEntry> zonesInUseOf(CodeplugSession& session);

}  // namespace qtr
