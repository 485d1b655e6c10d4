#pragma once
// The beginning and the end of a print job on any screen: the printer must
// be ready to take the job, the keyboard is watched while the job waits for
// the printer, and a job that the printer could not take is told when it
// ends: "Printer is not ready.", and on the second error line whether part
// of the job had already gone out.
#include "tui/ui.h"

namespace qtr {

inline constexpr const char* kPrinterNotReady = "Printer is not ready.";
inline constexpr const char* kPartOfJobWritten = "Part of the job was written.";

// What Esc does to a job besides stopping it.
enum class EscWhilePrinting { ReturnsToMainMenu, StopsTheJobOnly };

// Asked while a job prints, between lines and while it waits for the
// printer; never waits for a key. True when F10 or Esc was pressed (Esc
// also sets returnToMainMenu when `esc` says so); any other key is dropped,
// and the keys typed ahead go with the one read.
bool printCancelRequested(Ui& ui, EscWhilePrinting esc);

// Selects the printer for a job, with the keyboard watched while the job
// waits for it; false, with the message on the error line, when it cannot
// take one.
bool beginPrinterJob(Ui& ui, EscWhilePrinting esc = EscWhilePrinting::ReturnsToMainMenu);

// Ends the job; false, with the message on the error lines, when the
// printer could not take it (it refused a byte, or took nothing for 30 s).
// A job the technician cancelled ends without a word.
bool endPrinterJob(Ui& ui);

}  // namespace qtr
