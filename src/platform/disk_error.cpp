/*
 * Turns the errno of a failed call into error-line text by two lookups: errno to a pair of system
 * and device code, then that pair to a message. Both tables are constant and searched from the
 * top, so the first matching row wins and calls share no changing state. A failure without a row
 * still gets a message.
 */
#include "platform/disk_error.h"

#include <cerrno>

namespace qtr {

namespace {

struct ErrnoRow {
  int errnoValue;
  DiskError error;
};

// errno values of Linux file calls and the system error codes they stand for.
constexpr ErrnoRow kErrnoTable[] = {
    {ENOENT, {syserr::fileNotFound, 0}},
    {EACCES, {syserr::accessDenied, 0}},
    {EPERM, {syserr::accessDenied, 0}},
    {EISDIR, {syserr::accessDenied, 0}},
    {EEXIST, {syserr::accessDenied, 0}},  // a rename onto an existing name
    {EBUSY, {syserr::accessDenied, 0}},
    {ETXTBSY, {syserr::accessDenied, 0}},
    {ENOSPC, {syserr::shortWrite, 0}},
    {EDQUOT, {syserr::shortWrite, 0}},
    {EFBIG, {syserr::shortWrite, 0}},
    {EMLINK, {syserr::cannotMakeEntry, 0}},
    {EROFS, {syserr::deviceError, deverr::writeProtected}},
    {ENOTDIR, {syserr::deviceError, deverr::driveNotReady}},
    {ENODEV, {syserr::deviceError, deverr::driveNotReady}},
    {ENXIO, {syserr::deviceError, deverr::driveNotReady}},
    {ENOMEDIUM, {syserr::deviceError, deverr::driveNotReady}},
    {EMEDIUMTYPE, {syserr::deviceError, deverr::unknownMedia}},
    {EIO, {syserr::deviceError, deverr::dataError}},
};

struct MessageRow {
  DiskError error;
  const char* text;
};

// Some rows, such as seekError and outOfPaper, have no errno leading to them; they are reached
// only with a DiskError built directly.
constexpr MessageRow kMessageTable[] = {
    {{syserr::fileNotFound, 0}, "File not found."},
    {{syserr::accessDenied, 0}, "Access to file denied."},
    {{syserr::noMoreFiles, 0}, "No files present on disk."},
    {{syserr::shortWrite, 0}, "Unknown error."},
    {{syserr::cannotMakeEntry, 0}, "Can't make directory entry."},
    {{syserr::deviceError, deverr::writeProtected}, "Can't write on protected disk."},
    {{syserr::deviceError, deverr::driveNotReady}, "Disk not present or drive door open."},
    {{syserr::deviceError, deverr::dataError}, "Data error."},
    {{syserr::deviceError, deverr::seekError}, "Data seek error."},
    {{syserr::deviceError, deverr::unknownMedia}, "Disk not formatted."},
    {{syserr::deviceError, deverr::sectorNotFound}, "Bad sector on disk."},
    {{syserr::deviceError, deverr::outOfPaper}, "Printer out of paper."},
    {{syserr::deviceError, deverr::writeFault}, "Data write error."},
    {{syserr::deviceError, deverr::readFault}, "Data read error."},
    {{syserr::deviceError, deverr::generalFailure}, "Disk not formatted."},
};

}  // namespace

DiskError diskErrorFromErrno(int errnoValue) {
  if (errnoValue == 0) return {};
  for (const ErrnoRow& row : kErrnoTable)
    if (row.errnoValue == errnoValue) return row.error;
  // The -1 matches no message row and differs from syserr::none, so an unlisted errno is not taken
  // for success.
  return {-1, 0};  // no row of its own: "Unknown error."
}

MaybeMessage diskErrorMessage(DiskError error) {
  if (error.systemCode == syserr::none) return std::nullopt;
  const bool device = error.systemCode == syserr::deviceError;
  for (const MessageRow& row : kMessageTable) {
    if (row.error.systemCode != error.systemCode) continue;
    // The device code is compared for device errors only: {5, 7} still gives "Access to file
    // denied.", while {83, 7} needs both numbers to match.
    if (device && row.error.deviceCode != error.deviceCode) continue;
    return errorMessage(row.text);
  }
  return errorMessage("Unknown error.");
}

// EROFS, for example, becomes {83, 0} and then "Can't write on protected disk."
MaybeMessage diskErrorMessage(int errnoValue) {
  return diskErrorMessage(diskErrorFromErrno(errnoValue));
}

}  // namespace qtr
