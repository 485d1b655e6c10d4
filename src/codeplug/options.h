#pragma once
// The options of the codeplug: how the OptionSet is read from the image,
// the working copy, the ControlAssignmentTable and the FeatureList, and
// what is written into them when the technician switches an option.
#include "codeplug/image.h"
#include "codeplug/option_set.h"

namespace qtr {

struct CodeplugSession;

// All flags off, time-out timer 60 s, singletone duration 1015 ms.
void resetOptions(OptionSet& options);

// Sets the option set from the codeplug, step by step in a fixed order.
// Two steps also repair the codeplug: busy mode lockout that no mode uses
// any longer loses its feature entry, and singletone-follows-mode-selector
// without any tone left gives back its control slots and feature entry.
// With no codeplug present the options are still derived (from the empty
// image), but nothing is written.
void deriveOptions(CodeplugSession& session);

// The OPTIONS screen keeps a copy of the options on entry ...
void takeOptionSnapshot(CodeplugSession& session);
// ... and, when it is left, every option that differs from that copy is
// written into the codeplug, in a fixed order, each step using the current
// values of all options. Without a codeplug nothing is written.
void applyOptionChanges(CodeplugSession& session);

// The rules shared by several options.
// Feature 3 (front-panel programming) is in the list unless OPT01 is on
// without OPT16.
void frontPanelProgrammingRule(CodeplugImage& image, const OptionSet& options);
// Features 5 and 6 are in the list exactly when OPT11 is on.
void priorityFeatureRule(CodeplugImage& image, const OptionSet& options);
// Feature 8 is in the list exactly when one of OPT15 to OPT18 is on.
void singletoneFeatureRule(CodeplugImage& image, const OptionSet& options);
// Control slots 25, 26, 27 and 29 and the signalling control bits of
// internal bytes 0x28 to 0x2B, from the signalling and encryption options.
void signallingSlotRule(CodeplugImage& image, const OptionSet& options);

// True when one of the encryption options OPT25 to OPT29 is on.
bool encryptionOn(const OptionSet& options);

}  // namespace qtr
