#pragma once
// FieldReader: how a component reads its editor fields from a scene or template file.
// Missing fields keep the component's defaults; a field of the wrong type fails with a SceneError
// naming the file, the object, the component and the field.
//
//   registry.Register<Spinner>("Spinner", [](FieldReader& f, Spinner& c) {
//     f.Field("speed", c.speed);
//     f.Field("target", c.target);      // {"ref": 3}: the object with local id 3 in the same file
//     f.Field("hud", c.hudTemplate);    // {"asset": "Templates/HUD.json"}
//   });
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/handle.h"

namespace engine {

class GameObject;
class Transform;
class Component;
class Prefab;

class SceneError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class FieldReader {
 public:
  virtual ~FieldReader() = default;

  virtual bool Has(std::string_view name) const = 0;
  // "file: object 'X': component 'Y': " — the start of every error message about this component.
  virtual std::string Where() const = 0;

  virtual void Field(std::string_view name, bool& value) = 0;
  virtual void Field(std::string_view name, int& value) = 0;
  virtual void Field(std::string_view name, float& value) = 0;
  virtual void Field(std::string_view name, double& value) = 0;
  virtual void Field(std::string_view name, std::string& value) = 0;
  virtual void Field(std::string_view name, glm::vec2& value) = 0;
  virtual void Field(std::string_view name, glm::vec3& value) = 0;
  virtual void Field(std::string_view name, glm::vec4& value) = 0;  // also colours [r, g, b, a]
  virtual void Field(std::string_view name, glm::quat& value) = 0;  // [x, y, z] degrees or [x, y, z, w]
  virtual void Field(std::string_view name, GameObject*& value) = 0;
  virtual void Field(std::string_view name, Transform*& value) = 0;
  virtual void Field(std::string_view name, std::shared_ptr<const Prefab>& value) = 0;
  virtual void Field(std::string_view name, std::vector<std::string>& value) = 0;
  virtual void Field(std::string_view name, std::vector<float>& value) = 0;
  virtual void Field(std::string_view name, std::vector<int>& value) = 0;
  virtual void Field(std::string_view name, std::vector<GameObject*>& value) = 0;
  // Templates by path: [{"asset": "..."} or "...", ...]; null elements read as no template.
  virtual void Field(std::string_view name, std::vector<std::shared_ptr<const Prefab>>& value) = 0;
  // An asset path ({"asset": "..."} or a plain string), resolved against the assets folder.
  virtual void AssetPath(std::string_view name, std::string& value) = 0;
  // A data asset (data_asset.h) by path, shared and cached: {"asset": "Data/Shop.json"}.
  template <class T>
  void Asset(std::string_view name, std::shared_ptr<const T>& value);

  // Enumerations are written as integers.
  template <class E>
  requires std::is_enum_v<E>
  void Field(std::string_view name, E& value) {
    int raw = static_cast<int>(value);
    Field(name, raw);
    value = static_cast<E>(raw);
  }

  // A reference to a component: {"ref": id} picks the first component of type T on that object.
  template <class T>
  requires(!std::is_same_v<T, GameObject> && !std::is_same_v<T, Transform>) void Field(std::string_view name,
                                                                                       T*& value) {
    GameObject* object = nullptr;
    Field(name, object);
    if (Has(name)) value = object ? FindOn<T>(*object, name) : nullptr;
  }
  template <class T>
  void Field(std::string_view name, Handle<T>& value) {
    T* raw = nullptr;
    Field(name, raw);
    if (Has(name)) value = Handle<T>(raw);
  }
  template <class T>
  requires(!std::is_same_v<T, GameObject>) void Field(std::string_view name, std::vector<T*>& value) {
    std::vector<GameObject*> objects;
    Field(name, objects);
    if (!Has(name)) return;
    value.clear();
    for (GameObject* o : objects) value.push_back(o ? FindOn<T>(*o, name) : nullptr);
  }

  // A nested record: {"name": {...}} read by fn.
  virtual void Record(std::string_view name, const std::function<void(FieldReader&)>& fn) = 0;
  // An array of records: {"name": [{...}, ...]}; fn is called with each element's reader and index.
  virtual void RecordArray(std::string_view name, const std::function<void(FieldReader&, int)>& fn) = 0;
  virtual int ArraySize(std::string_view name) const = 0;

  [[noreturn]] void Fail(std::string_view name, std::string_view problem) const {
    throw SceneError(Where() + "field '" + std::string(name) + "': " + std::string(problem));
  }

 private:
  template <class T>
  T* FindOn(GameObject& object, std::string_view name);
};

}  // namespace engine

#include "platform/core/game_object.h"

template <class T>
T* engine::FieldReader::FindOn(GameObject& object, std::string_view name) {
  T* found = object.GetComponent<T>();
  if (!found) Fail(name, "object '" + object.name + "' has no component of the referenced type");
  return found;
}
