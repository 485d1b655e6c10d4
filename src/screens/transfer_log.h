#pragma once
// The shop log line of a READ RADIO or PROGRAM RADIO (its verify included):
// begun before the transfer, added to qtr5500.log when it ends. A log that
// cannot be written is said on the error line after a transfer that went
// well, never over what a failed transfer (or the backup) has to say there.
#include <string>

#include "screens/program.h"
#include "transfer/radio_transfer.h"
#include "transfer/shop_log.h"

namespace qtr {

class TransferLog {
 public:
  TransferLog(Program& p, const char* action);
  // Where the read's backup copy goes ("BACKUP/...qtr").
  std::string* backupFile() { return &entry_.backupFile; }
  // `errorLineFree`: nothing else has been said of a transfer that went well.
  void finish(const TransferResult& result, bool errorLineFree = true);
  // A transfer that ended otherwise ("not verified"): nothing is said.
  void finish(const std::string& result);

 private:
  MaybeMessage append(const std::string& result);

  Program& p_;
  ShopLogEntry entry_;
  int64_t startNs_;
};

}  // namespace qtr
