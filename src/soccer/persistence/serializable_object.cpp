#include "soccer/persistence/serializable_object.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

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
  WriteFileAtomically(serializedPath, SerializedText());
  SaveDataEvent.Invoke();
}

void WriteFileAtomically(const std::string& path, const std::string& text) {
  const std::string temporary = path + ".tmp";
  {
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) throw std::runtime_error("Cannot write " + path + ": " + std::strerror(errno));
    bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    int writeErrno = errno;
    // fflush + fclose report a full disk that buffered writes have not reported yet.
    ok = std::fflush(file) == 0 && ok;
    if (!ok) writeErrno = errno;
    ok = std::fclose(file) == 0 && ok;
    if (!ok) {
      std::remove(temporary.c_str());
      throw std::runtime_error("Cannot write " + path + ": " + std::strerror(writeErrno ? writeErrno : EIO));
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    std::remove(temporary.c_str());
    throw std::runtime_error("Cannot write " + path + ": " + ec.message());
  }
}

}  // namespace game
