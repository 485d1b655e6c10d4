#include "screens/transfer_log.h"

#include "codeplug/image.h"
#include "platform/serial_ports.h"
#include "tui/frame.h"

namespace qtr {

TransferLog::TransferLog(Program& p, const char* action) : p_(p), startNs_(p.clock.nowNs()) {
  entry_.time = p.clock.localTime();
  entry_.action = action;
}

void TransferLog::finish(const TransferResult& result, bool errorLineFree) {
  entry_.port = p_.bus.portName().empty() ? portFileName(p_.config.adapterPort) : p_.bus.portName();
  entry_.serialNumber = serialNumberText(p_.session.image);
  entry_.model = shopLogModel(p_.session);
  entry_.archiveFile = p_.session.archiveName;
  entry_.result = shopLogResult(result);
  entry_.seconds = static_cast<double>(p_.clock.nowNs() - startNs_) / 1e9;
  const MaybeMessage m = appendShopLog(p_.files, entry_);
  if (!m) return;
  if (result.ok() && errorLineFree)
    showMessage(p_, *m);
  else if (!result.ok() && result.message.line2.empty())
    showErrorLine2(p_, m->line1);  // below the transfer's own message
}

}  // namespace qtr
