#pragma once
// The progress bar shown while blocks go over the bus: a frame of 60
// columns with its percent marks, filled one mark at a time at the text
// cursor.
#include "tui/ui.h"

namespace qtr {

inline constexpr int kProgressLabelRow = 18;
inline constexpr int kProgressRow = 19;
inline constexpr int kProgressFirstColumn = 9;  // the mark the frame draws itself
inline constexpr int kProgressLastColumn = 69;  // the last mark of a complete transfer

// Draws the empty bar with its first mark and leaves the text cursor where
// the next mark goes (row 19, column 10).
void drawProgressFrame(Ui& ui);

// Writes `count` marks at the text cursor and shows them at once.
void addProgressMarks(Ui& ui, int count);

}  // namespace qtr
