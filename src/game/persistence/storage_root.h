#pragma once
// StorageRoot: the folder a data storage may touch. Every path the storage reads, renames or writes
// is checked here after its links are resolved, so that a link or an index entry ("/../x", a link to
// /dev/zero) cannot make the game read, move or overwrite anything outside its own data.
#include <cstdint>
#include <filesystem>
#include <string>

namespace game {

class StorageRoot {
 public:
  // A record file is a few kilobytes; anything near this size is not one of ours.
  static constexpr std::uintmax_t kMaxFileBytes = 16u << 20;

  explicit StorageRoot(std::string root) : _root(std::move(root)) {}

  // The path with its links resolved, when it lies inside the root (the root itself excluded);
  // otherwise throws std::runtime_error naming the path and the root.
  std::filesystem::path Confine(const std::string& path) const;
  bool Contains(const std::string& path) const;
  // The text of a regular file inside the root, no larger than kMaxFileBytes. Throws
  // std::runtime_error naming the file and what is wrong.
  std::string ReadFile(const std::string& path) const;

  const std::string& path() const { return _root; }

 private:
  std::string _root;
};

}  // namespace game
