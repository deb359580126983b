#pragma once
// Writing a data file so that it is always either the old text or the new one, never half of each:
// the text goes to a temporary file of a unique name in the same folder, is synced, renamed over the
// file, and the folder is synced so that the rename itself survives a power cut. Two programs saving
// at once each use their own temporary file; a temporary file left by a crash is removed at the next
// start (RemoveStaleTemporaryFiles) by the program that holds the data folder's lock.
#include <string>

namespace game {

// Throws std::runtime_error naming the file and the reason; the old file is untouched then.
void WriteFileAtomically(const std::string& path, const std::string& text);

// True for the name of a temporary file WriteFileAtomically makes (or an older build made).
bool IsTemporaryFileName(const std::string& fileName);
// Removes the temporary files below folder (its sub-folders included); returns how many.
int RemoveStaleTemporaryFiles(const std::string& folder);

}  // namespace game
