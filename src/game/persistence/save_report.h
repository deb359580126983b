#pragma once
// Saving during play. A save that fails (a full disk, a read-only folder, another copy of the game
// holding the data folder) must not stop the game: TrySave reports it in the debug log and to the
// listeners of SaveFailed (the on-screen notice), keeps the new values in memory, and play goes on.
// The next change saves the whole record again, so nothing is lost once saving works again.
#include <string>

#include "platform/core/event.h"

namespace game {

class SerializableObject;

// Saves the record; returns false after reporting a failure. A failure to make the saved files last
// that the platform only learns later (the browser's storage is full) is reported the same way then.
bool TrySave(SerializableObject& record);

// Raised with the reason after each failed TrySave.
engine::Event<const std::string&>& SaveFailed();

}  // namespace game
