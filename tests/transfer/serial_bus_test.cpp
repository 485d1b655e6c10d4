// The bus driver against the in-process radio simulator on a virtual clock.
#include "transfer/serial_bus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "support/forwarding_uart.h"
#include "transfer/radio_sim.h"
#include "transfer/sim_uart.h"

namespace qtr {
namespace {

TEST(Crc8, KnownValues) {
  const uint8_t digits[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
  EXPECT_EQ(crc8(digits, sizeof digits), 0x2F);
  EXPECT_EQ(crc8(kLinkOpenMessage.data(), 4), 0x0C);
  EXPECT_EQ(crc8(kLinkCloseMessage.data(), 4), 0x15);
  const uint8_t readB600[] = {0xB6, 0x00, 0x00, 0x87};
  EXPECT_EQ(crc8(readB600, 4), 0x5A);
  for (const uint16_t address : {0x0000, 0x4000, 0xB7FF, 0xFFFF}) {
    for (const uint8_t data : {0x00, 0x5A, 0xFF}) {
      const BusMessage m = makeBusMessage(address, data, kControlWrite);
      EXPECT_EQ(crc8(m.bytes.data(), 5), 0) << address << " " << int(data);
    }
  }
}

// A simulated radio on port 1 and a bus with its link open.
struct Rig {
  VirtualClock clock;
  RadioSimulator radio;
  SimulatedPorts ports{radio, clock, 1};
  SerialBus bus;
  uint8_t result = 0;

  explicit Rig(const RadioSimSetup& setup = {}) : radio(setup) {
    bus.ports = &ports;
    for (size_t i = 0; i < radio.external.size(); ++i)
      radio.external[i] = static_cast<uint8_t>(i * 7 + 3);
  }
  uint8_t run(uint16_t command, uint16_t lastIndex = 0, uint16_t address = 0,
              uint8_t* buffer = nullptr) {
    result = 0xEE;
    bus.transact(clock, 1, command, lastIndex, address, buffer, result);
    return result;
  }
  void openLink() {
    run(bus::openPort);
    ASSERT_EQ(run(bus::linkOpen), bus::ok);
  }
  uint32_t sent() const { return bus.lastTransaction().messagesSent; }
};

struct FaultCase {
  const char* fault;
  uint16_t command;
  uint8_t code;
  uint32_t messages;  // messages begun on the bus before the driver gave up
};

class BusFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(BusFault, EndsWithItsCodeAfterItsAttempts) {
  const FaultCase& c = GetParam();
  Rig rig;
  rig.openLink();
  FaultRule rule;
  ASSERT_TRUE(parseFaultRule(c.fault, rule));
  rig.radio.faults.push_back(rule);
  uint8_t buffer[1] = {0x42};
  EXPECT_EQ(rig.run(c.command, 0, 0x4000, buffer), c.code);
  EXPECT_EQ(rig.sent(), c.messages);
  EXPECT_FALSE(rig.radio.pcHoldsBusy()) << "the busy line is released at the end";

  // The same fault once: the next attempt goes through.
  Rig once;
  once.openLink();
  rule.when = FaultWhen::Once;
  once.radio.faults.push_back(rule);
  if (rule.kind == SimFault::BusyStuck) {
    // Once: one transaction gives up, a later one goes through.
    EXPECT_EQ(once.run(c.command, 0, 0x4000, buffer), bus::busyLocked);
    once.clock.advanceNs(kBusyWaitLimitNs);
  }
  const uint8_t written = once.radio.peek(0x4000);
  buffer[0] = 0x42;
  EXPECT_EQ(once.run(c.command, 0, 0x4000, buffer), bus::ok);
  if (c.command == bus::readBytes) {
    EXPECT_EQ(buffer[0], written);
  } else {
    EXPECT_EQ(once.radio.peek(0x4000), 0x42);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BusFault,
    ::testing::Values(
        // Nine attempts, one count each. An echo that is missing after the
        // link has carried a whole message is sent again, like the rest.
        FaultCase{"no-power", bus::readBytes, bus::noEcho, 9},
        FaultCase{"echo-stops", bus::readBytes, bus::noEcho, 9},
        FaultCase{"echo-differs", bus::readBytes, bus::echoMismatch, 9},
        FaultCase{"no-reply", bus::readBytes, bus::noReply, 9},
        FaultCase{"wrong-control", bus::readBytes, bus::replyControlWrong, 9},
        FaultCase{"write-rejected", bus::writeBytes, bus::rejected, 9},
        // A wrong or short reply costs two counts: five attempts.
        FaultCase{"wrong-check", bus::readBytes, bus::replyCheckWrong, 5},
        FaultCase{"short-reply", bus::readBytes, bus::replyIncomplete, 5},
        // The late rest of a slow reply is taken as a new, short reply: two more counts.
        FaultCase{"slow-reply", bus::readBytes, bus::replyIncomplete, 3},
        // Nothing sent at all.
        FaultCase{"busy-stuck", bus::readBytes, bus::busyLocked, 0}));

// The first message since the port opened: nothing has ever come back, so
// a missing echo means no power or nothing connected, and the call ends at
// once; also on a port opened again after a link that worked.
TEST(SerialBusMissingEcho, OnTheFirstMessageEndsTheCallAtOnce) {
  for (const char* fault : {"no-power", "echo-stops", "late-echo"}) {
    for (const bool linkedBefore : {false, true}) {
      SCOPED_TRACE(std::string(fault) + (linkedBefore ? " after a link" : ""));
      Rig rig;
      if (linkedBefore) {
        rig.openLink();
        rig.run(bus::linkClose);
        rig.run(bus::closePort);
      }
      rig.run(bus::openPort);
      FaultRule rule;
      ASSERT_TRUE(parseFaultRule(fault, rule));
      rig.radio.faults.push_back(rule);
      const int64_t start = rig.clock.nowNs();
      EXPECT_EQ(rig.run(bus::linkOpen), bus::noEcho);
      EXPECT_EQ(rig.sent(), 1u);
      EXPECT_LT(rig.clock.nowNs() - start, 100 * kNominalDelayUnitNs);
      EXPECT_EQ(busErrorMessage(rig.bus, rig.result).line1, "Serial Bus Failure. Power fault.");
      EXPECT_FALSE(rig.radio.pcHoldsBusy());
    }
  }
}

// After a whole message has come back, an echo past its wait is late, not
// missing: the message goes again, and every byte is read or written once.
// The late echo is awaited (up to 256 units) and thrown away before the
// message goes again; one later still lands in the next attempt, spoils
// that one too, and the message goes a third time.
TEST(SerialBusMissingEcho, LateEchoAfterAGoodMessageIsSentAgain) {
  struct Case {
    SimFault kind;
    int64_t delayNs;
    uint32_t messages;
  };
  const Case cases[] = {{SimFault::NoPower, 0, 3},
                        {SimFault::LateEcho, 15000000, 3},
                        {SimFault::LateEcho, 30000000, 3},
                        {SimFault::LateEcho, 60000000, 4}};
  for (const uint16_t command : {bus::readBytes, bus::writeBytes}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(faultName(c.kind)) + " " + std::to_string(c.delayNs / 1000000) +
                   (command == bus::readBytes ? " ms, read" : " ms, write"));
      Rig rig;
      rig.openLink();
      rig.bus.settleTime = 40;
      FaultRule rule{c.kind, FaultWhen::Once};
      rule.delayNs = c.delayNs;
      rig.radio.faults.push_back(rule);
      std::vector<uint8_t> buffer = {0x21, 0x43};
      ASSERT_EQ(rig.run(command, 1, 0x4010, buffer.data()), bus::ok);
      EXPECT_EQ(rig.sent(), c.messages);
      for (int i = 0; i < 2; ++i)
        EXPECT_EQ(buffer[i], rig.radio.peek(static_cast<uint16_t>(0x4010 + i))) << i;
      if (command == bus::writeBytes) {
        EXPECT_EQ(rig.radio.writesTaken, 2u);
      }
    }
  }
}

// A share of late echoes and reply bytes on a link in use slows the
// transfer down and never ends it, link after link: each link-open message
// is spared (its missing echo is a power fault), and what goes wrong later
// is sent again.
TEST(SerialBusMissingEcho, AShareOfLateBytesCostsRepeatsLinkAfterLink) {
  Rig rig;
  for (const char* fault : {"late-echo:2%,15ms"}) {
    FaultRule rule;
    ASSERT_TRUE(parseFaultRule(fault, rule));
    rig.radio.faults.push_back(rule);
  }
  uint32_t repeats = 0;
  for (int link = 0; link < 40; ++link) {
    SCOPED_TRACE("link " + std::to_string(link + 1));
    rig.openLink();
    std::vector<uint8_t> buffer(64, 0);
    const uint16_t address = static_cast<uint16_t>(0x4000 + 64 * link);
    ASSERT_EQ(rig.run(bus::readBytes, 63, address, buffer.data()), bus::ok);
    repeats += rig.sent() - 64;
    for (int i = 0; i < 64; ++i)
      ASSERT_EQ(buffer[i], rig.radio.peek(static_cast<uint16_t>(address + i))) << i;
    ASSERT_EQ(rig.run(bus::linkClose), bus::ok);
    rig.run(bus::closePort);
  }
  EXPECT_GT(repeats, 0u) << "the late bytes struck";
}

// A read's second message waits for its echoes only as long as for a reply
// byte (24 units); the attempt after a late echo waits the 80 units again.
// Echoes late on every attempt end the call with code 8 at the attempt limit.
TEST(SerialBusMissingEcho, LateOnEveryAttemptEndsWithCode8AtTheAttemptLimit) {
  Rig rig;
  rig.openLink();
  rig.radio.faults.push_back({SimFault::LateEcho, FaultWhen::AtAddress, 0x4011});
  rig.radio.keepWireLog = true;
  std::vector<uint8_t> buffer(2, 0);
  EXPECT_EQ(rig.run(bus::readBytes, 1, 0x4010, buffer.data()), bus::noEcho);
  EXPECT_EQ(buffer[0], rig.radio.peek(0x4010));
  EXPECT_EQ(rig.sent(), 1u + 9u) << "nine attempts for the late byte: the counter stops at ten";
  EXPECT_EQ(busErrorMessage(rig.bus, rig.result).line1, "Serial Bus Failure. Power fault.");
  EXPECT_FALSE(rig.radio.pcHoldsBusy());

  // How long each attempt waited for the late echo of its third byte.
  std::vector<int64_t> waits;
  int bytesInMessage = 0;
  int64_t thirdByteAt = -1;
  for (const WireEvent& e : rig.radio.wireLog) {
    if (e.kind == WireEvent::DtrOn) bytesInMessage = 0;
    if (e.kind == WireEvent::PcByte && ++bytesInMessage == 3) thirdByteAt = e.at;
    if (e.kind == WireEvent::DtrOff && bytesInMessage == 3 && thirdByteAt >= 0) {
      waits.push_back((e.at - thirdByteAt) / kNominalDelayUnitNs);
      thirdByteAt = -1;
    }
  }
  ASSERT_EQ(waits.size(), 9u);
  EXPECT_EQ(waits[0], 24);
  for (size_t i = 1; i < waits.size(); ++i) EXPECT_EQ(waits[i], 80) << "attempt " << i + 1;
}

TEST(SerialBus, StuckBusyLineIsReportedWithinTheLimitAndNothingIsSent) {
  Rig rig;
  rig.openLink();
  rig.radio.faults.push_back({SimFault::BusyStuck});
  rig.radio.keepWireLog = true;
  const int64_t start = rig.clock.nowNs();
  EXPECT_EQ(rig.run(bus::linkClose), bus::busyLocked);
  const int64_t took = rig.clock.nowNs() - start;
  EXPECT_GE(took, kBusyWaitLimitNs);
  EXPECT_LT(took, 2 * kBusyWaitLimitNs);
  for (const WireEvent& e : rig.radio.wireLog) EXPECT_NE(e.kind, WireEvent::PcByte);
}

TEST(SerialBus, FaultAtAnAddressStopsTheRunThere) {
  Rig rig;
  rig.openLink();
  rig.radio.faults.push_back({SimFault::NoReply, FaultWhen::AtAddress, 0x4002});
  std::vector<uint8_t> buffer(4, 0);
  EXPECT_EQ(rig.run(bus::readBytes, 3, 0x4000, buffer.data()), bus::noReply);
  EXPECT_EQ(buffer[0], rig.radio.peek(0x4000));
  EXPECT_EQ(buffer[1], rig.radio.peek(0x4001));
  EXPECT_EQ(buffer[2], 0);
  EXPECT_EQ(rig.radio.readsAnswered, 2u);
  EXPECT_EQ(rig.sent(), 2u + 9u);  // the good bytes once each, the bad one nine times
}

TEST(SerialBus, ReadOf256BytesAt4000) {
  Rig rig;
  rig.openLink();
  std::vector<uint8_t> buffer(256, 0);
  EXPECT_EQ(rig.run(bus::readBytes, 255, 0x4000, buffer.data()), bus::ok);
  EXPECT_EQ(rig.radio.readsAnswered, 256u);
  EXPECT_EQ(rig.sent(), 256u);
  for (int i = 0; i < 256; ++i) ASSERT_EQ(buffer[i], rig.radio.external[i]) << i;
}

TEST(SerialBus, OnlyTheLowByteOfLastIndexCounts) {
  Rig rig;
  rig.openLink();
  std::vector<uint8_t> buffer(2, 0);
  EXPECT_EQ(rig.run(bus::readBytes, 0x0101, 0x4000, buffer.data()), bus::ok);
  EXPECT_EQ(rig.radio.readsAnswered, 2u);
}

TEST(SerialBus, WriteThenReadBackAcrossTheAddressWrap) {
  Rig rig;
  rig.openLink();
  rig.bus.settleTime = 40;
  std::vector<uint8_t> data(256);
  for (int i = 0; i < 256; ++i) data[i] = static_cast<uint8_t>(255 - i);
  EXPECT_EQ(rig.run(bus::writeBytes, 255, 0xB600, data.data()), bus::ok);
  EXPECT_EQ(rig.radio.writesTaken, 256u);
  std::vector<uint8_t> back(256, 0);
  EXPECT_EQ(rig.run(bus::readBytes, 255, 0xB600, back.data()), bus::ok);
  EXPECT_EQ(back, data);
  // Addresses are 16-bit: a run from 0xFFFF goes on at 0x0000.
  std::vector<uint8_t> wrap(2, 0);
  EXPECT_EQ(rig.run(bus::readBytes, 1, 0xFFFF, wrap.data()), bus::ok);
  EXPECT_EQ(wrap[0], 0xFF);
  EXPECT_EQ(wrap[1], 0xFF);
}

TEST(SerialBus, FixedAndRawMessages) {
  Rig rig;
  rig.run(bus::openPort);
  EXPECT_EQ(rig.run(bus::linkOpen, 7), bus::ok);  // lastIndex is forced to 0
  EXPECT_TRUE(rig.radio.linked);
  EXPECT_EQ(rig.sent(), 1u);
  EXPECT_EQ(rig.run(bus::auxMessage), bus::ok);
  // A raw read message: the reply's data byte comes back in buffer[0].
  uint8_t raw[4] = {0x20, 0x00, 0x00, kControlRead};
  EXPECT_EQ(rig.run(bus::rawMessage, 5, 0, raw), bus::ok);
  EXPECT_EQ(raw[0], rig.radio.identByte);
  EXPECT_EQ(rig.run(bus::linkClose), bus::ok);
  EXPECT_FALSE(rig.radio.linked);
  rig.run(bus::closePort);
  EXPECT_FALSE(rig.ports.isOpen());
}

TEST(SerialBus, UnknownCommandsSendNothing) {
  Rig rig;
  rig.openLink();
  const uint32_t before = rig.radio.messages;
  for (const uint16_t command : {0, 10, 0x105, 0xFFFF})
    EXPECT_EQ(rig.run(command), bus::unknownCommand);
  EXPECT_EQ(rig.radio.messages, before);
}

TEST(SerialBus, OpenAndCloseLeaveTheResultAlone) {
  Rig rig;
  EXPECT_EQ(rig.run(bus::openPort), 0xEE);
  EXPECT_TRUE(rig.ports.isOpen());
  EXPECT_EQ(rig.run(bus::closePort), 0xEE);
  EXPECT_FALSE(rig.ports.isOpen());
  EXPECT_EQ(rig.run(bus::openPortSlow), 0xEE);
  EXPECT_EQ(rig.radio.speed, LineSpeed::Baud1200);
  EXPECT_EQ(rig.run(bus::closePort), 0xEE);
}

TEST(SerialBus, PortThatCannotOpenSendsNothingAndIsNamed) {
  Rig rig;  // the radio is on port 1
  rig.radio.keepWireLog = true;
  rig.result = 0;
  rig.bus.transact(rig.clock, 2, bus::openPort, 0, 0, nullptr, rig.result);
  EXPECT_FALSE(rig.bus.portOpen());
  EXPECT_EQ(rig.bus.portName(), "COM2");
  rig.bus.transact(rig.clock, 2, bus::linkOpen, 0, 0, nullptr, rig.result);
  EXPECT_EQ(rig.result, bus::portUnavailable);
  EXPECT_TRUE(rig.radio.wireLog.empty());
  const Message m = busErrorMessage(rig.bus, rig.result);
  EXPECT_EQ(m.line1, "Serial port COM2 not found.");

  // Any other setting than 1 is the second port.
  rig.bus.transact(rig.clock, 7, bus::openPort, 0, 0, nullptr, rig.result);
  EXPECT_EQ(rig.bus.portName(), "COM2");
  // A port in use by somebody else.
  Rig other;
  other.run(bus::openPort);
  SerialBus second;
  second.ports = &other.ports;
  second.transact(other.clock, 1, bus::openPort, 0, 0, nullptr, other.result);
  second.transact(other.clock, 1, bus::linkOpen, 0, 0, nullptr, other.result);
  EXPECT_EQ(busErrorMessage(second, other.result).line1, "COM1 is in use by another program.");
}

TEST(SerialBus, PortMessagesFitTheErrorLine) {
  for (const int error : {EBUSY, EACCES, ENOENT, ECONNREFUSED, EIO, EINVAL}) {
    for (const char* name : {"COM1", "COM2"}) {
      const std::string text = portOpenMessage(name, error);
      EXPECT_LE(text.size(), 38u) << text;
      EXPECT_NE(text.find(name), std::string::npos) << text;
    }
  }
}

TEST(SerialBus, BusErrorMessages) {
  SerialBus bus;
  const std::string protocol = "Serial Bus Failure. Protocol error.";
  const std::vector<std::pair<uint8_t, std::string>> table = {
      {0, "Serial Bus Failure. Unknown error."},
      {1, protocol},
      {2, protocol},
      {3, protocol},
      {4, protocol},
      {5, "Serial Bus Failure. Bus timeout."},
      {6, protocol},
      {7, "Serial Bus Failure. Busy line locked."},
      {8, "Serial Bus Failure. Power fault."},
      {9, protocol},
      {12, "Serial Bus Failure. Unknown error."},
      {255, "Serial Bus Failure. Unknown error."}};
  for (const auto& [code, text] : table)
    EXPECT_EQ(busErrorMessage(bus, code).line1, text) << int(code);
}

// A port whose sends stop going out after a number of bytes, as when the
// adapter is pulled out in the middle of a message.
struct SendsThatStop final : test::ForwardingUart {
  SendsThatStop(std::unique_ptr<Uart> uart, int accepted)
      : ForwardingUart(std::move(uart)), left(accepted) {}
  bool send(uint8_t byte) override { return left-- > 0 && ForwardingUart::send(byte); }
  int left;
};

TEST(SerialBus, PortThatCannotBeWrittenEndsTheTransactionAndIsNamed) {
  for (const int accepted : {0, 1, 3, 4}) {
    Rig rig;
    rig.radio.keepWireLog = true;
    test::WrappingPorts ports(rig.ports, [accepted](std::unique_ptr<Uart> uart) {
      return std::make_unique<SendsThatStop>(std::move(uart), accepted);
    });
    rig.bus.ports = &ports;
    rig.run(bus::openPort);
    const int64_t start = rig.clock.nowNs();
    EXPECT_EQ(rig.run(bus::linkOpen), bus::portWriteFailed) << accepted;
    // At once: no echo wait, no second attempt, and the bus is let go.
    EXPECT_LT(rig.clock.nowNs() - start, (accepted + 2) * kByteTimeNs9600) << accepted;
    const auto pcBytes =
        std::count_if(rig.radio.wireLog.begin(), rig.radio.wireLog.end(),
                      [](const WireEvent& e) { return e.kind == WireEvent::PcByte; });
    EXPECT_EQ(pcBytes, accepted);
    EXPECT_FALSE(rig.radio.pcHoldsBusy()) << accepted;
    EXPECT_EQ(busErrorMessage(rig.bus, rig.result).line1, "Cannot write to COM1.");
    rig.run(bus::closePort);
  }
}

TEST(SerialBus, DelayUnitCalibratesFromTheClock) {
  SerialBus bus;
  VirtualClock clock;
  clock.advanceNs(123456789);
  bus.delayUnitNs = 1;
  calibrateDelayUnit(bus, clock);
  EXPECT_NEAR(static_cast<double>(bus.delayUnitNs), 158500.0, 200.0);
}

// Where every wait runs on the monotonic clock the unit is the nominal one
// and nothing sleeps to find it; any other clock has it measured.
TEST(SerialBus, DelayUnitIsNominalOnTheMonotonicClock) {
  struct MonotonicVirtualClock final : Clock {
    VirtualClock time;
    int64_t nowNs() override { return time.nowNs(); }
    void sleepNs(int64_t ns) override { time.sleepNs(ns); }
    CivilTime localTime() override { return time.localTime(); }
    bool monotonic() const override { return true; }
  } monotonic;
  SerialBus bus;
  bus.delayUnitNs = 1;
  setUpDelayUnit(bus, monotonic);
  EXPECT_EQ(bus.delayUnitNs, kNominalDelayUnitNs);
  EXPECT_EQ(monotonic.nowNs(), 0);

  VirtualClock other;
  bus.delayUnitNs = 1;
  setUpDelayUnit(bus, other);
  EXPECT_NEAR(static_cast<double>(bus.delayUnitNs), 158500.0, 200.0);
  EXPECT_GT(other.nowNs(), 6 * kTickNumerator / kTickDenominator);
  EXPECT_FALSE(VirtualClock().monotonic());
  EXPECT_TRUE(SteadyClock().monotonic());
}

// The wire as the radio sees it.
struct Wire {
  std::vector<WireEvent> events;
  std::vector<const WireEvent*> of(WireEvent::Kind kind) const {
    std::vector<const WireEvent*> out;
    for (const WireEvent& e : events)
      if (e.kind == kind) out.push_back(&e);
    return out;
  }
};

TEST(SerialBusWire, FiveBytesEachAfterTheEchoOfThePrevious) {
  Rig rig;
  rig.openLink();
  rig.radio.keepWireLog = true;
  uint8_t buffer[1] = {0};
  ASSERT_EQ(rig.run(bus::readBytes, 0, 0xB600, buffer), bus::ok);
  const Wire wire{rig.radio.wireLog};
  const auto sent = wire.of(WireEvent::PcByte);
  const auto received = wire.of(WireEvent::ToPc);
  ASSERT_EQ(sent.size(), 5u);
  ASSERT_EQ(received.size(), 10u);  // five echoes and a five-byte reply
  const uint8_t expected[5] = {0xB6, 0x00, 0x00, 0x87, 0x5A};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(sent[i]->byte, expected[i]);
    EXPECT_EQ(received[i]->byte, expected[i]);
    if (i > 0) {
      EXPECT_GE(sent[i]->at, received[i - 1]->at) << "byte " << i << " before its echo";
    }
  }
  // Busy asserted before the first byte, released at the first reply byte.
  const auto on = wire.of(WireEvent::DtrOn);
  const auto off = wire.of(WireEvent::DtrOff);
  ASSERT_EQ(on.size(), 1u);
  ASSERT_EQ(off.size(), 1u);
  EXPECT_LE(on[0]->at, sent[0]->at);
  EXPECT_EQ(off[0]->at, received[5]->at);
}

TEST(SerialBusWire, SettleTimeIs256UnitsUntilSetAndKeepsItsValue) {
  Rig rig;
  rig.run(bus::openPort);
  rig.radio.keepWireLog = true;
  auto holdAfterLastEcho = [&] {
    const Wire wire{rig.radio.wireLog};
    const auto echoes = wire.of(WireEvent::ToPc);
    const auto off = wire.of(WireEvent::DtrOff);
    rig.radio.wireLog.clear();
    return (off.back()->at - echoes.back()->at) / kNominalDelayUnitNs;
  };
  ASSERT_EQ(rig.run(bus::linkOpen), bus::ok);
  EXPECT_EQ(holdAfterLastEcho(), 256);
  rig.bus.settleTime = 134;
  uint8_t data[1] = {0x11};
  ASSERT_EQ(rig.run(bus::writeBytes, 0, 0xB610, data), bus::ok);
  EXPECT_EQ(holdAfterLastEcho(), 134);
  // Closing and opening the port keeps the last value.
  rig.run(bus::linkClose);
  rig.run(bus::closePort);
  rig.run(bus::openPort);
  rig.radio.wireLog.clear();
  ASSERT_EQ(rig.run(bus::linkOpen), bus::ok);
  EXPECT_EQ(holdAfterLastEcho(), 134);
  EXPECT_EQ(rig.bus.settleTime, 134);
}

TEST(SerialBusWire, BadReplyIsAnsweredWithA40UnitHold) {
  Rig rig;
  rig.openLink();
  rig.radio.faults.push_back({SimFault::WrongCheck, FaultWhen::Once});
  rig.radio.keepWireLog = true;
  uint8_t buffer[1] = {0};
  ASSERT_EQ(rig.run(bus::readBytes, 0, 0x4000, buffer), bus::ok);
  const Wire wire{rig.radio.wireLog};
  const auto received = wire.of(WireEvent::ToPc);
  const auto on = wire.of(WireEvent::DtrOn);
  const auto off = wire.of(WireEvent::DtrOff);
  // Take the bus, release at the reply, hold for the rejection, release, take again.
  ASSERT_GE(on.size(), 3u);
  ASSERT_GE(off.size(), 3u);
  EXPECT_EQ(on[1]->at, received[9]->at) << "the hold starts at the bad reply's last byte";
  EXPECT_EQ((off[1]->at - on[1]->at) / kNominalDelayUnitNs, 40);
}

TEST(SerialBusWire, RejectedWriteIsNotStoredAndIsRetried) {
  Rig rig;
  rig.openLink();
  rig.radio.faults.push_back({SimFault::WriteRejected, FaultWhen::Once});
  uint8_t data[1] = {0x99};
  ASSERT_EQ(rig.run(bus::writeBytes, 0, 0x4005, data), bus::ok);
  EXPECT_EQ(rig.radio.rejections, 1u);
  EXPECT_EQ(rig.radio.writesTaken, 1u);
  EXPECT_EQ(rig.radio.peek(0x4005), 0x99);
  EXPECT_EQ(rig.sent(), 2u);
}

TEST(SerialBus, StrayBytesNeverOverwriteTheMessage) {
  Rig rig;
  rig.openLink();
  rig.bus.settleTime = 40;
  rig.radio.faults.push_back({SimFault::StrayBytes, FaultWhen::Always});
  // While a write settles, stray bytes are dropped: no retry, no longer hold.
  std::vector<uint8_t> data = {0x12, 0x34, 0x56};
  const int64_t start = rig.clock.nowNs();
  EXPECT_EQ(rig.run(bus::writeBytes, 2, 0x4010, data.data()), bus::ok);
  EXPECT_EQ(rig.sent(), 3u);
  EXPECT_LT(rig.clock.nowNs() - start, 3 * (6 * kByteTimeNs9600 + 41 * kNominalDelayUnitNs));
  EXPECT_EQ(rig.bus.lastTransaction().rx[2], 0x56) << "the echo of the last message is intact";
  for (int i = 0; i < 3; ++i) EXPECT_EQ(rig.radio.peek(static_cast<uint16_t>(0x4010 + i)), data[i]);
  // Bytes after a reply's fifth byte land on the next message's echo: it is
  // sent again, and every byte read is right.
  std::vector<uint8_t> back(3, 0);
  EXPECT_EQ(rig.run(bus::readBytes, 2, 0x4010, back.data()), bus::ok);
  EXPECT_EQ(back, data);
  EXPECT_GT(rig.sent(), 3u);
}

// A PC that stalls before one byte, as a loaded machine may.
class StallingPorts final : public test::WrappingPorts {
 public:
  StallingPorts(PortOpener& inner, Clock& clock, int stallBefore, int64_t stallNs)
      : WrappingPorts(inner,
                      [this](std::unique_ptr<Uart> uart) {
                        return std::make_unique<Stalling>(std::move(uart), *this);
                      }),
        clock_(clock),
        stallBefore_(stallBefore),
        stallNs_(stallNs) {}

 private:
  struct Stalling final : test::ForwardingUart {
    Stalling(std::unique_ptr<Uart> inner, StallingPorts& owner)
        : ForwardingUart(std::move(inner)), owner(owner) {}
    bool send(uint8_t byte) override {
      if (++owner.sends_ == owner.stallBefore_) owner.clock_.sleepNs(owner.stallNs_);
      return ForwardingUart::send(byte);
    }
    StallingPorts& owner;
  };
  Clock& clock_;
  int stallBefore_;
  int64_t stallNs_;
  int sends_ = 0;
};

TEST(SerialBus, WriteThatBrokeOffIsRejectedAndSentAgain) {
  Rig rig;
  rig.radio.linked = true;
  // The third byte of the write comes long after the second: the radio
  // drops the broken message and holds the busy line after the release.
  StallingPorts stalling(rig.ports, rig.clock, 3, 100 * kNominalDelayUnitNs);
  rig.bus.ports = &stalling;
  rig.run(bus::openPort);
  rig.bus.settleTime = 40;
  uint8_t data[1] = {0x5C};
  EXPECT_EQ(rig.run(bus::writeBytes, 0, 0x4020, data), bus::ok);
  EXPECT_EQ(rig.radio.rejections, 1u);
  EXPECT_EQ(rig.sent(), 2u);
  EXPECT_EQ(rig.radio.peek(0x4020), 0x5C);
}

}  // namespace
}  // namespace qtr
