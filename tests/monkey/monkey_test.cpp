// The monkey over the whole program. CI runs a bounded number of keys with
// a fresh seed each time; `make monkey KEYS=1000000` runs a million under
// the sanitizers. QTR_MONKEY_KEYS and QTR_MONKEY_SEED choose the count and
// the seed (to replay a failure), QTR_MONKEY_TRACE=1 lists every key.
#include "monkey/monkey.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>

namespace qtr::test {
namespace {

uint64_t fromEnvironment(const char* name, uint64_t otherwise) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return otherwise;
  return std::strtoull(value, nullptr, 10);
}

uint64_t freshSeed() {
  std::random_device device;
  return (static_cast<uint64_t>(device()) << 32 | device()) % 1000000000000ULL;
}

TEST(Monkey, RandomKeysAcrossEveryScreenKeepTheProgramWhole) {
  MonkeySetup setup;
  setup.seed = fromEnvironment("QTR_MONKEY_SEED", freshSeed());
  setup.keys = static_cast<long>(fromEnvironment("QTR_MONKEY_KEYS", 20000));
  setup.trace = fromEnvironment("QTR_MONKEY_TRACE", 0) != 0;
  // Printed first, so that a crash still tells the seed to replay.
  std::cout << "monkey seed " << setup.seed << ", " << setup.keys << " keys" << std::endl;

  const auto start = std::chrono::steady_clock::now();
  const MonkeyReport report = runMonkey(setup);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::cout << monkeyFigures(report) << "  " << seconds << " s" << std::endl;

  ASSERT_TRUE(report.failure.empty()) << report.failure;
  EXPECT_EQ(report.keysPressed, setup.keys);
  // A stream of this length gets past the MAIN MENU into every menu, and
  // the frame is checked in colour as well as in monochrome, on another
  // archive drive than C and without a codeplug.
  if (setup.keys >= 10000) {
    for (const char* menu :
         {"GET/ SAVE/ PROGRAM MENU", "CHANGE/ CREATE/ VIEW MENU", "PRINT MENU", "SETUP MENU"})
      EXPECT_GT(report.screens.count(menu), 0u) << menu << "\n" << monkeyFigures(report);
    EXPECT_GT(report.keysInColour, 0) << monkeyFigures(report);
    EXPECT_GT(report.keysOnOtherDrive, 0) << monkeyFigures(report);
    EXPECT_GT(report.keysWithoutCodeplug, 0) << monkeyFigures(report);
  }
}

}  // namespace
}  // namespace qtr::test
