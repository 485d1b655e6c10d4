/*
 * Simulates a radio on a serial bus, driven by calls that carry the time of each event. pcSend
 * echoes the PC's bytes and collects them in msg_; the fifth byte hands the message to
 * messageComplete, which changes the link state, queues a reply, holds a write for later or
 * rejects. pcSetDtr settles the outcome when the PC lets go of the line, and busyLine shows it.
 * Echoes and replies wait in toPc_ until takeByte collects them. The fault rules are asked at each
 * of these stages through strikes and lateBy, and busyLine reads them itself. Two free functions
 * move the radio's memory from and to the archive file layout.
 */
#include "transfer/radio_sim.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "codeplug/image.h"

namespace qtr {

namespace {

// One table serves both directions, faultName and parseFaultRule. A kind without an entry would
// print as "?" and could not be chosen by name.
struct FaultNameEntry {
  SimFault kind;
  const char* name;
};
constexpr FaultNameEntry kFaultNames[] = {
    {SimFault::NoPower, "no-power"},
    {SimFault::EchoDiffers, "echo-differs"},
    {SimFault::EchoStops, "echo-stops"},
    {SimFault::WrongCheck, "wrong-check"},
    {SimFault::WrongControl, "wrong-control"},
    {SimFault::ShortReply, "short-reply"},
    {SimFault::NoReply, "no-reply"},
    {SimFault::BusyStuck, "busy-stuck"},
    {SimFault::WriteRejected, "write-rejected"},
    {SimFault::SlowReply, "slow-reply"},
    {SimFault::StrayBytes, "stray-bytes"},
    {SimFault::LateEcho, "late-echo"},
    {SimFault::LateReply, "late-reply"},
};

constexpr int kRejectionHoldUnits = 40;
constexpr int kSilenceUnits = 80;       // a pause this long starts a new message
constexpr int kSlowReplyGapUnits = 30;  // longer than the 24 units allowed

// Adds the image as big-endian words modulo 65536, starting after the size word at 0 and the
// checksum itself at 2. Bytes 0x12, 0x34 at offsets 4 and 5 add 0x1234.
uint16_t internalChecksum(const std::array<uint8_t, kInternalSize>& internal) {
  uint16_t sum = 0;
  for (size_t i = 4; i < internal.size(); ++i)
    sum = static_cast<uint16_t>(sum + ((i % 2 == 0) ? internal[i] << 8 : internal[i]));
  return sum;
}

// Changes internal bytes; a stored checksum that was right stays right.
template <typename Change>
void changeInternal(std::array<uint8_t, kInternalSize>& internal, Change change) {
  // The comparison must come before the change, while the sum still covers the old bytes. A stored
  // zero counts as no checksum, and a wrong one stays wrong, so an image with a bad checksum is
  // not silently repaired.
  const uint16_t stored = readWord(internal.data(), 2);
  const bool wasRight = stored != 0 && stored == internalChecksum(internal);
  change();
  if (wasRight) writeWord(internal.data(), 2, internalChecksum(internal));
}

// "2%,30ms": the share of the bytes struck and the delay.
bool parseShareAndDelay(const std::string& text, FaultRule& rule) {
  // Each strtod leaves end at the first character it did not use. For "2%,30ms" that is "%,30ms"
  // and then "ms", which gives a share of 0.02 and a delay of 30000000 ns. The limits are written
  // as negated ranges so that "nan" is refused too.
  char* end = nullptr;
  const double percent = std::strtod(text.c_str(), &end);
  if (end == text.c_str() || std::strncmp(end, "%,", 2) != 0 || !(percent > 0 && percent <= 100))
    return false;
  const char* delay = end + 2;
  const double ms = std::strtod(delay, &end);
  if (end == delay || std::strcmp(end, "ms") != 0 || !(ms > 0 && ms <= 10000)) return false;
  rule.share = percent / 100.0;
  rule.delayNs = static_cast<int64_t>(ms * 1e6);
  rule.inLinkOnly = true;
  return true;
}

}  // namespace

const char* faultName(SimFault kind) {
  for (const auto& e : kFaultNames)
    if (e.kind == kind) return e.name;
  return "?";
}

// The text is parsed into a local rule that is copied out only when the kind is known, so a
// refused text leaves the caller's rule as it was. Without "@" or ":" the rule keeps its default,
// Always.
bool parseFaultRule(const std::string& text, FaultRule& rule) {
  std::string name = text;
  FaultRule r;
  const size_t at = text.find('@');
  const size_t colon = text.find(':');
  if (at != std::string::npos) {
    name = text.substr(0, at);
    const std::string number = text.substr(at + 1);
    // strtoul would read an empty number as 0 and stop at the terminator, so "no-reply@" would
    // pass as address 0 without this test.
    if (number.empty()) return false;
    char* end = nullptr;
    // Base 0 takes the notation from the prefix: "0x4000" and "16384" are the same address. A
    // negative number wraps to a huge value and fails the range test.
    const unsigned long value = std::strtoul(number.c_str(), &end, 0);
    if (*end != '\0' || value > 0xFFFF) return false;
    r.when = FaultWhen::AtAddress;
    r.address = static_cast<uint16_t>(value);
  } else if (colon != std::string::npos) {
    name = text.substr(0, colon);
    const std::string when = text.substr(colon + 1);
    if (when == "once")
      r.when = FaultWhen::Once;
    else if (when == "always")
      r.when = FaultWhen::Always;
    else if ((name != "late-echo" && name != "late-reply") || !parseShareAndDelay(when, r))
      return false;
  }
  for (const auto& e : kFaultNames) {
    if (name == e.name) {
      r.kind = e.kind;
      rule = r;
      return true;
    }
  }
  return false;
}

RadioSimulator::RadioSimulator(const RadioSimSetup& setup) {
  writeWord(internal.data(), 0, kInternalSizeValue);
  external.assign(externalSize(setup.memoryClass()), 0);
  writeWord(external.data(), 0, externalSizeWord(setup.memoryClass()));
  identByte = setup.identByte;
  romVersion = {setup.version[0], setup.version[1]};
  softwareText.fill(' ');
  std::memcpy(softwareText.data(), setup.softwareText.data(),
              std::min(setup.softwareText.size(), softwareText.size()));
  // The stored checksum is still zero at this point, so this call and the next leave it unset.
  setRevisionWord(setup.version[2]);
  setSerialNumber(setup.serialNumber);
}

// The caller vouches for the lengths: a full internal image and externalSize bytes. The changed
// flag is not touched, since it stands for writes over the bus.
void RadioSimulator::loadImages(const uint8_t* internalBytes, const uint8_t* externalBytes,
                                size_t externalSize) {
  std::copy(internalBytes, internalBytes + internal.size(), internal.begin());
  external.assign(externalBytes, externalBytes + externalSize);
}

void RadioSimulator::setRevisionWord(uint16_t value) {
  changeInternal(internal, [&] { writeWord(internal.data(), InternalMap::kRevisionWord, value); });
}

void RadioSimulator::setSerialNumber(const std::string& text) {
  changeInternal(internal, [&] {
    for (size_t i = 0; i < InternalMap::kSerialLength; ++i)
      internal[InternalMap::kSerialNumber + i] =
          i < text.size() ? static_cast<uint8_t>(text[i]) : ' ';
  });
}

uint8_t RadioSimulator::peek(uint16_t address) const {
  if (address >= kInternalBase && address < kInternalBase + internal.size())
    return internal[address - kInternalBase];
  if (address >= kExternalBase && address < kExternalBase + external.size())
    return external[address - kExternalBase];
  if (address == kRadioIdentAddress) return identByte;
  // Version words are read high byte first, as the images are: version 0x0102 gives 0x01 at the
  // lower address and 0x02 at the next.
  if (address == kRadioFirstVersionAddress) return static_cast<uint8_t>(romVersion[0] >> 8);
  if (address == kRadioFirstVersionAddress + 1) return static_cast<uint8_t>(romVersion[0] & 0xFF);
  if (address == kRadioSecondVersionAddress) return static_cast<uint8_t>(romVersion[1] >> 8);
  if (address == kRadioSecondVersionAddress + 1) return static_cast<uint8_t>(romVersion[1] & 0xFF);
  if (address >= kRadioSoftwareTextAddress &&
      address < kRadioSoftwareTextAddress + softwareText.size())
    return static_cast<uint8_t>(softwareText[address - kRadioSoftwareTextAddress]);
  return 0xFF;  // nothing there: an open bus reads high
}

bool RadioSimulator::writable(uint16_t address) const {
  return (address >= kInternalBase && address < kInternalBase + internal.size()) ||
         (address >= kExternalBase && address < kExternalBase + external.size());
}

// messageComplete lets a write through only after writable has accepted its address, so one of the
// two ranges applies.
void RadioSimulator::store(uint16_t address, uint8_t value) {
  if (address >= kInternalBase && address < kInternalBase + internal.size())
    internal[address - kInternalBase] = value;
  else if (address >= kExternalBase && address < kExternalBase + external.size())
    external[address - kExternalBase] = value;
  changed = true;
}

void RadioSimulator::log(WireEvent::Kind kind, int64_t at, uint8_t byte) {
  if (keepWireLog) wireLog.push_back({kind, at, byte});
}

// Whether a fault strikes this message; rules at an address need the
// address, and a Once rule is spent when it strikes.
bool RadioSimulator::strikes(SimFault kind, bool addressKnown, uint16_t address) {
  bool hit = false;
  for (FaultRule& rule : faults) {
    if (rule.kind != kind || rule.spent) continue;
    if (rule.when == FaultWhen::AtAddress) {
      if (addressKnown && rule.address == address) hit = true;
    } else if (!addressKnown || kind != SimFault::NoPower) {
      // No power is decided at a message's first byte, before its address is known.
      if (rule.when == FaultWhen::Once) rule.spent = true;
      hit = true;
    }
    // The search stops at the first rule that strikes, so a second Once rule of the same kind is
    // kept for a later message.
    if (hit) return true;
  }
  return false;
}

// How late an echo or a reply byte (`kind`) comes: the delay of the first
// rule that strikes it, or 0.
int64_t RadioSimulator::lateBy(SimFault kind, bool addressKnown, uint16_t address) {
  for (FaultRule& rule : faults) {
    // A rule limited to the link is passed over before the random draw, so bytes outside the link
    // do not advance the sequence.
    if (rule.kind != kind || rule.spent || (rule.inLinkOnly && !linked)) continue;
    bool hit = false;
    if (rule.when == FaultWhen::AtAddress) {
      hit = addressKnown && rule.address == address;
    } else if (rule.when == FaultWhen::Once) {
      hit = rule.spent = true;
    } else {
      // xorshift64*: the same run of late bytes every time.
      random_ ^= random_ >> 12;
      random_ ^= random_ << 25;
      random_ ^= random_ >> 27;
      // The shift keeps 53 bits, which a double holds exactly. A share of 1.0 is thus above every
      // draw and strikes each time, while 0.02 strikes about one byte in fifty.
      const uint64_t draw = (random_ * 0x2545F4914F6CDD1DULL) >> 11;
      hit = static_cast<double>(draw) < rule.share * static_cast<double>(1ULL << 53);
    }
    if (hit) return rule.delayNs;
  }
  return 0;
}

void RadioSimulator::queueToPc(int64_t at, uint8_t byte, int64_t lateNs) {
  // A byte held back comes late, and the bytes after it wait behind it:
  // nothing overtakes on the way to the PC.
  at = std::max(at + lateNs, heldUntil_);
  // Only a late byte moves the mark. If one due at 100 is held until 130, a punctual byte due at
  // 110 also arrives at 130, behind it.
  if (lateNs > 0) heldUntil_ = at;
  // Reply bytes are queued ahead with future times, so a new byte may belong before them. The
  // search from the back stops at an equal time, which keeps bytes of the same moment in the order
  // they were queued.
  auto it = toPc_.end();
  while (it != toPc_.begin() && std::prev(it)->at > at) --it;
  toPc_.insert(it, Pending{at, byte});
}

void RadioSimulator::pcSend(int64_t t, uint8_t byte) {
  log(WireEvent::PcByte, t, byte);
  // A byte handed over while the previous one is still being sent starts when that one ends, so a
  // burst given at one time is spread over the wire.
  const int64_t start = std::max(t, lineFreeAt_);
  const int64_t end = start + byteNs();
  lineFreeAt_ = end;
  // The pause counts from the later of the last byte's end and the moment the PC received a
  // delayed byte. Otherwise a hold-up of the simulator would look like a pause of the PC and break
  // the message.
  const int64_t quietSince = std::max(lastByteEnd_, pcLearnedAt_);
  if (lastByteEnd_ >= 0 && start - quietSince > kSilenceUnits * unitNs() && msgCount_ > 0) {
    msgCount_ = 0;
    garbled_ = true;  // a message broke off: it is rejected when the PC lets go
  }
  lastByteEnd_ = end;

  const int index = msgCount_;
  // The address is known from the message's third byte on.
  const bool addressKnown = index >= 2;
  const uint16_t address = addressKnown ? static_cast<uint16_t>(msg_[0] << 8 | msg_[1]) : 0;
  if (index == 0) {
    noEcho_ = strikes(SimFault::NoPower, false, 0);
    echoStops_ = false;
    echoDiffers_ = false;
  } else if (index == 2) {
    // By now only a rule at an address can still strike. The question is skipped when the first
    // byte already found no power, so that answer is not overwritten.
    if (!noEcho_) noEcho_ = strikes(SimFault::NoPower, true, address);
    echoStops_ = strikes(SimFault::EchoStops, true, address);
    echoDiffers_ = strikes(SimFault::EchoDiffers, true, address);
  }
  // A lost byte is not counted. After a stopped echo msgCount_ stays at 3, so the PC's release
  // finds an unfinished message and rejects it.
  if (noEcho_ || (echoStops_ && index >= 3)) return;  // nothing on the bus, nothing heard

  // The changed byte is also what goes into msg_, so the radio checks the same data that the PC
  // sees in the echo.
  const uint8_t onBus = (echoDiffers_ && index == 2) ? static_cast<uint8_t>(byte ^ 0xFF) : byte;
  queueToPc(end, onBus, lateBy(SimFault::LateEcho, addressKnown, address));
  if (speed != LineSpeed::Baud9600) return;  // the radio cannot make out a slow line
  msg_[msgCount_++] = onBus;
  if (msgCount_ == 5) {
    // Cleared before the message is handled, or the PC's release after a complete message would be
    // taken for a break in the middle.
    msgCount_ = 0;
    messageComplete(end);
  }
}

// Only the start of the rejection is known here; pcSetDtr fixes its end at the PC's release. A
// write still waiting is dropped and never reaches memory.
void RadioSimulator::reject(int64_t t) {
  rejectPending_ = true;
  rejectFrom_ = t;
  writePending_ = false;
  ++rejections;
}

// A message is address high, address low, data, control and check byte. The outcome of a write or
// a rejection is only noted here and takes effect when the PC releases the line.
void RadioSimulator::messageComplete(int64_t t) {
  ++messages;
  const uint16_t address = static_cast<uint16_t>(msg_[0] << 8 | msg_[1]);
  const uint8_t control = msg_[3];
  // The check byte is included in the calculation, so an intact message gives 0. A damaged one
  // whose control byte has its top bit set is dropped without a rejection.
  if (crc8(msg_.data(), 5) != 0) {
    if (!(control & 0x80)) reject(t);
    return;
  }
  if (control == kControlLink) {
    if (std::equal(kLinkOpenMessage.begin(), kLinkOpenMessage.begin() + 3, msg_.begin())) {
      linked = true;
    } else if (std::equal(kLinkCloseMessage.begin(), kLinkCloseMessage.begin() + 3, msg_.begin())) {
      linked = false;
      ++linkCloses;
    }
    return;
  }
  if (control == kControlRead) {
    // The link is tested first, so a Once rule is not spent on a read that would get no answer
    // anyway.
    if (!linked || strikes(SimFault::NoReply, true, address)) return;
    std::array<uint8_t, 5> reply{msg_[0], msg_[1], peek(address), kReplyControl, 0};
    // The control byte is changed before the check byte is computed and the check byte after, so
    // each fault shows alone: a wrong control comes with a right check.
    if (strikes(SimFault::WrongControl, true, address)) reply[3] = 0x06;
    reply[4] = crc8(reply.data(), 4);
    if (strikes(SimFault::WrongCheck, true, address)) reply[4] ^= 0x5A;
    const int length = strikes(SimFault::ShortReply, true, address) ? 3 : 5;
    const bool slow = strikes(SimFault::SlowReply, true, address);
    // Times are those of complete arrival: byte k, counted from 0, is due at t plus the turnaround
    // plus k + 1 byte times. A slow reply adds 30 units before k = 3, and the last byte moves with
    // it.
    int64_t at = t + scaled(turnaroundNs);
    for (int k = 0; k < length; ++k) {
      if (slow && k == 3) at += kSlowReplyGapUnits * unitNs();
      at += byteNs();
      queueToPc(at, reply[k], lateBy(SimFault::LateReply, true, address));
    }
    if (strikes(SimFault::StrayBytes, true, address)) {
      for (const uint8_t noise : {0x55, 0xAA}) queueToPc(at += byteNs(), noise);
    }
    ++readsAnswered;
    return;
  }
  if (control == kControlWrite) {
    // The fault is asked last, so a Once rejection is kept for a write that would otherwise be
    // accepted.
    if (!linked || !writable(address) || strikes(SimFault::WriteRejected, true, address)) {
      reject(t);
      return;
    }
    writePending_ = true;
    writeAddress_ = address;
    writeValue_ = msg_[2];
    if (strikes(SimFault::StrayBytes, true, address)) {
      int64_t at = t;
      for (const uint8_t noise : {0x55, 0xAA, 0x07}) queueToPc(at += byteNs(), noise);
    }
    return;
  }
  if (!(control & 0x80)) reject(t);  // a message the radio does not know
}

void RadioSimulator::pcSetDtr(int64_t t, bool asserted) {
  // A repeated call with the same state must have no effect, or a second release could start
  // another hold on the line.
  if (asserted == dtr_) return;
  log(asserted ? WireEvent::DtrOn : WireEvent::DtrOff, t, 0);
  dtr_ = asserted;
  if (asserted) {
    msgCount_ = 0;  // the PC takes the bus: a new message starts
    garbled_ = false;
    return;
  }
  if (msgCount_ > 0 || garbled_) {
    // The PC let go in the middle of a message, or a message broke off: the
    // radio took nothing and says so on the busy line.
    msgCount_ = 0;
    garbled_ = false;
    reject(t);
  }
  // A rejection takes precedence over a write. One noted at unit 100 and released at unit 130
  // keeps the line busy from 100 up to 170.
  if (rejectPending_) {
    radioBusyFrom_ = rejectFrom_;
    radioBusyUntil_ = t + kRejectionHoldUnits * unitNs();
    rejectPending_ = false;
  } else if (writePending_) {
    // Memory changes only now, so a read that comes before the release still sees the old value.
    store(writeAddress_, writeValue_);
    ++writesTaken;
  }
  writePending_ = false;
}

// Besides the state, this finds the next moment at which it could change, so a caller can wait
// until then instead of polling. It is not a pure query: a Once stuck rule starts its time at the
// first call and is spent by a later one.
bool RadioSimulator::busyLine(int64_t t, int64_t* holdsUntil) {
  // The line can change only at these moments, unless the PC acts.
  int64_t change = INT64_MAX;
  auto changesAt = [&](int64_t when) {
    // Moments already past cannot change the line any more; with none ahead, the result stays
    // INT64_MAX.
    if (when > t) change = std::min(change, when);
  };
  bool stuck = false;
  for (FaultRule& rule : faults) {
    if (rule.kind != SimFault::BusyStuck || rule.spent) continue;
    if (rule.when == FaultWhen::Once) {
      // Stuck long enough for one transaction to give up, then free.
      if (rule.since < 0) rule.since = t;
      const int64_t freeAt = rule.since + kBusyWaitLimitNs * 3 / 2;
      if (t >= freeAt) {
        rule.spent = true;
        continue;
      }
      changesAt(freeAt);
    }
    stuck = true;
  }
  if (rejectPending_) changesAt(rejectFrom_);
  changesAt(radioBusyFrom_);
  changesAt(radioBusyUntil_);
  // While the PC itself holds the line, nothing the radio does can free it, so the radio's own
  // moments do not count.
  if (holdsUntil) *holdsUntil = dtr_ ? INT64_MAX : change;
  if (dtr_ || stuck) return true;
  if (rejectPending_ && t >= rejectFrom_) return true;
  // The end is exclusive: at radioBusyUntil_ itself the line is free, which agrees with the moment
  // reported through holdsUntil.
  return t >= radioBusyFrom_ && t < radioBusyUntil_;
}

// Feeds the pause measurement in pcSend. The maximum keeps an earlier time from taking back a
// later one.
void RadioSimulator::byteReachedPcAt(int64_t t) {
  pcLearnedAt_ = std::max(pcLearnedAt_, t);
}

bool RadioSimulator::takeByte(int64_t until, int64_t& at, uint8_t& byte) {
  // The queue is in time order, so the front alone decides. On false, at and byte are left as they
  // were.
  if (toPc_.empty() || toPc_.front().at > until) return false;
  at = toPc_.front().at;
  byte = toPc_.front().byte;
  toPc_.pop_front();
  log(WireEvent::ToPc, at, byte);
  return true;
}

// A byte that arrives exactly at t is dropped too. Dropped bytes do not appear in the wire log,
// which records a byte for the PC when takeByte hands it over.
void RadioSimulator::discardBefore(int64_t t) {
  while (!toPc_.empty() && toPc_.front().at <= t) toPc_.pop_front();
}

int64_t RadioSimulator::nextByteAt() const {
  return toPc_.empty() ? -1 : toPc_.front().at;
}

bool loadArchiveIntoRadio(RadioSimulator& radio, const std::vector<uint8_t>& file,
                          std::string& error) {
  // The length is tested first, so that both size words can be read. Every test comes before
  // loadImages, so a refused file leaves the radio's memory unchanged.
  if (file.size() < kInternalSize + 2 || readWord(file.data(), 0) != kInternalSizeValue) {
    error = "not an archive file: unknown internal EEPROM size";
    return false;
  }
  const uint16_t externalWord = readWord(file.data(), kInternalSize);
  size_t length = 0;
  for (const MemoryClass c : {MemoryClass::class0, MemoryClass::class1})
    if (externalWord == externalSizeWord(c)) length = externalSize(c);
  if (length == 0) {
    error = "not an archive file: unknown external EEPROM size";
    return false;
  }
  // Only the two images are required: a small file needs 512 + 2048 = 2560 bytes, and a missing
  // description or trailer does not matter.
  if (file.size() < kInternalSize + length) {
    error = "archive file is too short";
    return false;
  }
  radio.loadImages(file.data(), file.data() + kInternalSize, length);
  return true;
}

// The order and the low-byte-first trailer words must match encodeArchive, or the file could not
// be read back as an archive.
std::vector<uint8_t> radioMemoryFile(const RadioSimulator& radio) {
  std::vector<uint8_t> file(radio.internal.begin(), radio.internal.end());
  file.insert(file.end(), radio.external.begin(), radio.external.end());
  std::array<uint8_t, kDescriptionSize> description{};
  const char text[] = "RADIO SIMULATOR MEMORY";
  // The copy takes 22 characters and the terminator; the rest of the description stays zero.
  std::memcpy(description.data(), text, sizeof text);
  file.insert(file.end(), description.begin(), description.end());
  for (const uint16_t word : radio.romVersion) {
    file.push_back(static_cast<uint8_t>(word & 0xFF));
    file.push_back(static_cast<uint8_t>(word >> 8));
  }
  return file;
}

}  // namespace qtr
