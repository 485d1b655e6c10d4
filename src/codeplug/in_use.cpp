/*
 * The counts come from the image while the spans view arrays of the working copy, so a span taken
 * before the mode or zone count changes keeps its old length.
 */
#include "codeplug/in_use.h"

namespace qtr {

int modesInUse(const CodeplugSession& session) {
  return modesInUse(session.image);
}

int zonesInUse(const CodeplugSession& session) {
  return zonesInUse(session.image);
}

std::span<ModeEntry> modesInUseOf(CodeplugSession& session) {
  return {session.working.modes.data(), static_cast<size_t>(modesInUse(session))};
}

std::span<double> rxFrequenciesInUse(CodeplugSession& session) {
  return {session.working.rxFrequencies.data(), static_cast<size_t>(modesInUse(session))};
}

std::span<ZoneEntry> zonesInUseOf(CodeplugSession& session) {
  return {session.working.zones.data(), static_cast<size_t>(zonesInUse(session))};
}

}  // namespace qtr
