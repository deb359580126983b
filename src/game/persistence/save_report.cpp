#include "game/persistence/save_report.h"

#include <exception>

#include "game/persistence/serializable_object.h"
#include "platform/core/log.h"

namespace game {

engine::Event<const std::string&>& SaveFailed() {
  static engine::Event<const std::string&> event;
  return event;
}

bool TrySave(SerializableObject& record) {
  try {
    record.Save();
    return true;
  } catch (const std::exception& e) {
    const std::string why = e.what();
    engine::Debug::LogError("The progress was not saved (play goes on; the next change saves again): " + why);
    SaveFailed().Invoke(why);
    return false;
  }
}

}  // namespace game
