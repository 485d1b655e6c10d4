// READ RADIO and PROGRAM RADIO add their lines to the shop log, and a log
// that cannot be written is said without hiding what the transfer says.
#include "screens/transfer_log.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "radio_fixture.h"
#include "screens/program_radio_screen.h"
#include "screens/read_radio_screen.h"
#include "transfer/shop_log.h"

namespace qtr {
namespace {

// Runs the transfer screens against a simulated radio and reads back the log they write. The log
// stays on the in-memory drive for the whole test, so a second transfer adds to the lines of the
// first.
class TransferLogTest : public test::RadioFixture {
 protected:
  void SetUp() override {
    RadioSimSetup setup;
    setup.identByte = 0x23;
    setup.largeExternal = false;
    // Expected again in the log lines and in the name of the backup file.
    setup.serialNumber = "4471A00123";
    connectRadio(setup, MemoryClass::class0);
  }
  std::string logLines() const {
    if (!files.has(kShopLogFile)) return "";
    const std::string& log = files.get(kShopLogFile);
    // ASSERT_EQ cannot be used here: it returns without a value, which a function returning a
    // string does not allow.
    EXPECT_EQ(log.rfind(kShopLogHeader, 0), 0u) << log;
    return log.substr(kShopLogHeader.size());
  }
};

TEST_F(TransferLogTest, ReadAndProgramEachAddALine) {
  press({key::F2});
  EXPECT_THROW(runReadRadioScreen(program), test::ScriptExhausted);
  ASSERT_TRUE(program.session.haveCodeplug);
  // Set between the transfers, so the read line has an empty archive column and the program line
  // shows C:FLEET.
  program.session.archiveName = "C:FLEET";
  press({key::F2});
  EXPECT_THROW(runProgramRadioScreen(program), test::ScriptExhausted);
  EXPECT_TRUE(centredOn(12, "Programming is complete.")) << screen();
  // The whole log must match, so an extra line fails too. Seconds and durations are left open, and
  // the program line may fall in a later minute. Only the read line ends with a backup file.
  EXPECT_TRUE(std::regex_match(
      logLines(),
      std::regex("2026-12-22T14:30:[0-9]{2}\\+00:00,READ,COM1,4471A00123,QTR-DUS056-A00,,done,"
                 "[0-9]+\\.[0-9],BACKUP/4471A00123-20261222-[0-9]{6}\\.qtr\n"
                 "2026-12-22T14:3[0-9]:[0-9]{2}\\+00:00,PROGRAM,COM1,4471A00123,QTR-DUS056-A00,"
                 "C:FLEET,done,[0-9]+\\.[0-9],\n")))
      << logLines();
}

TEST_F(TransferLogTest, FailedTransferIsLoggedWithItsMessage) {
  radio.faults.push_back(FaultRule{SimFault::NoPower});
  press({key::F2});
  EXPECT_THROW(runReadRadioScreen(program), test::ScriptExhausted);
  // The columns between the port and the message are empty: the power fault struck before the
  // radio gave its serial number or model.
  EXPECT_TRUE(logLines().find(",READ,COM1,,,,Serial Bus Failure. Power fault.,") !=
              std::string::npos)
      << logLines();
}

TEST_F(TransferLogTest, LogThatCannotBeWrittenIsSaidAndTheReadStands) {
  // The log exists with its header alone and is read-only, so adding the line fails while the read
  // itself can succeed.
  files.put(kShopLogFile, std::string(kShopLogHeader));
  files.readOnlyFiles.insert(kShopLogFile);
  press({key::F2});
  EXPECT_THROW(runReadRadioScreen(program), test::ScriptExhausted);
  EXPECT_TRUE(program.session.haveCodeplug);
  EXPECT_TRUE(centredOn(12, "Reading is complete."));
  EXPECT_EQ(errorLine(), "Shop log qtr5500.log not written.     ");
  EXPECT_EQ(files.get(kShopLogFile), kShopLogHeader);

  // After a failure its own message stays.
  radio.faults.push_back(FaultRule{SimFault::NoPower});
  press({key::F2});
  EXPECT_THROW(runReadRadioScreen(program), test::ScriptExhausted);
  // The log is still read-only, so two messages compete for this line and the transfer's own must
  // win.
  EXPECT_EQ(errorLine(), "Serial Bus Failure. Power fault.      ");
}

}  // namespace
}  // namespace qtr
