#pragma once
// The modes of a codeplug as a table for spreadsheets (RFC 4180 CSV): a
// header row, then one row per mode with the values of its text lines
// (print/codeplug_text.h): mode, name, transmit frequency, transmit code,
// receive frequency, receive code, busy lockout, singletone. The name is
// written without its quotes and its trailing blanks; a backslash and a
// byte outside printable ASCII are written as in the text (\\, \xHH).
#include <string>
#include <string_view>

#include "codeplug/session.h"
#include "print/codeplug_text.h"
#include "print/codeplug_text_reader.h"

namespace qtr {

// The table, every row ended by CR LF as RFC 4180 has it.
std::string modesCsv(const CodeplugSession& session);

// The table read back (after a UTF-8 byte-order mark, which spreadsheets
// write) as the text lines of its modes ("modes: N" and
// "mode N field: value"), each with the line of its row. Rows must number
// the modes 1, 2, 3 ... in order; a row of a different length, a broken
// quote or an unknown header is refused with its line.
ReadText readModesCsv(std::string_view csv);

}  // namespace qtr
