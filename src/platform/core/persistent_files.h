#pragma once
// PersistentFiles: makes what was just written in the persistent data folder last.
//
// On the desktop a file is on the disk once its writer has synced and renamed it, so Commit has
// nothing left to do. In the browser the folder is a file system in memory, loaded from the
// browser's IndexedDB before the game starts; Commit copies the files that changed back into it.
// That copy finishes in a later frame; when the browser refuses it (storage full, storage switched
// off) onFailure receives the reason then. IndexedDB keeps the old copy of a file until the new
// one is stored whole, and the next Commit tries again with everything that still differs.
#include <functional>
#include <string>

namespace engine {

class PersistentFiles {
 public:
  using FailureHandler = std::function<void(const std::string& reason)>;
  static void Commit(FailureHandler onFailure);

  // Runs the failure handlers of commits the browser has finished since the last call (the browser
  // backend calls it at the start of every frame, so handlers run inside the frame loop).
  static void DeliverResults();
};

}  // namespace engine
