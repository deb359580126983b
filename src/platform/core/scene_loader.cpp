#include "platform/core/scene_loader.h"

#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/field_reader.h"
#include "platform/core/game_object.h"
#include "platform/core/layers.h"
#include "platform/core/prefab.h"
#include "platform/core/scene.h"
#include "platform/di/injection.h"

namespace engine {

using json = nlohmann::json;

struct ParsedFile {
  std::string path;  // as given (for messages)
  json doc;
};

struct PrefabData {
  std::shared_ptr<const ParsedFile> file;
  const json* node;  // the object description inside file->doc
  std::string rootName;
};

namespace {

std::string Quote(const std::string& s) {
  return "'" + s + "'";
}

struct BuildContext {
  std::shared_ptr<const ParsedFile> file;
  std::map<int, GameObject*> ids;
  struct Pending {
    Component* component;
    const json* node;
    std::string objectName;
    std::string typeName;
  };
  std::vector<Pending> pending;
};

class JsonFieldReader final : public FieldReader {
 public:
  JsonFieldReader(const json& node, const BuildContext& ctx, std::string where)
      : _node(node), _ctx(ctx), _where(std::move(where)) {}

  bool Has(std::string_view name) const override { return _node.is_object() && _node.contains(name); }
  std::string Where() const override { return _where; }

  void Field(std::string_view name, bool& v) override { Read(name, v, "a boolean", &json::is_boolean); }
  void Field(std::string_view name, int& v) override { Read(name, v, "an integer", &json::is_number); }
  void Field(std::string_view name, float& v) override { Read(name, v, "a number", &json::is_number); }
  void Field(std::string_view name, double& v) override { Read(name, v, "a number", &json::is_number); }
  void Field(std::string_view name, std::string& v) override { Read(name, v, "a string", &json::is_string); }
  void Field(std::string_view name, glm::vec2& v) override { ReadVec<2>(name, &v[0]); }
  void Field(std::string_view name, glm::vec3& v) override { ReadVec<3>(name, &v[0]); }
  void Field(std::string_view name, glm::vec4& v) override { ReadVec<4>(name, &v[0]); }
  void Field(std::string_view name, glm::quat& v) override {
    const json* j = Get(name);
    if (!j) return;
    v = ReadRotation(*j, name);
  }
  void Field(std::string_view name, GameObject*& v) override {
    const json* j = Get(name);
    if (!j) return;
    v = Ref(*j, name);
  }
  void Field(std::string_view name, Transform*& v) override {
    const json* j = Get(name);
    if (!j) return;
    GameObject* o = Ref(*j, name);
    v = o ? &o->transform() : nullptr;
  }
  void Field(std::string_view name, std::shared_ptr<const Prefab>& v) override {
    std::string path;
    AssetPath(name, path);
    if (!Has(name)) return;
    if (path.empty()) {
      v = nullptr;
      return;
    }
    try {
      v = Prefab::Load(path);
    } catch (const SceneError& e) {
      Fail(name, e.what());
    }
  }
  void Field(std::string_view name, std::vector<std::string>& v) override {
    ReadArray(name, v, &json::is_string);
  }
  void Field(std::string_view name, std::vector<float>& v) override { ReadArray(name, v, &json::is_number); }
  void Field(std::string_view name, std::vector<int>& v) override { ReadArray(name, v, &json::is_number); }
  void Field(std::string_view name, std::vector<GameObject*>& v) override {
    const json* j = Get(name);
    if (!j) return;
    if (!j->is_array()) Fail(name, "expected an array of references");
    v.clear();
    for (auto& e : *j) v.push_back(Ref(e, name));
  }
  void AssetPath(std::string_view name, std::string& v) override {
    const json* j = Get(name);
    if (!j) return;
    if (j->is_null()) {
      v.clear();
    } else if (j->is_string()) {
      v = j->get<std::string>();
    } else if (j->is_object() && j->contains("asset") && (*j)["asset"].is_string()) {
      v = (*j)["asset"].get<std::string>();
    } else {
      Fail(name, "expected an asset path or {\"asset\": path}");
    }
  }

  void Record(std::string_view name, const std::function<void(FieldReader&)>& fn) override {
    const json* j = Get(name);
    if (!j) return;
    if (!j->is_object()) Fail(name, "expected an object");
    JsonFieldReader sub(*j, _ctx, _where + "field '" + std::string(name) + "': ");
    fn(sub);
  }
  void RecordArray(std::string_view name, const std::function<void(FieldReader&, int)>& fn) override {
    const json* j = Get(name);
    if (!j) return;
    if (!j->is_array()) Fail(name, "expected an array");
    for (size_t i = 0; i < j->size(); ++i) {
      JsonFieldReader sub((*j)[i], _ctx,
                          _where + "field '" + std::string(name) + "[" + std::to_string(i) + "]': ");
      fn(sub, int(i));
    }
  }
  int ArraySize(std::string_view name) const override {
    const json* j = Get(name);
    return j && j->is_array() ? int(j->size()) : 0;
  }

  glm::quat ReadRotation(const json& j, std::string_view name) const {
    if (!j.is_array() || (j.size() != 3 && j.size() != 4))
      Fail(name, "expected [x, y, z] degrees or [x, y, z, w]");
    for (auto& e : j)
      if (!e.is_number()) Fail(name, "expected numbers");
    if (j.size() == 3) return Transform::Euler({j[0].get<float>(), j[1].get<float>(), j[2].get<float>()});
    return glm::normalize(
        glm::quat(j[3].get<float>(), j[0].get<float>(), j[1].get<float>(), j[2].get<float>()));
  }

 private:
  const json* Get(std::string_view name) const {
    if (!_node.is_object()) return nullptr;
    auto it = _node.find(name);
    return it == _node.end() ? nullptr : &*it;
  }
  template <class T>
  void Read(std::string_view name, T& v, const char* what, bool (json::*check)() const noexcept) {
    const json* j = Get(name);
    if (!j) return;
    if (!((*j).*check)()) Fail(name, std::string("expected ") + what);
    v = j->get<T>();
  }
  template <int N>
  void ReadVec(std::string_view name, float* out) {
    const json* j = Get(name);
    if (!j) return;
    if (!j->is_array() || j->size() != size_t(N))
      Fail(name, "expected an array of " + std::to_string(N) + " numbers");
    for (int i = 0; i < N; ++i) {
      if (!(*j)[size_t(i)].is_number()) Fail(name, "expected numbers");
      out[i] = (*j)[size_t(i)].get<float>();
    }
  }
  template <class T>
  void ReadArray(std::string_view name, std::vector<T>& v, bool (json::*check)() const noexcept) {
    const json* j = Get(name);
    if (!j) return;
    if (!j->is_array()) Fail(name, "expected an array");
    v.clear();
    for (auto& e : *j) {
      if (!(e.*check)()) Fail(name, "unexpected element type");
      v.push_back(e.get<T>());
    }
  }
  GameObject* Ref(const json& j, std::string_view name) const {
    if (j.is_null()) return nullptr;
    if (!j.is_object() || !j.contains("ref") || !j["ref"].is_number_integer())
      Fail(name, "expected {\"ref\": id} or null");
    int id = j["ref"].get<int>();
    auto it = _ctx.ids.find(id);
    if (it == _ctx.ids.end()) Fail(name, "no object with id " + std::to_string(id) + " in this file");
    return it->second;
  }

  const json& _node;
  const BuildContext& _ctx;
  std::string _where;
};

[[noreturn]] void FailObject(const ParsedFile& file, const std::string& object, const std::string& problem) {
  throw SceneError(file.path + ": object " + Quote(object) + ": " + problem);
}

int ReadLayer(const json& node, const ParsedFile& file, const std::string& objectName) {
  const json& l = node["layer"];
  if (l.is_number_integer()) {
    int layer = l.get<int>();
    if (layer < 0 || layer >= Layers::kCount) FailObject(file, objectName, "layer out of range");
    return layer;
  }
  if (l.is_string()) {
    int layer = Layers::NameToLayer(l.get<std::string>());
    if (layer < 0) FailObject(file, objectName, "unknown layer " + Quote(l.get<std::string>()));
    return layer;
  }
  FailObject(file, objectName, "layer must be a name or a number");
}

void ApplyObjectSettings(GameObject& o, const json& node, const ParsedFile& file, const BuildContext& ctx) {
  if (node.contains("name")) {
    if (!node["name"].is_string()) FailObject(file, o.name, "name must be a string");
    o.name = node["name"].get<std::string>();
  }
  if (node.contains("tag")) {
    if (!node["tag"].is_string()) FailObject(file, o.name, "tag must be a string");
    o.tag = node["tag"].get<std::string>();
  }
  if (node.contains("layer")) o.layer = ReadLayer(node, file, o.name);
  JsonFieldReader reader(node, ctx, file.path + ": object " + Quote(o.name) + ": ");
  Transform& t = o.transform();
  if (node.contains("position")) {
    glm::vec3 p = t.localPosition();
    reader.Field("position", p);
    t.SetLocalPosition(p);
  }
  if (node.contains("rotation")) t.SetLocalRotation(reader.ReadRotation(node["rotation"], "rotation"));
  if (node.contains("scale")) {
    glm::vec3 s = t.localScale();
    reader.Field("scale", s);
    t.SetLocalScale(s);
  }
}

GameObject* BuildObject(const json& node, Scene& scene, GameObject* parent, BuildContext& ctx,
                        bool& wantActive);

void AddComponents(GameObject& o, const json& node, BuildContext& ctx) {
  if (!node.contains("components")) return;
  const json& list = node["components"];
  if (!list.is_array()) FailObject(*ctx.file, o.name, "components must be an array");
  ComponentRegistry& registry = Engine::Get().registry();
  for (const json& c : list) {
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
      FailObject(*ctx.file, o.name, "a component needs a \"type\" name");
    std::string type = c["type"].get<std::string>();
    const ComponentRegistry::Entry* entry = registry.Find(type);
    if (!entry) FailObject(*ctx.file, o.name, "unknown component type " + Quote(type));
    std::unique_ptr<Component> component = entry->create();
    if (c.contains("enabled")) {
      if (!c["enabled"].is_boolean())
        FailObject(*ctx.file, o.name, "component " + Quote(type) + ": enabled must be a boolean");
      component->SetEnabled(c["enabled"].get<bool>());  // object is not active yet: no hooks run
    }
    Component* raw = o.AttachComponent(std::move(component));
    ctx.pending.push_back({raw, &c, o.name, type});
  }
}

void ReadPendingFields(BuildContext& ctx) {
  ComponentRegistry& registry = Engine::Get().registry();
  for (auto& p : ctx.pending) {
    const ComponentRegistry::Entry* entry = registry.Find(p.typeName);
    if (!entry || !entry->readFields) continue;
    JsonFieldReader reader(
        *p.node, ctx,
        ctx.file->path + ": object " + Quote(p.objectName) + ": component " + Quote(p.typeName) + ": ");
    try {
      entry->readFields(reader, *p.component);
    } catch (const SceneError&) {
      throw;
    } catch (const std::exception& e) {
      throw SceneError(reader.Where() + e.what());
    }
  }
  ctx.pending.clear();
}

GameObject* NewObject(const std::string& name, Scene& scene, GameObject* parent) {
  // Created inactive by flag so nothing starts before the whole tree and its fields are ready.
  GameObject* o =
      parent ? GameObject::Create(name, &parent->transform()) : GameObject::CreateInScene(name, scene);
  o->SetActive(false);
  return o;
}

GameObject* BuildFromTemplate(const json& node, Scene& scene, GameObject* parent, BuildContext& outer,
                              bool& wantActive) {
  if (!node["template"].is_string()) FailObject(*outer.file, "?", "template must be an asset path");
  std::string path = node["template"].get<std::string>();
  std::shared_ptr<const Prefab> prefab;
  try {
    prefab = Prefab::Load(path);
  } catch (const SceneError& e) {
    FailObject(*outer.file, node.value("name", path), e.what());
  }
  bool templateActive = true;
  GameObject* o = BuildPrefab(*prefab, scene, parent ? &parent->transform() : nullptr, templateActive);
  wantActive =
      node.contains("active") ? node["active"].is_boolean() && node["active"].get<bool>() : templateActive;
  ApplyObjectSettings(*o, node, *outer.file, outer);
  AddComponents(*o, node, outer);
  if (node.contains("children")) {
    for (const json& child : node["children"]) {
      bool childActive = true;
      GameObject* c = BuildObject(child, scene, o, outer, childActive);
      c->SetActive(childActive);
    }
  }
  return o;
}

GameObject* BuildObject(const json& node, Scene& scene, GameObject* parent, BuildContext& ctx,
                        bool& wantActive) {
  if (!node.is_object()) FailObject(*ctx.file, "?", "an object description must be a JSON object");
  GameObject* o;
  if (node.contains("template")) {
    o = BuildFromTemplate(node, scene, parent, ctx, wantActive);
  } else {
    std::string name = node.value("name", std::string("GameObject"));
    o = NewObject(name, scene, parent);
    if (node.contains("active") && !node["active"].is_boolean())
      FailObject(*ctx.file, name, "active must be a boolean");
    wantActive = node.value("active", true);
    ApplyObjectSettings(*o, node, *ctx.file, ctx);
    AddComponents(*o, node, ctx);
    if (node.contains("children")) {
      if (!node["children"].is_array()) FailObject(*ctx.file, name, "children must be an array");
      for (const json& child : node["children"]) {
        bool childActive = true;
        GameObject* c = BuildObject(child, scene, o, ctx, childActive);
        c->SetActive(childActive);  // parent is inactive by flag: no hooks yet
      }
    }
    auto data = std::make_shared<PrefabData>(PrefabData{ctx.file, &node, o->name});
    o->SetSource(std::make_shared<Prefab>(data));
  }
  if (node.contains("id")) {
    if (!node["id"].is_number_integer()) FailObject(*ctx.file, o->name, "id must be an integer");
    int id = node["id"].get<int>();
    if (!ctx.ids.emplace(id, o).second) FailObject(*ctx.file, o->name, "duplicate id " + std::to_string(id));
  }
  return o;
}

}  // namespace

std::shared_ptr<ParsedFile> ParseSceneFile(const std::string& path) {
  std::string full = Engine::HasCurrent() ? Engine::Get().AssetPath(path) : path;
  std::ifstream in(full, std::ios::binary);
  if (!in) throw SceneError(path + ": file not found");
  auto file = std::make_shared<ParsedFile>();
  file->path = path;
  try {
    file->doc = json::parse(in);
  } catch (const json::parse_error& e) {
    throw SceneError(path + ": not valid JSON: " + e.what());
  }
  if (!file->doc.is_object()) throw SceneError(path + ": the file must hold a JSON object");
  return file;
}

void BuildSceneObjects(std::shared_ptr<const ParsedFile> file, Scene& scene) {
  if (!file->doc.contains("objects") || !file->doc["objects"].is_array())
    throw SceneError(file->path + ": a scene needs an \"objects\" array");
  BuildContext ctx;
  ctx.file = file;  // objects keep the parsed file alive as their source
  std::vector<std::pair<GameObject*, bool>> roots;
  for (const json& node : file->doc["objects"]) {
    bool active = true;
    GameObject* o = BuildObject(node, scene, nullptr, ctx, active);
    roots.emplace_back(o, active);
  }
  ReadPendingFields(ctx);
  for (auto& [o, active] : roots) o->SetActive(active);  // the scene is not awake yet: nothing starts
}

GameObject* BuildPrefab(const Prefab& prefab, Scene& scene, Transform* parent, bool& wantActive) {
  BuildContext ctx;
  ctx.file = prefab.data().file;
  GameObject* o =
      BuildObject(*prefab.data().node, scene, parent ? &parent->gameObject() : nullptr, ctx, wantActive);
  ReadPendingFields(ctx);
  return o;
}

Prefab::Prefab(std::shared_ptr<const PrefabData> data) : _data(std::move(data)) {}
Prefab::~Prefab() = default;
const std::string& Prefab::file() const {
  return _data->file->path;
}
const std::string& Prefab::rootName() const {
  return _data->rootName;
}

std::shared_ptr<const Prefab> Prefab::Load(const std::string& path) {
  std::shared_ptr<ParsedFile> file = ParseSceneFile(path);
  const json* node = nullptr;
  if (file->doc.contains("object")) {
    node = &file->doc["object"];
  } else if (file->doc.contains("objects") && file->doc["objects"].is_array() &&
             file->doc["objects"].size() == 1) {
    node = &file->doc["objects"][0];
  } else {
    throw SceneError(path + ": a template needs one \"object\"");
  }
  if (!node->is_object()) throw SceneError(path + ": the template's object must be a JSON object");
  auto data =
      std::make_shared<PrefabData>(PrefabData{file, node, node->value("name", std::string("GameObject"))});
  return std::make_shared<Prefab>(data);
}

static GameObject* FinishInstance(GameObject* o, bool wantActive) {
  o->name += "(Clone)";
  di::PrepareObjectContexts(*o);
  o->SetActive(wantActive);
  return o;
}

static Scene& SceneForNew(Transform* parent) {
  if (parent && parent->gameObject().scene()) return *parent->gameObject().scene();
  SceneManager& scenes = Engine::Get().scenes();
  return scenes.GetActiveScene() ? *scenes.GetActiveScene() : scenes.persistentScene();
}

GameObject* GameObject::Instantiate(const Prefab& prefab, Transform* parent) {
  bool wantActive = true;
  GameObject* o = BuildPrefab(prefab, SceneForNew(parent), parent, wantActive);
  return FinishInstance(o, wantActive);
}

GameObject* GameObject::Instantiate(const Prefab& prefab, glm::vec3 position, glm::quat rotation,
                                    Transform* parent) {
  bool wantActive = true;
  GameObject* o = BuildPrefab(prefab, SceneForNew(parent), parent, wantActive);
  o->transform().SetPositionAndRotation(position, rotation);
  return FinishInstance(o, wantActive);
}

GameObject* GameObject::Instantiate(const GameObject& original, Transform* parent) {
  if (!original.source())
    throw SceneError("Cannot copy object '" + original.name +
                     "': it was not read from a scene or template file");
  bool wantActive = true;
  GameObject* o = BuildPrefab(*original.source(), SceneForNew(parent), parent, wantActive);
  o->name = original.name;
  return FinishInstance(o, original.activeSelf() && wantActive);
}

}  // namespace engine
