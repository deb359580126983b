/*
 * Builds the layer matrix from a JSON project file. Parse collects the file's layer names first,
 * because the ignore list may use them, then starts from a matrix where all layers collide and
 * clears the bits of each listed pair. Malformed content ends in Fail, which names the file and
 * the member.
 */
#include "platform/physics/layer_collision_matrix.h"

#include <cctype>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/core/layers.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Being noreturn, it lets callers go on as if the check had passed, with no return after the call.
[[noreturn]] void Fail(const std::string& file, const std::string& member, const std::string& what) {
  throw std::runtime_error(file + ": " + member + ": " + what);
}

bool AllDigits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// The layer names a file gives, by name.
std::map<std::string, int> NamesOf(const Json& doc, const std::string& file) {
  std::map<std::string, int> names;
  // The list is optional; layers can still be given by number or built-in name.
  if (!doc.contains("layers")) return names;
  const Json& layers = doc["layers"];
  if (!layers.is_array()) Fail(file, "layers", "expected an array of {\"index\": n, \"name\": \"...\"}");
  for (size_t i = 0; i < layers.size(); ++i) {
    const Json& e = layers[i];
    const std::string where = "layers[" + std::to_string(i) + "]";
    if (!e.is_object() || !e.contains("index") || !e["index"].is_number_integer() || !e.contains("name") ||
        !e["name"].is_string())
      Fail(file, where, "expected {\"index\": n, \"name\": \"...\"}");
    const int index = e["index"].get<int>();
    if (index < 0 || index >= Layers::kCount)
      Fail(file, where, "index " + std::to_string(index) + " is not 0 to 31");
    // A name listed twice keeps its last index, while two names may share one index.
    names[e["name"].get<std::string>()] = index;
  }
  return names;
}

// Tries a number, then a short string of digits, then the file's names, and the built-in names
// last, so a file can redefine a built-in name.
int LayerOf(const Json& value, const std::map<std::string, int>& names, const std::string& file,
            const std::string& where) {
  int layer = -1;
  if (value.is_number_integer()) {
    layer = value.get<int>();
  } else if (value.is_string()) {
    const std::string text = value.get<std::string>();
    // The length limit keeps stoi from overflowing. "23" is layer 23, "99" fails the range check
    // below, and "123" is looked up as a name.
    if (AllDigits(text) && text.size() < 3) {
      layer = std::stoi(text);
    } else if (auto it = names.find(text); it != names.end()) {
      layer = it->second;
    } else if ((layer = Layers::NameToLayer(text)) < 0) {
      Fail(file, where, "unknown layer '" + text + "' (not among the file's layers nor the built-in ones)");
    }
  } else {
    Fail(file, where, "expected a layer name or number");
  }
  if (layer < 0 || layer >= Layers::kCount)
    Fail(file, where, "layer " + std::to_string(layer) + " is not 0 to 31");
  return layer;
}

}  // namespace

// Writes both rows to keep the matrix symmetric: ignoring 9 and 18 clears bit 18 of row 9 and bit
// 9 of row 18. Both layers must be 0 to 31, since they are used as index and shift; they may be
// equal.
void LayerCollisionMatrix::SetIgnore(int a, int b, bool ignore) {
  if (ignore) {
    rows[size_t(a)] &= ~(1u << b);
    rows[size_t(b)] &= ~(1u << a);
  } else {
    rows[size_t(a)] |= 1u << b;
    rows[size_t(b)] |= 1u << a;
  }
}

LayerCollisionMatrix LayerCollisionMatrix::Parse(const std::string& text, const std::string& file) {
  Json doc;
  try {
    doc = Json::parse(text);
  } catch (const Json::parse_error& e) {
    // Turned into a runtime_error so that callers have one exception type to catch.
    Fail(file, "(file)", std::string("not valid JSON: ") + e.what());
  }
  if (!doc.is_object()) Fail(file, "(file)", "expected an object with \"layers\" and \"ignoreCollisions\"");
  const std::map<std::string, int> names = NamesOf(doc, file);
  LayerCollisionMatrix matrix;
  if (!doc.contains("ignoreCollisions")) return matrix;
  const Json& ignore = doc["ignoreCollisions"];
  if (!ignore.is_object())
    Fail(file, "ignoreCollisions", "expected an object of layer: [layers it does not collide with]");
  for (const auto& [key, list] : ignore.items()) {
    const std::string where = "ignoreCollisions." + key;
    // JSON object keys are strings; wrapping the key lets LayerOf treat it like a list entry.
    const int a = LayerOf(Json(key), names, file, where);
    if (!list.is_array()) Fail(file, where, "expected an array of layers");
    for (size_t i = 0; i < list.size(); ++i)
      matrix.SetIgnore(a, LayerOf(list[i], names, file, where + "[" + std::to_string(i) + "]"), true);
  }
  return matrix;
}

LayerCollisionMatrix LayerCollisionMatrix::LoadProjectFile(const std::string& path) {
  std::ifstream in(path);
  // A file that cannot be opened gives the matrix where everything collides.
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), path);
}

}  // namespace engine
