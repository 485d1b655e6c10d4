/*
 * Times one transfer and writes its log line: the constructor takes the start time, and append
 * fills in the session's details as they stand at the end. Both forms of finish go through append.
 */
#include "screens/transfer_log.h"

#include "codeplug/image.h"
#include "platform/serial_ports.h"
#include "tui/frame.h"

namespace qtr {

TransferLog::TransferLog(Program& p, const char* action) : p_(p), startNs_(p.clock.nowNs()) {
  entry_.time = p.clock.localTime();
  entry_.action = action;
}

MaybeMessage TransferLog::append(const std::string& result) {
  // The configured port stands in while the bus has no port name.
  entry_.port = p_.bus.portName().empty() ? portFileName(p_.config.adapterPort) : p_.bus.portName();
  entry_.serialNumber = serialNumberText(p_.session.image);
  entry_.model = shopLogModel(p_.session);
  entry_.archiveFile = p_.session.archiveName;
  entry_.result = result;
  // Nanoseconds to seconds: 2,500,000,000 gives 2.5.
  entry_.seconds = static_cast<double>(p_.clock.nowNs() - startNs_) / 1e9;
  return appendShopLog(p_.files, entry_);
}

void TransferLog::finish(const TransferResult& result, bool errorLineFree) {
  const MaybeMessage m = append(shopLogResult(result));
  if (m && result.ok() && errorLineFree) showMessage(p_, *m);
}

void TransferLog::finish(const std::string& result) {
  append(result);
}

}  // namespace qtr
