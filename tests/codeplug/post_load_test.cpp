/*
 * Follows an image from a saved codeplug into a session. One test dirties a session and expects
 * resetSession to blank it, the second feeds a good image to acceptImage and inspects what was
 * decoded and derived, and the third spoils a good image in one place and expects a particular
 * refusal. In each of them the haveCodeplug flag is checked as well, since a reset or a refusal
 * must not alter it while a success sets it.
 */
#include "codeplug/post_load.h"

#include <gtest/gtest.h>

#include "codeplug/encode.h"
#include "support/new_codeplug.h"

namespace qtr {
namespace {

using testing::newCodeplug;

// The image of a new VHF codeplug of model 2, as SAVE would write it.
CodeplugImage savedImage(MemoryClass& memoryClass) {
  auto s = newCodeplug(2, 1);
  finishEditing(*s);
  // The checksums come last because finishEditing may still change the image they cover.
  computeChecksums(s->image, s->memoryClass);
  memoryClass = s->memoryClass;
  return s->image;
}

TEST(PostLoad, ResetEmptiesTheCodeplugDataAndLeavesHaveCodeplug) {
  auto s = newCodeplug(2, 1);
  s->haveCodeplug = true;
  s->archiveName = "FLEET";
  s->radio.identByte = 0x11;
  s->radio.version = {1, 2, 3};
  s->options.OPT09 = true;
  s->lastTuned.low = 150.0;
  s->imageProblem = errorMessage("x");
  s->image.description.fill('Q');

  resetSession(*s, {7, 9});
  EXPECT_TRUE(s->haveCodeplug);
  EXPECT_EQ(s->image.internal, CodeplugImage{}.internal);
  EXPECT_EQ(s->image.external, CodeplugImage{}.external);
  EXPECT_EQ(std::string(s->image.description.data(), 78), std::string(78, ' '));
  EXPECT_EQ(s->image.description[78], '\0');
  EXPECT_EQ(s->image.description[79], '\0');
  EXPECT_EQ(s->image.trailerWords[0], 7);
  EXPECT_EQ(s->image.trailerWords[1], 9);
  EXPECT_EQ(s->archiveName, "");
  EXPECT_EQ(s->radio.identByte, 0);
  EXPECT_EQ(s->radio.version[0], 0);
  EXPECT_EQ(s->radio.version[1], 0);
  EXPECT_EQ(s->model.model, 0);
  EXPECT_EQ(s->model.range, 0);
  EXPECT_EQ(s->options, OptionSet{});
  EXPECT_EQ(s->lastTuned.low, 0.0);
  EXPECT_FALSE(s->imageProblem);
}

// A good image becomes the codeplug: decoded, model and options derived,
// the tune-up values and their last-tuned copy computed.
TEST(PostLoad, AGoodImageBecomesTheCodeplug) {
  CodeplugSession s;
  // The call also fills in the session's memory class, which must match the image before
  // acceptImage checks it.
  const CodeplugImage image = savedImage(s.memoryClass);
  s.image = image;
  EXPECT_FALSE(acceptImage(s));
  EXPECT_TRUE(s.haveCodeplug);
  EXPECT_EQ(s.model.model, 2);
  EXPECT_EQ(s.model.range, 1);
  EXPECT_EQ(modesInUse(s.image), 1);
  EXPECT_EQ(s.working.mode(1).bytes, newCodeplug(2, 1)->working.mode(1).bytes);
  const LastTunedSet copy = lastTunedFrom(s.tuneUp);
  EXPECT_EQ(s.lastTuned.input, copy.input);
  EXPECT_EQ(s.lastTuned.low, copy.low);
  EXPECT_EQ(s.lastTuned.high, copy.high);
}

TEST(PostLoad, ARefusedImageLeavesHaveCodeplugAsItWas) {
  struct Case {
    const char* name;
    void (*spoil)(CodeplugImage&);
    const char* message;
  } cases[] = {
      {"internal checksum", [](CodeplugImage& i) { i.internal[0x40] ^= 0x5A; },
       kBadInternalChecksum},
      {"external checksum", [](CodeplugImage& i) { i.external[ExternalHeader::kLength] ^= 0x5A; },
       kBadExternalChecksum},
      {"counts the working copy cannot hold",
       [](CodeplugImage& i) {
         i.internal[InternalMap::kModeCount] = 200;
         // The checksum is recomputed over the bad count; otherwise the image would be refused for
         // its checksum and the count check would not be reached.
         writeWord(i.internal.data(), InternalMap::kChecksum, internalChecksum(i));
       },
       kInvalidCounts},
  };
  // Starting from both values shows that a refusal neither sets nor clears the flag.
  for (const bool before : {false, true}) {
    for (const Case& c : cases) {
      CodeplugSession s;
      s.image = savedImage(s.memoryClass);
      c.spoil(s.image);
      s.haveCodeplug = before;
      const MaybeMessage refused = acceptImage(s);
      ASSERT_TRUE(refused) << c.name;
      EXPECT_EQ(refused->line1, c.message) << c.name;
      EXPECT_EQ(s.haveCodeplug, before) << c.name;
    }
  }
}

}  // namespace
}  // namespace qtr
