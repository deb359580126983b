/*
 * Takes an exclusive flock on a file in the data folder and shares it within the process through a
 * map of weak pointers. Acquire asks the map first and opens the file only when no live lock is
 * found. The map keeps no lock alive: when the last shared pointer goes, the destructor closes the
 * descriptor and drops the entry.
 */
#include "game/persistence/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>

namespace game {

namespace {

// The locks this process holds, by canonical folder.
std::map<std::string, std::weak_ptr<DataFolderLock>>& Held() {
  static std::map<std::string, std::weak_ptr<DataFolderLock>> held;
  return held;
}

}  // namespace

std::shared_ptr<DataFolderLock> DataFolderLock::Acquire(const std::string& folder, std::string& why,
                                                        bool& heldElsewhere) {
  heldElsewhere = false;
  std::error_code ec;
  const std::string key = std::filesystem::weakly_canonical(folder, ec).string();
  // A second open of the file would conflict with this process's own flock and look like another
  // copy of the game, so a live lock is handed out again.
  if (auto it = Held().find(key); it != Held().end())
    if (auto lock = it->second.lock()) return lock;
  const std::string file = (std::filesystem::path(key) / kFileName).string();
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    why = "cannot create the lock file " + file + ": " + std::strerror(errno);
    return nullptr;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved at once, because close may change errno.
    const int error = errno;
    ::close(fd);
    heldElsewhere = error == EWOULDBLOCK;
    why = heldElsewhere ? "another copy of the game is using the data folder " + folder
                        : "cannot lock the data folder " + folder + ": " + std::strerror(error);
    return nullptr;
  }
  std::shared_ptr<DataFolderLock> lock(new DataFolderLock(key, fd));
  Held()[key] = lock;
  return lock;
}

DataFolderLock::~DataFolderLock() {
  ::close(_fd);  // releases the lock
  auto it = Held().find(_key);
  // An entry that has not expired belongs to a newer lock on the same folder and must stay.
  if (it != Held().end() && it->second.expired()) Held().erase(it);
}

}  // namespace game
