#pragma once
// DataFolderLock: an advisory lock on the user data folder, so that two running copies of the game
// do not save over each other. The first copy holds it for as long as it runs; a second copy is told
// so and runs without saving. Within one process the lock is shared: a restart of the data manager
// (as tests do) does not lock itself out.
#include <memory>
#include <string>

namespace game {

class DataFolderLock {
 public:
  // Takes the lock on folder (creating its lock file). Returns no lock, with `why` set, when another
  // process holds it (heldElsewhere) or the lock file cannot be made (a read-only or full folder).
  static std::shared_ptr<DataFolderLock> Acquire(const std::string& folder, std::string& why,
                                                 bool& heldElsewhere);

  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  static constexpr const char* kFileName = ".lock";

 private:
  DataFolderLock(std::string key, int fd) : _key(std::move(key)), _fd(fd) {}
  std::string _key;
  int _fd;
};

}  // namespace game
