// qtr5500-tool build, list, show --csv and the output that cannot be
// written, as a technician meets them from the shell.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "support/archive_codeplug.h"
#include "support/run_program.h"

namespace qtr {
namespace {

using test::ProgramRun;
using test::TempFolder;

// Runs the built program as a separate process on files in a temporary folder and judges it by
// status, output and the files it leaves. GoogleTest makes a new fixture object for every test, so
// each one starts with its own folder holding just FLEET.qtr.
class ToolBuildTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto fleet = testing::fleetCodeplug();
    fleet_ = testing::archiveBytes(*fleet);
    base_ = write("FLEET.qtr", fleet_);
  }
  // The stream is a temporary that closes at the end of the statement, so the bytes are in the
  // file before the path is returned and a program is started on it. Binary mode keeps line ends
  // and control bytes as given.
  std::string write(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream(folder_.file(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return folder_.file(name);
  }
  // Passes through the byte version, so characters above 0x7F, such as a byte order mark, reach
  // the file unchanged.
  std::string write(const std::string& name, const std::string& text) {
    return write(name, std::vector<uint8_t>(text.begin(), text.end()));
  }
  // Arguments go over as separate strings with no shell between, so a file name may hold control
  // characters. Use shell() where a redirection or a pipe is needed.
  ProgramRun tool(const std::vector<std::string>& args) {
    return test::runProgram(test::builtProgram("qtr5500-tool"), args, folder_.path);
  }
  // For a pipeline the status is that of its last command; a failure further to the left has to be
  // seen in the output.
  ProgramRun shell(const std::string& command) {
    return test::runProgram("/bin/sh", {"-c", command}, folder_.path);
  }
  // Mostly asked to prove that a file is absent: a refused build may leave neither its output nor
  // a file with the extension $$$ beside it.
  bool exists(const std::string& name) {
    struct stat st {};
    return ::stat(folder_.file(name).c_str(), &st) == 0;
  }
  std::vector<uint8_t> bytesOf(const std::string& name) {
    const std::string text = test::fileText(folder_.file(name));
    // The braces pick the vector's range constructor, as string iterators cannot be elements of a
    // byte vector.
    return {text.begin(), text.end()};
  }

  TempFolder folder_;
  // The bytes of FLEET.qtr as written by SetUp, kept for comparing whole files and for making
  // damaged or lengthened copies.
  std::vector<uint8_t> fleet_;
  std::string base_;
};

TEST_F(ToolBuildTest, TheTextOfShowBuildsTheSameArchiveWithAndWithoutItsBase) {
  const ProgramRun show = tool({"show", base_});
  ASSERT_EQ(show.status, 0) << show.err;
  const std::string text = write("FLEET.txt", show.out);
  const ProgramRun onBase = tool({"build", text, "-o", folder_.file("A.qtr"), "--base", base_});
  EXPECT_EQ(onBase.status, 0) << onBase.err;
  // With the base, even bits that the text does not express must survive, so the whole file is
  // compared byte for byte. The build without a base can be held only to equal values, for which
  // an empty diff is the test.
  EXPECT_EQ(bytesOf("A.qtr"), fleet_);
  // From nothing, the same codeplug (its filter-select bits are those that
  // MODE DATA gives its frequencies, which the test's fleet codeplug lacks).
  const ProgramRun alone = tool({"build", text, "-o", folder_.file("B.qtr")});
  EXPECT_EQ(alone.status, 0) << alone.err;
  EXPECT_EQ(tool({"diff", base_, folder_.file("B.qtr")}).out, "");
  EXPECT_FALSE(exists("B.$$$"));
}

TEST_F(ToolBuildTest, ChangedValuesComeThroughAndWarningsAreTold) {
  const std::string text = write("EDIT.txt",
                                 "# two values changed on an old codeplug\n"
                                 "mode 1 name: \"NORTH 1\"\n"
                                 "\n"
                                 "mode 2 receive frequency: 470.5\n");
  const ProgramRun run = tool({"build", text, "-o", folder_.file("NEW.qtr"), "--base", base_});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(
      run.err,
      text + ":4: warning: Frequency entered is outside of normal operating range of radio.\n");
  const ProgramRun diff = tool({"diff", base_, folder_.file("NEW.qtr")});
  // The name comes back padded to eight characters. The two tune-up lines were not in the text:
  // they are worked out from the codeplug and move with the new receive frequency.
  EXPECT_EQ(diff.out,
            "mode 1 name: \"DISPATCH\" -> \"NORTH 1 \"\n"
            "mode 2 receive frequency: 460.0250 -> 470.5000\n"
            "tune-up input filter: 462.9 MHz -> 466.9 MHz\n"
            "tune-up high filter: 462.9 MHz -> 466.9 MHz\n");
}

// Every refusal names the file and the line and the screen's words, and
// nothing is written.
TEST_F(ToolBuildTest, RefusalsNameTheLineAndTheRuleAndWriteNothing) {
  struct Case {
    const char* text;
    bool onBase;
    int line;  // 0: the text as a whole
    const char* message;
  } cases[] = {
      {"model QTR-DUS056-A00\n", false, 1, "not a line of the form \"key: value\""},
      {"modes: 2\n# again\nmodes: 3\n", true, 3, "\"modes\" is given twice (first on line 1)"},
      {"\nmode 1 colour: RED\n", true, 2, "unknown key \"mode 1 colour\""},
      // what the text holds is never written raw to the terminal
      {"mode 1 \x1b[2J: RED\n", true, 1, "unknown key \"mode 1 \\x1B[2J\""},
      {"model: QTR-XYZ\nrange: 440-470 MHz\n", false, 1, "no such model: \"QTR-XYZ\""},
      {"model: QTR-DUS056-A00\nrange: 500-600 MHz\n", false, 2,
       "no such frequency range: \"500-600 MHz\""},
      {"model: QTR-DUS056-A00\nrange: 136-162 MHz\n", false, 2,
       "Frequency range 136-162 MHz is not one of model QTR-DUS056-A00."},
      {"range: 440-470 MHz\n", false, 0, "Model number not entered-can't create"},
      {"model: QTR-DUS056-A00\n", false, 0, "Freq. range not entered - can't create"},
      {"model: QTR-DUS128-A00\n", true, 1, "Model number change not allowed."},
      {"range: 403-430 MHz\n", true, 1, "Frequency range change not allowed."},
      {"mode 1 receive frequency: 480\n", true, 1, "Frequency entered is out of range 440-470 MHz"},
      {"mode 1 receive frequency: 460.0063\n", true, 1, "Frequency entered is invalid."},
      {"mode 1 receive frequency: 460.01x\n", true, 1, "Frequency entered is invalid."},
      {"mode 1 transmit code: 49.9\n", true, 1, "Invalid CT or DCS code."},
      {"mode 2 singletone: 899\n", true, 1, "Singletone frequency out of range."},
      {"mode 1 name: \"        \"\n", true, 1, "Blank names are not allowed."},
      {"mode 1 name: DISPATCH\n", true, 1, "a name is written in double quotes"},
      {"mode 1 busy lockout: MAYBE\n", true, 1, "Must enter Y (YES) or N (NO)."},
      {"model: QTR-DUS056-A00\nrange: 440-470 MHz\nmode 1 transmit code: ?\n", false, 3,
       "? stands for a value no text can give: it can be kept only from --base"},
      {"OPT14 BUSY MODE LOCKOUT: NO\nmode 1 busy lockout: YES\n", true, 2,
       "MODE DATA shows no busy lockout without OPT14: a value other than the codeplug's cannot "
       "be entered"},
      {"modes: 57\n", true, 1, "Invalid mode number."},
      {"mode 3 name: \"X\"\n", true, 1, "Invalid mode number."},
      {"modes: 3\nmode 3 receive frequency: 460.5\nmode 2 receive frequency: BLANK\n"
       "zone A mode 2 in zone: YES\n",
       true, 4, "This mode has BLANK RX and TX frequencies.  Cannot add it to zone."},
      {"zone A mode 1 scan type: X\n", true, 1, "ZONE DATA has scan types only with OPT09."},
      {"OPT09 OPERATOR SELECTABLE SCAN: YES\nzone A mode 1 scan type: X1\n", true, 2,
       "Priority requires option OPT11"},
      {"OPT09 OPERATOR SELECTABLE SCAN: YES\nzone A mode 2 scan type: R\n", true, 2,
       "This mode has RX CT/DCS = CSQ. Cannot scan it for CT/DCS."},
      {"OPT09 OPERATOR SELECTABLE SCAN: YES\nOPT11 TWO LEVEL PRIORITY: YES\n"
       "zone A omit user programming of priorities: NO\n"
       "zone A omit user programming of scan list: YES\n",
       true, 3, "Must enable user programming of scan list first."},
      {"zone Y name: \"FAR\"\n", true, 1, "Invalid zone."},
      {"OPT10 PRIORITY TO FOLLOW MODE SELECTOR: YES\n", true, 1, "OPT10 requires OPT11."},
      {"OPT16 OPERATOR SELECTABLE SINGLETONE: YES\n", true, 1, "OPT16 is incompatible with OPT15."},
      {"OPT18 RAILROAD REQUIREMENT: YES\n", true, 1, "OPT18 requires Digital Model."},
      {"OPT05 OMIT TIME-OUT-TIMER: YES\nOPT06 NON-STANDARD TIME-OUT-TIMER: 90 seconds\n", true, 2,
       "OPT06 is incompatible with OPT05."},
      {"OPT06 NON-STANDARD TIME-OUT-TIMER: 75 seconds\n", true, 1,
       "OPT06 is NO or one of 30, 90, 120, 150, 180 and 210 seconds"},
      {"ANI unit ID: 12\n", true, 1, "ANI SIGNALLING DATA needs OPT20 or OPT21."},
      {"OPT20 ANI-1200 UNIT IDENTIFICATION: YES\nANI system delay: 150 msec\n", true, 2,
       "System delay time entered is invalid."},
      {"OPT09 OPERATOR SELECTABLE SCAN: YES\nscan resume delay on repeater modes: 0.4 seconds\n",
       true, 2, "Scan resume delay time entered is invalid."},
      {"selectable CT/DCS entries: 2\n", true, 1, "SELECTABLE CT/DCS DATA needs OPT13."},
      {"OPT15 SINGLETONE TO FOLLOW MODE SELECTOR: NO\nOPT13 OPERATOR SELECTABLE CT/DCS: YES\n"
       "selectable CT/DCS entries: 17\n",
       true, 3, "Invalid CT/DCS number."},
      {"external EEPROM: 8192 bytes\n", true, 1,
       "the external EEPROM follows the model and OPT24: 2048 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Clears away what an earlier case may have written by mistake, so that the check at the end
    // speaks for this case alone.
    std::remove(folder_.file("OUT.qtr").c_str());
    const std::string text = write("T.txt", std::string(c.text));
    std::vector<std::string> args{"build", text, "-o", folder_.file("OUT.qtr")};
    if (c.onBase) args.insert(args.end(), {"--base", base_});
    const ProgramRun run = tool(args);
    EXPECT_EQ(run.status, 1);
    const std::string where = c.line ? text + ":" + std::to_string(c.line) : text;
    // The whole error output is compared, so a second refusal or a stray warning would fail the
    // case too. The closing line names the output, not the text.
    EXPECT_EQ(run.err, where + ": " + c.message + "\nqtr5500-tool: " + folder_.file("OUT.qtr") +
                           " not written\n");
    EXPECT_FALSE(exists("OUT.qtr"));
    EXPECT_FALSE(exists("OUT.$$$"));
  }
}

TEST_F(ToolBuildTest, OptionsAreSwitchedInTheOrderTheirRulesNeed) {
  // OPT10 and OPT12 need OPT11, which needs OPT09: the text may name them
  // in any order.
  const std::string text = write("OPT.txt",
                                 "OPT12 OMIT SPONTANEOUS PRIORITY: YES\n"
                                 "OPT10 PRIORITY TO FOLLOW MODE SELECTOR: YES\n"
                                 "OPT11 TWO LEVEL PRIORITY: YES\n"
                                 "OPT09 OPERATOR SELECTABLE SCAN: YES\n");
  // Taken in the order of the text, OPT12 would come first and be refused for want of OPT11. The
  // build has to switch on OPT09, then OPT11, and after that the two that depend on it.
  ASSERT_EQ(tool({"build", text, "-o", folder_.file("ON.qtr"), "--base", base_}).status, 0);
  const ProgramRun on = tool({"show", folder_.file("ON.qtr")});
  // The line break in front ties each text to the start of a line. This works because the output
  // of show begins with the model, so no option stands on its first line.
  for (const char* line :
       {"\nOPT09 OPERATOR SELECTABLE SCAN: YES\n",
        "\nOPT10 PRIORITY TO FOLLOW MODE SELECTOR: YES\n", "\nOPT11 TWO LEVEL PRIORITY: YES\n",
        "\nOPT12 OMIT SPONTANEOUS PRIORITY: YES\n"})
    EXPECT_NE(on.out.find(line), std::string::npos) << line;
  // And off again, the other way round, back to the same bytes.
  const std::string off = write("OFF.txt",
                                "OPT09 OPERATOR SELECTABLE SCAN: NO\n"
                                "OPT11 TWO LEVEL PRIORITY: NO\n"
                                "OPT10 PRIORITY TO FOLLOW MODE SELECTOR: NO\n"
                                "OPT12 OMIT SPONTANEOUS PRIORITY: NO\n");
  // The base is now the archive with all four options on. OPT09 is named first here but can go off
  // only after OPT11, and that only after OPT10 and OPT12.
  const ProgramRun back =
      tool({"build", off, "-o", folder_.file("OFF.qtr"), "--base", folder_.file("ON.qtr")});
  EXPECT_EQ(back.status, 0) << back.err;
  EXPECT_EQ(tool({"diff", base_, folder_.file("OFF.qtr")}).out, "");
}

TEST_F(ToolBuildTest, TheModesComeFromTheirTable) {
  const ProgramRun csv = tool({"show", "--csv", "modes", base_});
  ASSERT_EQ(csv.status, 0) << csv.err;
  // The table is written with CR LF line ends, and names come without their padding. A mode with
  // no singletone has an empty last field, whereas a missing frequency is spelled BLANK.
  EXPECT_EQ(csv.out,
            "mode,name,transmit frequency,transmit code,receive frequency,receive code,"
            "busy lockout,singletone\r\n"
            "1,DISPATCH,460.0125,112.3,465.0125,023,NO,\r\n"
            "2,MODE 2,BLANK,CSQ,460.0250,CSQ,YES,2200\r\n");
  // Differs from the program's own output in ways that must be accepted: a byte order mark, bare
  // LF line ends and a quoted name with a comma in it. The row for mode 3 goes beyond the two
  // modes of the base.
  const std::string table = write("MODES.csv",
                                  "\xEF\xBB\xBF"  // as a spreadsheet saves it
                                  "mode,name,transmit frequency,transmit code,receive frequency,"
                                  "receive code,busy lockout,singletone\n"
                                  "1,\"DISP, 1\",460.0125,112.3,465.0125,023,NO,\n"
                                  "2,MODE 2,BLANK,CSQ,460.0250,CSQ,YES,2200\n"
                                  "3,ROAD,461.0000,1A,461.0000,1A,NO,\n");
  const std::string text = write("EMPTY.txt", "# the modes are in the table\n");
  const ProgramRun run =
      tool({"build", text, "--modes", table, "-o", folder_.file("NEW.qtr"), "--base", base_});
  EXPECT_EQ(run.status, 0) << run.err;
  // Searching backwards from position 0 can match only at the very start, so this compares the
  // beginning of the output and leaves the later lines open. The row for mode 3 alone raised the
  // number of modes; mode 2 is unchanged and not listed.
  EXPECT_EQ(tool({"diff", base_, folder_.file("NEW.qtr")})
                .out.rfind("modes: 2 -> 3\n"
                           "mode 1 name: \"DISPATCH\" -> \"DISP, 1 \"\n"
                           "mode 3 name: (none) -> \"ROAD    \"\n"
                           "mode 3 transmit frequency: (none) -> 461.0000\n"
                           "mode 3 transmit code: (none) -> 1A\n",
                           0),
            0u);

  const std::string bad = write("BAD.csv",
                                "mode,name,transmit frequency,transmit code,receive frequency,"
                                "receive code,busy lockout,singletone\n"
                                "1,DISPATCH,460.0125,112.3,465.0125,023,NO,\n"
                                "2,MODE 2,BLANK,CSQ,480.0,CSQ,YES,2200\n");
  const ProgramRun refused =
      tool({"build", text, "--modes", bad, "-o", folder_.file("BAD.qtr"), "--base", base_});
  EXPECT_EQ(refused.status, 1);
  // Just the first line is compared; what follows it is left open.
  EXPECT_EQ(refused.err.substr(0, refused.err.find('\n')),
            bad + ":3: Frequency entered is out of range 440-470 MHz");
  EXPECT_FALSE(exists("BAD.qtr"));
}

TEST_F(ToolBuildTest, ListTellsEveryArchiveOfTheFolders) {
  std::vector<uint8_t> junk = fleet_;
  junk.resize(junk.size() + 2644, 0x1A);
  write("JUNK.qtr", junk);
  std::vector<uint8_t> bad = fleet_;
  // Turning over one bit is enough to make the stored check sum disagree with the contents.
  bad[0x40] ^= 1;
  write("BAD.QTR", bad);
  write("notes.txt", std::string("not an archive"));
  const ProgramRun run = tool({"list", folder_.path});
  // The damaged archive accounts for the status. Extra bytes after an archive are no failure, as
  // the test of check below shows with status 0.
  EXPECT_EQ(run.status, 1) << run.err;
  std::istringstream lines(run.out);
  std::string line;
  std::vector<std::string> got;
  while (std::getline(lines, line)) got.push_back(line);
  // Four files besides the notes would be too many and two too few: the notes are passed over,
  // while .qtr and .QTR both count. The test must stop here if the number is wrong, since the
  // lines are then read by index, sorted by name.
  ASSERT_EQ(got.size(), 3u) << run.out;
  EXPECT_EQ(got[0].rfind(folder_.file("BAD.QTR") + "  -  -  -  ", 0), 0u) << got[0];
  EXPECT_NE(got[0].find("  Bad check sum in internal EEPROM."), std::string::npos) << got[0];
  EXPECT_EQ(
      got[1].rfind(folder_.file("FLEET.qtr") + "  QTR-DUS056-A00  \"1234567890\"  \"FLEET 7 CAR 12",
                   0),
      0u)
      << got[1];
  auto endsWith = [](const std::string& text, const std::string& end) {
    // The length is compared first because the subtraction is unsigned: for a text shorter than
    // the ending it would wrap round to a huge position and compare() would throw.
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
  };
  EXPECT_TRUE(endsWith(got[1], "  ok")) << got[1];
  EXPECT_TRUE(endsWith(got[2], "  ok, 2644 bytes after the archive ignored")) << got[2];

  const ProgramRun csv = tool({"list", "--csv", folder_.path});
  // A damaged archive has empty fields here instead of dashes. The four commas cover model, serial
  // number and description; the saved field after them is not compared.
  EXPECT_EQ(csv.out.rfind("file,model,serial number,description,saved,check\r\n" +
                              folder_.file("BAD.QTR") + ",,,,",
                          0),
            0u)
      << csv.out;
}

TEST_F(ToolBuildTest, CheckTellsBytesAfterTheArchiveAndEscapesNames) {
  std::vector<uint8_t> junk = fleet_;
  junk.resize(junk.size() + 2644, 0);
  // The name starts with the terminal sequence that clears the screen. Printed raw it would act on
  // the technician's terminal, so the output must show the escape byte as the four characters
  // \x1B.
  const std::string name = folder_.file("\x1b[2J.qtr");
  write("\x1b[2J.qtr", junk);
  const ProgramRun run = tool({"check", name});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, folder_.path + "/\\x1B[2J.qtr: ok, 2644 bytes after the archive ignored\n");
  // Beyond what is read of a file, too: a small archive followed by 20000 bytes.
  junk.resize(fleet_.size() + 20000, 0);
  write("BIG.qtr", junk);
  // The count runs from the end of the archive to the end of the file, so it is 20000 whatever
  // part of the file was read into memory.
  EXPECT_EQ(tool({"check", folder_.file("BIG.qtr")}).out,
            folder_.file("BIG.qtr") + ": ok, 20000 bytes after the archive ignored\n");
  // A name that cannot be opened is escaped in the error message as well.
  const ProgramRun gone = tool({"check", folder_.file("\x07.qtr")});
  EXPECT_EQ(gone.err, "qtr5500-tool: " + folder_.path + "/\\x07.qtr: No such file or directory\n");
}

TEST_F(ToolBuildTest, OutputThatCannotBeWrittenEndsEveryCommandWithStatus2) {
  // This local name hides the fixture's tool(), which is why the call below goes through this.
  const std::string tool = test::builtProgram("qtr5500-tool");
  const std::string edit = write("EDIT.txt", std::string("mode 1 name: \"OTHER\"\n"));
  // The diff command needs an archive that really differs: for two equal ones it prints nothing,
  // and there would be no failed write to report.
  ASSERT_EQ(this->tool({"build", edit, "-o", folder_.file("OTHER.qtr"), "--base", base_}).status,
            0);
  const std::vector<std::string> commands{"show " + base_,
                                          "show --csv modes " + base_,
                                          "check " + base_,
                                          "report " + base_,
                                          "diff " + base_ + " " + folder_.file("OTHER.qtr"),
                                          "list " + folder_.path,
                                          "--help"};
  for (const std::string& command : commands) {
    SCOPED_TRACE(command);
    // On Linux every write to /dev/full fails for lack of space. Only standard output is sent
    // there, so the message can still be read from standard error. Short output may stay in a
    // buffer until the end, so the failure may show itself only when that is flushed.
    const ProgramRun run = shell(tool + " " + command + " > /dev/full");
    // Status 2 keeps a failed output apart from the 1 that a refused text or a damaged archive
    // gives.
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "qtr5500-tool: standard output: No space left on device\n");
  }
  // A closed pipe ends it quietly.
  const ProgramRun pipe = shell(tool + " show " + base_ + " | head -n 1");
  EXPECT_EQ(pipe.out, "model: QTR-DUS056-A00\n");
  EXPECT_EQ(pipe.err, "");
}

TEST_F(ToolBuildTest, StandardInputIsTheTextForADash) {
  const ProgramRun run = shell(test::builtProgram("qtr5500-tool") + " show " + base_ + " | " +
                               test::builtProgram("qtr5500-tool") + " build - -o " +
                               folder_.file("PIPE.qtr") + " --base " + base_);
  // This is the status of build, the last in the pipe. If show had failed, the bytes compared next
  // could still match because of the base, so they vouch for build and not for show.
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(bytesOf("PIPE.qtr"), fleet_);
}

}  // namespace
}  // namespace qtr
