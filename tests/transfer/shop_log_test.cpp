// The shop log: its lines as CSV, and a log that is made, added to, or
// cannot be written.
#include "transfer/shop_log.h"

#include <gtest/gtest.h>

#include "support/memory_file_system.h"

namespace qtr {
namespace {

// The time's last value is the zone in minutes, so 60 is written as +01:00. The 212.04 seconds
// have more decimals than the log keeps: the line test expects 212.0.
ShopLogEntry programEntry() {
  ShopLogEntry e;
  e.time = {2026, 12, 22, 14, 30, 5, 60};
  e.action = "PROGRAM";
  e.port = "COM3";
  e.serialNumber = "4471A00123";
  e.model = "QTR-DUS056-A00";
  e.archiveFile = "FLEET/CAR12.qtr";
  e.result = kLogDone;
  e.seconds = 212.04;
  e.backupFile = "BACKUP/4471A00123-20261222-143005.qtr";
  return e;
}

// The zone is minutes east of UTC with the sign written apart from hours and minutes: -330 is 5
// hours 30 minutes behind, "-05:30". Zero is written "+00:00", not "Z".
TEST(ShopLog, TimeIsIso8601WithTheZone) {
  const struct {
    CivilTime time;
    const char* text;
  } cases[] = {
      {{2026, 12, 22, 14, 30, 5, 0}, "2026-12-22T14:30:05+00:00"},
      {{2026, 7, 1, 9, 5, 0, 120}, "2026-07-01T09:05:00+02:00"},
      {{2027, 1, 2, 23, 59, 59, -330}, "2027-01-02T23:59:59-05:30"},
  };
  for (const auto& c : cases) EXPECT_EQ(isoTime(c.time), c.text);
}

// A comma, a quote or a line break puts the field in quotes, and a quote inside is doubled. Blanks
// and periods do not, and an empty text stays empty without quotes.
TEST(ShopLog, FieldsAreQuotedOnlyWhenCsvNeedsIt) {
  const struct {
    const char* text;
    const char* field;
  } cases[] = {
      {"Wrong band.", "Wrong band."},   {"", ""},
      {"A,B.qtr", "\"A,B.qtr\""},       {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"two\nlines", "\"two\nlines\""},
  };
  for (const auto& c : cases) EXPECT_EQ(csvField(c.text), c.field) << c.text;
}

TEST(ShopLog, LineHasTheHeadersFieldsInOrder) {
  EXPECT_EQ(shopLogLine(programEntry()),
            "2026-12-22T14:30:05+01:00,PROGRAM,COM3,4471A00123,QTR-DUS056-A00,FLEET/CAR12.qtr,"
            "done,212.0,BACKUP/4471A00123-20261222-143005.qtr\n");
}

TEST(ShopLog, NewLogStartsWithItsHeaderAndLaterLinesAreAdded) {
  test::MemoryFileSystem fs;
  ShopLogEntry first = programEntry();
  // An empty result means the line was written; a message means it was not.
  ASSERT_FALSE(appendShopLog(fs, first));
  ShopLogEntry second = programEntry();
  second.action = "VERIFY";
  second.result = "Serial Bus Failure. Power fault.";
  second.backupFile = "";
  ASSERT_FALSE(appendShopLog(fs, second));
  // The exact comparison also proves that the second call adds no second header.
  EXPECT_EQ(fs.get(kShopLogFile),
            std::string(kShopLogHeader) + shopLogLine(first) + shopLogLine(second));
}

TEST(ShopLog, LogThatCannotBeWrittenIsTold) {
  test::MemoryFileSystem fs;
  fs.readOnlyFolders.insert(".");
  const MaybeMessage m = appendShopLog(fs, programEntry());
  ASSERT_TRUE(m);
  EXPECT_EQ(m->line1, kShopLogNotWritten);
  EXPECT_FALSE(m->line2.empty());
  EXPECT_FALSE(fs.has(kShopLogFile));

  // Here the log exists and the write itself fails, so the old content must survive unchanged.
  test::MemoryFileSystem full;
  full.put(kShopLogFile, std::string(kShopLogHeader));
  full.failWritesAfter = 0;
  ASSERT_TRUE(appendShopLog(full, programEntry()));
  EXPECT_EQ(full.get(kShopLogFile), kShopLogHeader);  // nothing half written
}

}  // namespace
}  // namespace qtr
