/*
 * Checks paths against a data folder after resolving links, and reads files through that check.
 * Confine does the work: Contains turns its exception into false, and ReadFile opens the resolved
 * path it returns, not the text it was given.
 */
#include "game/persistence/storage_root.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace game {

namespace fs = std::filesystem;

namespace {

// Compares whole path components, not text: "/data2/a" is not inside "/data" because "data2"
// differs from "data". Equal paths give false, as inner has nothing left.
bool IsInside(const fs::path& inner, const fs::path& outer) {
  auto i = inner.begin();
  for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
    if (o->empty()) continue;  // a trailing separator
    if (i == inner.end() || *i != *o) return false;
  }
  return i != inner.end();
}

}  // namespace

fs::path StorageRoot::Confine(const std::string& path) const {
  std::error_code ec;
  const fs::path root = fs::weakly_canonical(_root, ec);
  // The ec test keeps this second call from clearing a failure on the root.
  const fs::path resolved = ec ? fs::path() : fs::weakly_canonical(path, ec);
  if (ec || !IsInside(resolved, root))
    throw std::runtime_error(path + " lies outside the data folder " + _root);
  return resolved;
}

bool StorageRoot::Contains(const std::string& path) const {
  try {
    Confine(path);
    return true;
  } catch (const std::runtime_error&) {
    return false;
  }
}

std::string StorageRoot::ReadFile(const std::string& path) const {
  const fs::path resolved = Confine(path);
  std::error_code ec;
  const fs::file_status status = fs::status(resolved, ec);
  if (!fs::exists(status)) throw std::runtime_error("cannot open " + path + ": it does not exist");
  if (!fs::is_regular_file(status)) throw std::runtime_error(path + " is not a regular file");
  const std::uintmax_t size = fs::file_size(resolved, ec);
  if (ec || size > kMaxFileBytes)
    throw std::runtime_error(path + " is too large for a data file (" + std::to_string(size) + " bytes)");
  std::ifstream in(resolved, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  std::ostringstream text;
  // An empty file sets failbit on text, not on in, so it gives an empty string.
  text << in.rdbuf();
  if (in.bad()) throw std::runtime_error("cannot read " + path);
  return text.str();
}

}  // namespace game
