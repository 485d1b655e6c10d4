#pragma once
// Screen tests with a simulated adapter and radio on port 1, on the
// fixture's virtual clock, and codeplugs made for them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "codeplug/encode.h"
#include "codeplug/image.h"
#include "codeplug/model_table.h"
#include "support/codeplug_builder.h"
#include "support/forwarding_uart.h"
#include "support/program_fixture.h"
#include "transfer/radio_sim.h"
#include "transfer/serial_bus.h"
#include "transfer/sim_uart.h"

namespace qtr::test {

// A radio whose EEPROM does not keep one byte: every read of `address`
// answers with bit 0 of the data changed, in a reply that is otherwise
// correct (its check byte fits). Works on a bus without other faults, where
// every message is five bytes.
class ForgetfulUart final : public ForwardingUart {
 public:
  ForgetfulUart(std::unique_ptr<Uart> inner, uint16_t address)
      : ForwardingUart(std::move(inner)), address_(address) {}
  bool send(uint8_t byte) override {
    sent_[sentCount_++] = byte;
    if (sentCount_ == 5) {
      sentCount_ = 0;
      const uint16_t address = static_cast<uint16_t>((sent_[0] << 8) | sent_[1]);
      if (sent_[3] == kControlRead && address == address_) {
        echoesLeft_ = 1;  // the echo of the check byte, then the reply
        replyCount_ = 0;
        altering_ = true;
      }
    }
    return ForwardingUart::send(byte);
  }
  bool receive(uint8_t& byte, int64_t timeoutNs) override {
    if (!ForwardingUart::receive(byte, timeoutNs)) return false;
    if (!altering_) return true;
    if (echoesLeft_ > 0) {
      --echoesLeft_;
      return true;
    }
    if (replyCount_ == 2) byte ^= 0x01;
    if (replyCount_ == 4) {
      byte = crc8(reply_.data(), 4);
      altering_ = false;
    }
    reply_[replyCount_++] = byte;
    return true;
  }

 private:
  uint16_t address_;
  std::array<uint8_t, 5> sent_{};
  int sentCount_ = 0;
  bool altering_ = false;
  int echoesLeft_ = 0;
  std::array<uint8_t, 5> reply_{};
  int replyCount_ = 0;
};

class ForgetfulPorts final : public WrappingPorts {
 public:
  ForgetfulPorts(PortOpener& inner, uint16_t address)
      : WrappingPorts(inner, [address](std::unique_ptr<Uart> uart) {
          return std::make_unique<ForgetfulUart>(std::move(uart), address);
        }) {}
};

// A complete, decodable codeplug with its checksums, for model and range
// byte `modelRange` (0x23: UHF dash mount, 440-470 MHz).
inline void makeCodeplug(CodeplugSession& s, MemoryClass memoryClass, uint8_t modelRange = 0x23,
                         const std::string& serial = "S000000001") {
  testing::CodeplugShape shape;
  shape.memoryClass = memoryClass;
  shape.modes = 6;
  shape.zones = memoryClass == MemoryClass::class0 ? 8 : 24;
  shape.selectableCodes = 2;
  testing::buildCodeplug(s, shape);
  s.image.internal[InternalMap::kModelRange] = modelRange;
  ASSERT_FALSE(encodeImage(s.image, s.working, memoryClass).has_value());
  std::copy(serial.begin(), serial.end(), s.image.internal.begin() + InternalMap::kSerialNumber);
  computeChecksums(s.image, memoryClass);
  s.model = identifyModel(s.image, s.memoryClass);
}

class RadioFixture : public ProgramFixture {
 protected:
  RadioFixture() {
    program.bus.ports = &ports;
    program.config.adapterPort = 1;
  }

  // A radio of this make holding the codeplug `memoryClass` gives.
  void connectRadio(const RadioSimSetup& setup, MemoryClass memoryClass) {
    radio = RadioSimulator(setup);
    CodeplugSession s;
    makeCodeplug(s, memoryClass, setup.identByte, "0000000000");
    radio.loadImages(s.image.internal.data(), s.image.external.data(),
                     layoutOf(memoryClass).externalSize);
    radio.setSerialNumber(setup.serialNumber);
    radio.setRevisionWord(setup.version[2]);
  }

  std::string radioSerialNumber() const {
    return std::string(radio.internal.begin() + InternalMap::kSerialNumber,
                       radio.internal.begin() + InternalMap::kSerialNumber + 10);
  }
  std::string errorLine() const { return textAt(3, 41, 38); }
  // Centred as the screens centre: from column 40 - length / 2.
  bool centredOn(int r, const std::string& text) const {
    return row(r).find(text) == 40 - text.size() / 2;
  }
  bool rowHas(int r, const std::string& text) const {
    return row(r).find(text) != std::string::npos;
  }

  RadioSimulator radio;
  SimulatedPorts ports{radio, clock, 1};
};

// The identification reads of every link: 1 + 7 + 2 + 2 + 2 bytes.
inline constexpr uint32_t kIdentificationReads = 14;

}  // namespace qtr::test
