/*
 * Rebuilds the feature rows and control slots that several options share. The rules work from the
 * current option values, not from what changed, and a feature rule takes its rows out before
 * adding them back, so the outcome follows the options whatever the list held before. The steps of
 * applyOptionChanges call these rules, and deriveOptions calls two of them when it repairs OPT15.
 */
#include "codeplug/options.h"
#include "codeplug/session.h"
#include "codeplug/templates.h"

namespace qtr {
namespace {

void setBits(uint8_t& byte, uint8_t mask, bool on) {
  byte = static_cast<uint8_t>(on ? (byte | mask) : (byte & ~mask));
}

// Feature list rows of the shared rules.
constexpr int kFrontPanelFeature = 3;
constexpr int kPriorityFeatureA = 5;
constexpr int kPriorityFeatureB = 6;
constexpr int kSingletoneFeature = 8;

}  // namespace

void resetOptions(OptionSet& options) {
  options = OptionSet{};
}

// Has to run before the options are edited, since applyOptionChanges acts on the differences from
// this copy.
void takeOptionSnapshot(CodeplugSession& session) {
  session.optionSnapshot = session.options;
}

bool encryptionOn(const OptionSet& o) {
  return o.OPT25 || o.OPT26 || o.OPT27 || o.OPT28 || o.OPT29;
}

void frontPanelProgrammingRule(CodeplugImage& image, const OptionSet& o) {
  removeFeature(image, kFrontPanelFeature);
  if (!o.OPT01 || o.OPT16) addFeature(image, kFrontPanelFeature);
}

void priorityFeatureRule(CodeplugImage& image, const OptionSet& o) {
  removeFeature(image, kPriorityFeatureA);
  removeFeature(image, kPriorityFeatureB);
  if (o.OPT11) {
    addFeature(image, kPriorityFeatureA);
    addFeature(image, kPriorityFeatureB);
  }
}

void singletoneFeatureRule(CodeplugImage& image, const OptionSet& o) {
  removeFeature(image, kSingletoneFeature);
  if (o.OPT15 || o.OPT16 || o.OPT17 || o.OPT18) addFeature(image, kSingletoneFeature);
}

void signallingSlotRule(CodeplugImage& image, const OptionSet& o) {
  auto& in = image.internal;
  uint8_t& b28 = in[InternalMap::kSignalling28];
  uint8_t& b29 = in[InternalMap::kSignalling29];
  uint8_t& b2A = in[InternalMap::kSignalling2A];
  uint8_t& b2B = in[InternalMap::kSignalling2B];
  const bool encryption = encryptionOn(o);

  // Slots 25 and 26 and bit 0 of 0x28 and 0x2A, bit 7 of 0x29 and 0x2B.
  struct Signalling {
    int slot26, slot25;
    bool b28bit0, b29bit7, b2Abit0, b2Bbit7;
  };
  Signalling s{};
  // The first match wins, so OPT13 with encryption displaces the singletone settings: with OPT13,
  // OPT15 and OPT25 on, slot 26 gets row 27 and slot 25 row 28, not 26 and 0.
  if (o.OPT13 && encryption)
    s = {27, 28, false, false, true, true};
  else if (o.OPT15 || o.OPT16)
    s = {26, 0, true, false, false, false};
  else if (o.OPT17 || o.OPT18)
    s = {26, 25, true, true, false, false};
  else
    s = {0, 0, false, false, false, false};
  assignControlSlot(image, s.slot26, 26);
  assignControlSlot(image, s.slot25, 25);
  setBits(b28, 0x01, s.b28bit0);
  setBits(b29, 0x80, s.b29bit7);
  setBits(b2A, 0x01, s.b2Abit0);
  setBits(b2B, 0x80, s.b2Bbit7);

  // Slots 27 and 29 and bits 2-3 of 0x28 and 0x2A.
  int slot29 = 0;
  int slot27 = 0;
  bool b2Abits23 = false;
  // Encryption claims slot 29 ahead of OPT13, and OPT13 ahead of OPT22: with OPT22 and OPT25 on,
  // the slot gets row 30, not 29.
  if (encryption) {
    slot29 = 30;
    slot27 = o.OPT30 ? 31 : 0;
  } else if (o.OPT13) {
    slot29 = 28;
    slot27 = 27;
    b2Abits23 = true;
  } else if (o.OPT22) {
    slot29 = 29;
  }
  assignControlSlot(image, slot29, 29);
  assignControlSlot(image, slot27, 27);
  setBits(b28, 0x0C, false);
  setBits(b2A, 0x0C, b2Abits23);
}

}  // namespace qtr
