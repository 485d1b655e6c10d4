/*
 * Forwards file operations to the wrapped file system and follows a written path until it gets its
 * final name. A successful create puts the path in a set; a successful rename takes it out and
 * queues the new name, which takeSaved drains. archiveRefusal runs the decoding steps in order and
 * returns the first refusal.
 */
#include "monkey/save_watch.h"

#include "codeplug/working_codeplug.h"
#include "transfer/archive_format.h"

namespace qtr::test {

int SaveWatch::createFile(const std::string& path, std::unique_ptr<WritableFile>& out) {
  const int err = inner_.createFile(path, out);
  if (err == 0) written_.insert(path);
  return err;
}

int SaveWatch::createNewFile(const std::string& path, std::unique_ptr<WritableFile>& out) {
  const int err = inner_.createNewFile(path, out);
  if (err == 0) written_.insert(path);
  return err;
}

int SaveWatch::rename(const std::string& from, const std::string& to) {
  const int err = inner_.rename(from, to);
  // A path not in the set was not created through here, so renaming an older file does not count
  // as a save.
  if (err == 0 && written_.erase(from) != 0) saved_.push_back(to);
  return err;
}

int SaveWatch::remove(const std::string& path) {
  const int err = inner_.remove(path);
  if (err == 0) written_.erase(path);
  return err;
}

std::vector<std::string> SaveWatch::takeSaved() {
  std::vector<std::string> out;
  out.swap(saved_);
  return out;
}

std::string archiveRefusal(const std::vector<uint8_t>& bytes, CodeplugImage& image,
                           MemoryClass& memoryClass) {
  auto text = [](const Message& m) { return m.line1 + (m.line2.empty() ? "" : " / " + m.line2); };
  // Nothing of the caller's earlier image may remain.
  image = CodeplugImage{};
  if (MaybeMessage m = decodeArchive(bytes, image, memoryClass)) return text(*m);
  if (MaybeMessage m = verifyChecksums(image, memoryClass)) return text(*m);
  WorkingCodeplug working;
  if (MaybeMessage m = decodeImage(image, working)) return text(*m);
  return "";
}

}  // namespace qtr::test
