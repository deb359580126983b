#include "game/persistence/save_report.h"

#include <exception>

#include "game/persistence/serializable_object.h"
#include "platform/core/log.h"
#include "platform/core/persistent_files.h"

namespace game {

engine::Event<const std::string&>& SaveFailed() {
  static engine::Event<const std::string&> event;
  return event;
}

namespace {
void Report(const std::string& why) {
  engine::Debug::LogError("The progress was not saved (play goes on; the next change saves again): " + why);
  SaveFailed().Invoke(why);
}
}  // namespace

bool TrySave(SerializableObject& record) {
  try {
    record.Save();
  } catch (const std::exception& e) {
    Report(e.what());
    return false;
  }
  // Where files need a further step to last (the browser's storage), a refusal arrives later.
  engine::PersistentFiles::Commit(Report);
  return true;
}

}  // namespace game
