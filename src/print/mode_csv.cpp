/*
 * Turns the modes of a codeplug into a CSV table and back, both times by way of the codeplug's
 * text lines. Writing gathers the "mode N field" lines of codeplugText into one row per mode.
 * Reading splits the table record by record, checks the header and the numbering, and hands the
 * cells back as keyed lines without judging their values. Both directions share the column list,
 * and the name is the one column whose form changes on the way.
 */
#include "print/mode_csv.h"

#include <array>

#include "base/text.h"

namespace qtr {

namespace {

// These words are the header cells and also the field part of the text keys, so they must match
// what codeplugText writes or the cells stay empty. Index 0 is the row's number and index 1 the
// name; the loops below rely on both places.
constexpr std::array<std::string_view, 8> kColumns{
    "mode",         "name",         "transmit frequency", "transmit code", "receive frequency",
    "receive code", "busy lockout", "singletone"};

// The name's quoted text without its quotes and trailing blanks.
std::string bareName(const std::string& quoted) {
  const std::string escaped = quoted.size() >= 2 ? quoted.substr(1, quoted.size() - 2) : quoted;
  // A quote needs no backslash in a field of the table: CSV quotes it.
  std::string inner;
  // A backslash that does not stand before a quote is copied together with the character after it,
  // so the second of two backslashes is never taken for the escape of a quote: \\\" becomes \\".
  for (size_t i = 0; i < escaped.size(); ++i) {
    if (escaped[i] == '\\' && i + 1 < escaped.size() && escaped[i + 1] == '"') continue;
    inner += escaped[i];
    if (escaped[i] == '\\' && i + 1 < escaped.size()) inner += escaped[++i];
  }
  while (!inner.empty() && inner.back() == ' ') inner.pop_back();
  return inner;
}

// One record of the table from `at`; false at a quote that is not closed.
// `lines` counts the line breaks inside quoted fields.
bool readRecord(std::string_view csv, size_t& at, std::vector<std::string>& fields, int& lines) {
  fields.assign(1, "");
  bool quoted = false;
  while (at < csv.size()) {
    const char c = csv[at++];
    if (quoted) {
      if (c == '"') {
        if (at < csv.size() && csv[at] == '"') {
          fields.back() += '"';
          ++at;
        } else {
          quoted = false;
        }
      } else {
        if (c == '\n') ++lines;
        fields.back() += c;
      }
      continue;
    }
    // A quote opens a quoted field only while the field is empty; after other characters it is
    // plain text, so 12"x stays 12"x.
    if (c == '"' && fields.back().empty()) {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else if (c == '\n') {
      return true;
    } else if (c == '\r' && at < csv.size() && csv[at] == '\n') {
      ++at;
      return true;
    } else {
      fields.back() += c;
    }
  }
  // The last record may end with the text instead of a line break.
  return !quoted;
}

}  // namespace

std::string modesCsv(const CodeplugSession& session) {
  std::string out;
  for (size_t i = 0; i < kColumns.size(); ++i) out += (i ? "," : "") + std::string(kColumns[i]);
  out += "\r\n";
  const std::vector<TextLine> text = codeplugText(session);
  int modes = 0;
  for (const TextLine& line : text)
    if (line.key == "modes") modes = std::stoi(line.value);
  for (int m = 1; m <= modes; ++m) {
    // The blank at the end keeps "mode 1 " from matching the lines of mode 10.
    const std::string prefix = "mode " + std::to_string(m) + " ";
    std::array<std::string, kColumns.size()> row{std::to_string(m)};
    for (const TextLine& line : text) {
      if (line.key.rfind(prefix, 0) != 0) continue;
      const std::string field = line.key.substr(prefix.size());
      for (size_t i = 1; i < kColumns.size(); ++i)
        if (field == kColumns[i]) row[i] = i == 1 ? bareName(line.value) : line.value;
    }
    for (size_t i = 0; i < row.size(); ++i) out += (i ? "," : "") + csvField(row[i]);
    out += "\r\n";
  }
  return out;
}

ReadText readModesCsv(std::string_view csv) {
  ReadText out;
  // The byte-order mark that spreadsheets put before a UTF-8 table.
  if (csv.substr(0, 3) == "\xEF\xBB\xBF") csv.remove_prefix(3);
  size_t at = 0;
  int line = 1;
  std::vector<std::string> fields;
  int modes = 0;
  bool header = true;
  while (at < csv.size()) {
    const int rowLine = line;
    int inside = 0;
    if (!readRecord(csv, at, fields, inside)) {
      out.refusal = TextRefusal{rowLine, "a quoted field is not closed"};
      return out;
    }
    line += 1 + inside;
    if (fields.size() == 1 && fields[0].empty()) continue;  // a blank line
    if (fields.size() != kColumns.size()) {
      out.refusal = TextRefusal{rowLine, "a row has " + std::to_string(kColumns.size()) +
                                             " fields: " + std::string(kColumns[0]) + " to " +
                                             std::string(kColumns.back())};
      return out;
    }
    if (header) {
      for (size_t i = 0; i < kColumns.size(); ++i)
        if (fields[i] != kColumns[i]) {
          out.refusal = TextRefusal{
              rowLine, "the header row names the columns " + std::string(kColumns[0]) + ", " +
                           std::string(kColumns[1]) + " ... " + std::string(kColumns.back())};
          return out;
        }
      header = false;
      continue;
    }
    ++modes;
    // Compared as text, so "01" or " 1" is refused for mode 1.
    if (fields[0] != std::to_string(modes)) {
      out.refusal = TextRefusal{
          rowLine, "row " + std::to_string(modes) + " is for mode " + std::to_string(modes)};
      return out;
    }
    const std::string prefix = "mode " + fields[0] + " ";
    for (size_t i = 1; i < kColumns.size(); ++i) {
      std::string value = fields[i];
      if (i == 1) {
        // Back into the quoted form of the text: quotes get their backslash.
        std::string quoted = "\"";
        for (const char c : value) {
          if (c == '"') quoted += '\\';
          quoted += c;
        }
        value = quoted + "\"";
      }
      out.entries.push_back({prefix + std::string(kColumns[i]), value, rowLine});
    }
  }
  // Still set when the table is empty or holds blank lines only.
  if (header) {
    out.refusal = TextRefusal{0, "the table has no header row"};
    return out;
  }
  // The count is known only after the last row but goes in front of the modes; a table with just
  // its header gives "modes: 0".
  out.entries.insert(out.entries.begin(), TextEntry{"modes", std::to_string(modes), 1});
  return out;
}

}  // namespace qtr
