#pragma once
// Whether the terminal that the keys come from has gone: hung up, closed,
// or at the end of its input. No key can come from it again.
namespace qtr {

// Asked after a key read gave nothing: true when `fd` will give no more.
bool terminalInputEnded(int fd);

}  // namespace qtr
