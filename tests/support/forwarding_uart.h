#pragma once
// Test doubles of a serial port that change one thing of the port they
// wrap. A ForwardingUart passes every call on to the port it wraps; a test
// double derives from it and overrides what it changes. WrappingPorts opens
// the ports of another opener and wraps each port it opens.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/uart.h"

namespace qtr::test {

class ForwardingUart : public Uart {
 public:
  explicit ForwardingUart(std::unique_ptr<Uart> inner) : inner_(std::move(inner)) {}
  bool send(uint8_t byte) override { return inner_->send(byte); }
  bool receive(uint8_t& byte, int64_t timeoutNs) override {
    return inner_->receive(byte, timeoutNs);
  }
  void discardInput() override { inner_->discardInput(); }
  void setBusy(bool asserted) override { inner_->setBusy(asserted); }
  bool busySensed() override { return inner_->busySensed(); }
  int64_t samplePauseNs() const override { return inner_->samplePauseNs(); }
  void pauseBeforeSample(Clock& clock) override { inner_->pauseBeforeSample(clock); }

 private:
  std::unique_ptr<Uart> inner_;
};

class WrappingPorts : public PortOpener {
 public:
  using Wrap = std::function<std::unique_ptr<Uart>(std::unique_ptr<Uart>)>;
  WrappingPorts(PortOpener& inner, Wrap wrap) : inner_(inner), wrap_(std::move(wrap)) {}
  int openPort(int port, LineSpeed speed, std::unique_ptr<Uart>& out, std::string& name) override {
    std::unique_ptr<Uart> uart;
    const int error = inner_.openPort(port, speed, uart, name);
    if (error == 0) out = wrap_(std::move(uart));
    return error;
  }

 private:
  PortOpener& inner_;
  Wrap wrap_;
};

}  // namespace qtr::test
