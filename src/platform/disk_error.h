#pragma once
// The disk error reporter's table. A failed file or folder call is first
// turned into the system error code (and, for a device error, the device
// error code) that the program's messages are keyed on; the code then gives
// exactly one message for the error line.
#include "base/message.h"

namespace qtr {

// System error codes of the table.
namespace syserr {
inline constexpr int none = 0;
inline constexpr int fileNotFound = 2;
inline constexpr int accessDenied = 5;
inline constexpr int shortWrite = 8;  // a write stored fewer bytes than asked (full disk)
inline constexpr int noMoreFiles = 18;
inline constexpr int cannotMakeEntry = 82;
inline constexpr int deviceError = 83;
}  // namespace syserr

// Device error codes, meaningful with syserr::deviceError.
namespace deverr {
inline constexpr int writeProtected = 0;
inline constexpr int driveNotReady = 2;
inline constexpr int dataError = 4;
inline constexpr int seekError = 6;
inline constexpr int unknownMedia = 7;
inline constexpr int sectorNotFound = 8;
inline constexpr int outOfPaper = 9;
inline constexpr int writeFault = 10;
inline constexpr int readFault = 11;
inline constexpr int generalFailure = 12;
}  // namespace deverr

struct DiskError {
  int systemCode = syserr::none;
  int deviceCode = 0;
  bool operator==(const DiskError&) const = default;
};

inline constexpr DiskError kDriveNotReady{syserr::deviceError, deverr::driveNotReady};
inline constexpr DiskError kWriteProtected{syserr::deviceError, deverr::writeProtected};
inline constexpr DiskError kNoMoreFiles{syserr::noMoreFiles, 0};

// The one table from errno values onto the system error codes; 0 stays 0.
DiskError diskErrorFromErrno(int errnoValue);

// The reporter's message, or none for success (system code 0).
MaybeMessage diskErrorMessage(DiskError error);
MaybeMessage diskErrorMessage(int errnoValue);

}  // namespace qtr
