/*
 * Pins the message shown for each disk error, reached by two overloads of diskErrorMessage: one
 * takes a DiskError pair of system code and device code, the other an errno value. The first test
 * walks the pairs, the last one the errno values, and both expect texts from the same set. Success
 * gives an empty result instead of a message.
 */
#include "platform/disk_error.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace qtr {
namespace {

std::string text(const MaybeMessage& m) {
  return m ? m->line1 : std::string("<none>");
}

TEST(DiskError, EveryRowOfTheTableHasItsMessage) {
  struct Case {
    DiskError error;
    const char* message;
  };
  // Only system code 83 is tried with different device codes: {83, 4} gives "Data error." while
  // {83, 5}, a gap between known codes, gives "Unknown error." like the out-of-range 200.
  const Case cases[] = {
      {{2, 0}, "File not found."},
      {{5, 0}, "Access to file denied."},
      {{18, 0}, "No files present on disk."},
      {{8, 0}, "Unknown error."},
      {{82, 0}, "Can't make directory entry."},
      {{83, 0}, "Can't write on protected disk."},
      {{83, 2}, "Disk not present or drive door open."},
      {{83, 4}, "Data error."},
      {{83, 6}, "Data seek error."},
      {{83, 7}, "Disk not formatted."},
      {{83, 8}, "Bad sector on disk."},
      {{83, 9}, "Printer out of paper."},
      {{83, 10}, "Data write error."},
      {{83, 11}, "Data read error."},
      {{83, 12}, "Disk not formatted."},
      {{83, 1}, "Unknown error."},
      {{83, 3}, "Unknown error."},
      {{83, 5}, "Unknown error."},
      {{83, 13}, "Unknown error."},
      {{83, 200}, "Unknown error."},
      {{3, 0}, "Unknown error."},
      {{-1, 0}, "Unknown error."},
  };
  for (const Case& c : cases) {
    const MaybeMessage m = diskErrorMessage(c.error);
    // ASSERT rather than EXPECT, because the lines below dereference m.
    ASSERT_TRUE(m) << c.error.systemCode << "/" << c.error.deviceCode;
    EXPECT_EQ(m->line1, c.message) << c.error.systemCode << "/" << c.error.deviceCode;
    EXPECT_EQ(m->line2, "");
    EXPECT_FALSE(m->warning);
  }
}

TEST(DiskError, SuccessShowsNothing) {
  EXPECT_FALSE(diskErrorMessage(DiskError{}));
  EXPECT_FALSE(diskErrorMessage(0));
  // The device code means nothing without a device error.
  EXPECT_EQ(text(diskErrorMessage(DiskError{2, 9})), "File not found.");
}

TEST(DiskError, ErrnoValuesMapOntoTheTable) {
  struct Case {
    int errnoValue;
    const char* message;
  };
  const Case cases[] = {
      {ENOENT, "File not found."},
      {EACCES, "Access to file denied."},
      {EPERM, "Access to file denied."},
      {EISDIR, "Access to file denied."},
      {EEXIST, "Access to file denied."},
      {ENOSPC, "Unknown error."},
      {EFBIG, "Unknown error."},
      {EROFS, "Can't write on protected disk."},
      {ENOTDIR, "Disk not present or drive door open."},
      {ENOMEDIUM, "Disk not present or drive door open."},
      {EMEDIUMTYPE, "Disk not formatted."},
      {EIO, "Data error."},
      {EMLINK, "Can't make directory entry."},
      {EINVAL, "Unknown error."},
      {ENAMETOOLONG, "Unknown error."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(text(diskErrorMessage(c.errnoValue)), c.message) << c.errnoValue;
}

}  // namespace
}  // namespace qtr
