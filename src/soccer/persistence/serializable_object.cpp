#include "soccer/persistence/serializable_object.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include <unistd.h>

#include <nlohmann/json.hpp>

namespace game {

std::string SerializableObject::ToString() const {
  return std::string("Base Type: ") + TypeName() + "\nName: " + serializedName + "\nPath: " + serializedPath;
}

std::string SerializableObject::SerializedText() const {
  return ToJson().dump(2) + "\n";
}

void SerializableObject::Save() {
  if (serializedPath.empty())
    throw std::runtime_error(std::string("Cannot save ") + TypeName() + ": the record has no file");
  if (fileHoldsOtherRecords)
    throw std::runtime_error(std::string("Cannot save ") + TypeName() + ": it was read from the list file " +
                             serializedPath + ", which holds other records too");
  WriteFileAtomically(serializedPath, SerializedText());
  SaveDataEvent.Invoke();
}

void WriteFileAtomically(const std::string& path, const std::string& text) {
  const std::string temporary = path + ".tmp";
  auto fail = [&](const std::string& why) {
    std::remove(temporary.c_str());
    throw std::runtime_error("Cannot write " + path + ": " + why);
  };
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) throw std::runtime_error("Cannot write " + path + ": " + std::strerror(errno));
  // The flush and the sync report a full disk that buffered writes have not reported yet; the sync
  // also makes sure the text is on the disk before the rename makes it the file.
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size() &&
                       std::fflush(file) == 0 && ::fsync(fileno(file)) == 0;
  const int error = errno;
  if (std::fclose(file) != 0 || !written) fail(std::strerror(written ? errno : (error ? error : EIO)));
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (ec) fail(ec.message());
}

}  // namespace game
