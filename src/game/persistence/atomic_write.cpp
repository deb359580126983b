#include "game/persistence/atomic_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace game {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTemporaryMark = ".tmp-";

// Writes all of text to fd, going on after short writes and interruptions.
bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += size_t(n);
  }
  return true;
}

void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;  // the rename is done; only its durability is weaker
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

void WriteFileAtomically(const std::string& path, const std::string& text) {
  const fs::path target(path);
  const fs::path folder = target.parent_path();
  // ".PlayerPrefsData.json.tmp-XXXXXX": hidden, not "*.json" (never indexed), unique per write.
  std::string pattern = (folder / ("." + target.filename().string() + kTemporaryMark + "XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("Cannot write " + path + ": " + std::strerror(errno));
  const std::string temporary(name.data());
  // The sync reports a full disk that buffered writes have not reported yet, and makes sure the text
  // is on the disk before the rename makes it the file.
  bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
  int error = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlink(temporary.c_str());
    throw std::runtime_error("Cannot write " + path + ": " + std::strerror(error ? error : EIO));
  }
  SyncFolder(folder);
}

bool IsTemporaryFileName(const std::string& name) {
  const bool ours = name.size() > 1 && name[0] == '.' && name.find(kTemporaryMark) != std::string::npos;
  const bool older = name.size() > 9 && name.compare(name.size() - 9, 9, ".json.tmp") == 0;
  return ours || older;
}

int RemoveStaleTemporaryFiles(const std::string& folder) {
  int removed = 0;
  std::error_code ec;
  std::vector<fs::path> found;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_symlink(ec) || !it->is_regular_file(ec)) continue;
    if (IsTemporaryFileName(it->path().filename().string())) found.push_back(it->path());
  }
  for (const fs::path& p : found)
    if (fs::remove(p, ec)) ++removed;
  return removed;
}

}  // namespace game
