#pragma once
// The commands of qtr5500-tool, each in a file of its own beside the main,
// which only reads the command line and dispatches. Each returns the exit
// status: 0 success, 1 the files differ or one is unsound, 2 bad usage, a
// file that cannot be read or an output that cannot be written.
#include <string>
#include <vector>

namespace qtr::tool {

int runCheck(const std::vector<std::string>& paths);
// `csv` empty for the text, "modes" for the table of the modes.
int runShow(const std::string& path, const std::string& csv);
int runDiff(const std::string& pathA, const std::string& pathB);
int runReport(const std::string& path);
// Folders to list; none lists the working folder.
int runList(const std::vector<std::string>& folders, bool csv);

struct BuildRequest {
  std::string text;      // the file of the text, "-" for standard input
  std::string output;    // the archive file to write
  std::string base;      // "" for a new codeplug of the text's model and range
  std::string modesCsv;  // "" when the modes come from the text
};
int runBuild(const BuildRequest& request);

}  // namespace qtr::tool
