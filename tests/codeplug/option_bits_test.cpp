/*
 * Checks the table that ties boolean options to single bits of the internal image, in three steps.
 * The table's entries must not share an option or a bit, the read and write helpers must work on a
 * uniformly filled image, and a session's derived and applied options must agree with the same
 * bits. The loops walk the table itself, so an added entry is tested without new code.
 */
#include "codeplug/option_bits.h"

#include <gtest/gtest.h>

#include "codeplug/options.h"
#include "codeplug/session.h"
#include "support/new_codeplug.h"

namespace qtr {
namespace {

using testing::newCodeplug;

TEST(SingleBitOptions, EveryBitIsOneBitOfItsOwn) {
  for (size_t i = 0; i < kSingleBitOptions.size(); ++i) {
    const OptionBit& a = kSingleBitOptions[i];
    // Masking with the value less one clears the lowest set bit: 0x20 gives 0, 0x28 leaves 0x20.
    // Zero passes too, hence the next check.
    EXPECT_EQ(a.mask & (a.mask - 1), 0) << i;
    EXPECT_NE(a.mask, 0) << i;
    for (size_t j = i + 1; j < kSingleBitOptions.size(); ++j) {
      const OptionBit& b = kSingleBitOptions[j];
      EXPECT_FALSE(a.option == b.option) << i << " " << j;
      EXPECT_FALSE(a.byte == b.byte && a.mask == b.mask) << i << " " << j;
    }
  }
  static_assert(optionBit(&OptionSet::OPT31).byte == InternalMap::kEncryption + 1);
}

TEST(SingleBitOptions, WriteTouchesOnlyItsBitAndReadsBack) {
  for (const OptionBit& b : kSingleBitOptions) {
    for (const uint8_t fill : {0x00, 0xFF}) {
      CodeplugImage image;
      image.internal.fill(fill);
      const CodeplugImage before = image;
      writeOptionBit(image, b, fill == 0);
      EXPECT_EQ(readOptionBit(image, b), fill == 0);
      // The value written is the opposite of the fill, so the XOR must show exactly the mask.
      EXPECT_EQ(image.internal[b.byte] ^ before.internal[b.byte], b.mask);
      image.internal[b.byte] = before.internal[b.byte];
      EXPECT_EQ(image.internal, before.internal);
    }
  }
}

// The derivation reads each option from its bit, and the application of a
// change writes that bit.
TEST(SingleBitOptions, DerivedFromAndAppliedToTheirBits) {
  for (const OptionBit& b : kSingleBitOptions) {
    auto s = newCodeplug(8, 2);
    s->haveCodeplug = true;
    deriveOptions(*s);
    ASSERT_FALSE(s->options.*b.option) << b.byte;
    ASSERT_FALSE(readOptionBit(s->image, b)) << b.byte;

    takeOptionSnapshot(*s);
    s->options.*b.option = true;
    applyOptionChanges(*s);
    EXPECT_TRUE(readOptionBit(s->image, b)) << b.byte;

    takeOptionSnapshot(*s);
    s->options.*b.option = false;
    applyOptionChanges(*s);
    EXPECT_FALSE(readOptionBit(s->image, b)) << b.byte;

    writeOptionBit(s->image, b, true);
    deriveOptions(*s);
    EXPECT_TRUE(s->options.*b.option) << b.byte;
  }
}

}  // namespace
}  // namespace qtr
