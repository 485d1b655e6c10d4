#pragma once
// Codeplugs made the way the program makes them: created on the model
// screen, or loaded from an image as a radio read or an archive get does.
#include <memory>

#include "codeplug/create_codeplug.h"
#include "codeplug/encode.h"
#include "codeplug/model_table.h"
#include "codeplug/options.h"
#include "codeplug/session.h"

namespace qtr::testing {

// A fresh session (as after the reset of all codeplug data) with a new
// codeplug of the model and range.
inline std::unique_ptr<CodeplugSession> newCodeplug(int model, int range) {
  auto s = std::make_unique<CodeplugSession>();
  s->model.model = model;
  s->model.range = range;
  createOrChange(*s, 0, 0);
  return s;
}

// A fresh session that loads the image: size words, decode, then the model
// and the options derived from it.
inline std::unique_ptr<CodeplugSession> loadImage(const CodeplugImage& image) {
  auto s = std::make_unique<CodeplugSession>();
  s->image = image;
  if (checkExternalSize(s->image, s->memoryClass)) return nullptr;
  if (decodeImage(s->image, s->working)) return nullptr;
  s->haveCodeplug = true;
  s->model = identifyModel(s->image, s->memoryClass);
  deriveOptions(*s);
  return s;
}

}  // namespace qtr::testing
