/*
 * Turns scene and template JSON into trees of game objects. ParseSceneFile reads and checks a
 * file, then BuildSceneObjects or BuildPrefab walks its nodes through BuildObject, which goes by
 * way of BuildFromTemplate back into BuildPrefab when a node names a template. Building takes two
 * passes: objects are created inactive with their components attached and queued in a
 * BuildContext, then ReadPendingFields fills the component fields once the ids of the file are
 * known. Roots are activated last. Bad content ends in a SceneError, while unknown fields only
 * give a logged warning.
 */
#include "platform/core/scene_loader.h"
#include "platform/core/injector.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/component_registry.h"
#include "platform/core/data_asset.h"
#include "platform/core/engine.h"
#include "platform/core/field_reader.h"
#include "platform/core/game_object.h"
#include "platform/core/injection_hold.h"
#include "platform/core/json_excerpt.h"
#include "platform/core/json_text.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/prefab.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"

namespace engine {

using json = nlohmann::json;

// Prefab data and build contexts keep pointers into doc, so the document must stay unchanged and
// in place once it is parsed; it is shared by shared_ptr for that reason.
struct ParsedFile {
  std::string path;  // as given (for messages)
  json doc;
};

// Holding file is what keeps node valid for as long as this data lives.
struct PrefabData {
  std::shared_ptr<const ParsedFile> file;
  const json* node;  // the object description inside file->doc
  std::string rootName;
};

namespace {

std::string Quote(const std::string& s) {
  return "'" + s + "'";
}

// Far deeper than any real scene; a deeper file is refused instead of exhausting the stack.
constexpr int kMaxObjectDepth = 1000;
constexpr int kMaxTemplateDepth = 100;
// A scene or template file is a few hundred kilobytes at most.
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

// What is being built right now on this thread: the object depth across templates and the chain of
// files from the scene down to the template being expanded (to report cycles).
struct BuildStack {
  int depth = 0;
  std::vector<std::string> files;
};
// Kept outside BuildContext because each template is built with a context of its own, while depth
// and the file chain have to be counted across all of them.
thread_local BuildStack t_build;

// A guard rather than plain counting, so that the depth also comes back when a SceneError unwinds
// through BuildObject.
class DepthGuard {
 public:
  DepthGuard() { ++t_build.depth; }
  ~DepthGuard() { --t_build.depth; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;
};

// Without the pop on unwinding, a failed load would leave its path on the chain and a later load
// of the same file would be reported as a cycle.
class FileGuard {
 public:
  explicit FileGuard(std::string file) { t_build.files.push_back(std::move(file)); }
  ~FileGuard() { t_build.files.pop_back(); }
  FileGuard(const FileGuard&) = delete;
  FileGuard& operator=(const FileGuard&) = delete;
};

// Files a and b with last a give "a -> b -> a".
std::string Chain(const std::vector<std::string>& files, const std::string& last) {
  std::string text;
  for (const std::string& f : files) text += f + " -> ";
  return text + last;
}

// A JSON number as an int: whole numbers only (a whole-valued 3.0 reads as 3), within int's range.
std::optional<int> WholeInt(const json& j) {
  // Must come before the signed test, because is_number_integer is true for unsigned values as
  // well: 18446744073709551615 read as int64_t would turn into -1 and pass.
  if (j.is_number_unsigned()) {
    auto v = j.get<uint64_t>();
    if (v > uint64_t(INT_MAX)) return std::nullopt;
    return int(v);
  }
  if (j.is_number_integer()) {
    auto v = j.get<int64_t>();
    if (v < INT_MIN || v > INT_MAX) return std::nullopt;
    return int(v);
  }
  if (j.is_number_float()) {
    double d = j.get<double>();
    // The range test is negated so that NaN fails it too, and it comes before the conversion,
    // which is undefined for values an int cannot hold. 2.5 is refused because its floor is 2.
    if (!(d >= double(INT_MIN) && d <= double(INT_MAX)) || d != std::floor(d)) return std::nullopt;
    return int(d);
  }
  return std::nullopt;
}

// A JSON number as a finite float.
std::optional<float> FiniteFloat(const json& j) {
  if (!j.is_number()) return std::nullopt;
  // A number such as 1e39 is finite as a double but becomes infinity as a float, so the test is
  // made after the conversion.
  const float v = j.get<float>();
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

// An asset path written in a file, relative to the assets folder or, for a file kept outside the
// assets (a level opened from elsewhere), to that file's own folder. Absolute paths and paths whose
// ".." climbs out of those folders are refused: a file names assets of the game, nothing else.
// Returns the path to open, or an empty string with `problem` set.
std::string ResolveAssetPath(const std::string& written, const std::string& referringFile,
                             std::string& problem) {
  namespace fs = std::filesystem;
  const fs::path p(written);
  if (p.is_absolute()) {
    problem = "the asset path " + Quote(written) + " is absolute (paths are relative to the assets folder)";
    return {};
  }
  // Normalizing first lets one look at the first part decide: "a/../../b" becomes "../b" and is
  // refused, while "a/../b" becomes "b" and is kept. An empty path is refused here as well.
  const fs::path normal = p.lexically_normal();
  if (normal.empty() || *normal.begin() == "..") {
    problem = "the asset path " + Quote(written) + " leaves the assets folder";
    return {};
  }
  // Without a running engine there is no assets folder to look in, so the path is returned
  // relative as it is.
  if (!Engine::HasCurrent()) return normal.generic_string();
  std::error_code ec;
  // The assets folder is tried first, so it wins when the referring file's own folder holds a file
  // of the same name. With the error code, a failing lookup counts as not found instead of
  // throwing.
  if (fs::exists(Engine::Get().AssetPath(normal.string()), ec)) return normal.generic_string();
  const fs::path referring = fs::path(Engine::Get().AssetPath(referringFile)).parent_path();
  if (!referringFile.empty() && fs::exists(referring / normal, ec)) return (referring / normal).string();
  return normal.generic_string();  // missing: the loader reports it under its asset name
}

// State for building the nodes of one file. Each template expansion gets its own, so ids in a
// template neither clash with those of the file that uses it nor are visible there, and two
// instances of one template can use the same ids.
struct BuildContext {
  std::shared_ptr<const ParsedFile> file;
  std::map<int, GameObject*> ids;
  // A copy built from part of a file: references to objects outside that part read as none.
  bool outsideRefsAreNone = false;
  // A component that is attached but whose fields are still unread. node points into the parsed
  // document; typeName finds the registry entry again, and objectName serves messages.
  struct Pending {
    Component* component;
    const json* node;
    std::string objectName;
    std::string typeName;
  };
  std::vector<Pending> pending;
};

// Reads typed fields from one JSON node. A missing field leaves the passed variable untouched, so
// a component's default values stay; a present field of the wrong kind goes to Fail. Each name
// asked for is remembered, which lets WarnUnknownFields report the rest.
class JsonFieldReader final : public FieldReader {
 public:
  JsonFieldReader(const json& node, const BuildContext& ctx, std::string where)
      : _node(node), _ctx(ctx), _where(std::move(where)) {}

  // Asking counts as a read: the name will not be reported as unknown afterwards.
  bool Has(std::string_view name) const override {
    _used.insert(std::string(name));
    return _node.is_object() && _node.contains(name);
  }
  std::string Where() const override { return _where; }

  void Field(std::string_view name, bool& v) override { Read(name, v, "a boolean", &json::is_boolean); }
  void Field(std::string_view name, int& v) override {
    if (const json* j = Get(name)) v = Int(*j, name);
  }
  void Field(std::string_view name, float& v) override {
    if (const json* j = Get(name)) v = Float(*j, name);
  }
  void Field(std::string_view name, double& v) override {
    if (const json* j = Get(name)) v = Float(*j, name);
  }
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
    // AssetPath leaves path empty both for a missing field and for null. Has tells them apart: a
    // missing field keeps v, a null or empty path clears it.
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
  void Field(std::string_view name, std::vector<std::shared_ptr<const Prefab>>& v) override {
    const json* j = Get(name);
    if (!j) return;
    if (!j->is_array()) Fail(name, "expected an array of template paths");
    v.clear();
    // Null and empty elements are kept as null pointers, so positions in the vector match those in
    // the file. Messages name the element, as in "items[2]".
    for (size_t i = 0; i < j->size(); ++i) {
      std::string element = std::string(name) + "[" + std::to_string(i) + "]";
      const json& e = (*j)[i];
      std::string path;
      if (e.is_string()) {
        path = e.get<std::string>();
      } else if (e.is_object() && e.contains("asset") && e["asset"].is_string()) {
        path = e["asset"].get<std::string>();
      } else if (!e.is_null()) {
        Fail(element, "expected an asset path or {\"asset\": path}");
      }
      try {
        v.push_back(path.empty() ? nullptr : Prefab::Load(path));
      } catch (const SceneError& error) {
        Fail(element, error.what());
      }
    }
  }
  void Field(std::string_view name, std::vector<std::string>& v) override {
    ReadArray(name, v, &json::is_string);
  }
  void Field(std::string_view name, std::vector<float>& v) override {
    ReadNumbers(name, v, [&](const json& e) { return Float(e, name); });
  }
  void Field(std::string_view name, std::vector<int>& v) override {
    ReadNumbers(name, v, [&](const json& e) { return Int(e, name); });
  }
  void Field(std::string_view name, std::vector<GameObject*>& v) override {
    const json* j = Get(name);
    if (!j) return;
    if (!j->is_array()) Fail(name, "expected an array of references");
    v.clear();
    for (auto& e : *j) v.push_back(Ref(e, name));
  }
  // Null or an empty string clears v. Otherwise v ends up as the resolved path, not the text
  // written in the file.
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
    if (v.empty()) return;
    std::string problem;
    v = ResolveAssetPath(v, _ctx.file->path, problem);
    if (v.empty()) Fail(name, problem);
  }

  // The nested reader has its own set of used names and a longer location text, so unknown fields
  // inside the record are checked and reported on their own, straight after fn has read what it
  // wants.
  void Record(std::string_view name, const std::function<void(FieldReader&)>& fn) override {
    const json* j = Get(name);
    if (!j) return;
    if (!j->is_object()) Fail(name, "expected an object");
    JsonFieldReader sub(*j, _ctx, _where + "field '" + std::string(name) + "': ");
    fn(sub);
    sub.WarnUnknownFields({});
  }
  // Works as Record does for each element in file order, with the index in the location text, as
  // in "field 'items[2]': ".
  void RecordArray(std::string_view name, const std::function<void(FieldReader&, int)>& fn) override {
    const json* j = Get(name);
    if (!j) return;
    if (!j->is_array()) Fail(name, "expected an array");
    for (size_t i = 0; i < j->size(); ++i) {
      JsonFieldReader sub((*j)[i], _ctx,
                          _where + "field '" + std::string(name) + "[" + std::to_string(i) + "]': ");
      fn(sub, int(i));
      sub.WarnUnknownFields({});
    }
  }
  // Missing fields and values that are not arrays both count as 0.
  int ArraySize(std::string_view name) const override {
    const json* j = Get(name);
    return j && j->is_array() ? int(j->size()) : 0;
  }

  // Three numbers are Euler degrees; four are a quaternion written x, y, z, w.
  glm::quat ReadRotation(const json& j, std::string_view name) const {
    if (!j.is_array() || (j.size() != 3 && j.size() != 4))
      Fail(name, "expected [x, y, z] degrees or [x, y, z, w]");
    float v[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < j.size(); ++i) v[i] = Float(j[i], name);
    if (j.size() == 3) return Transform::Euler({v[0], v[1], v[2]});
    // glm's constructor takes w first, so [0, 0, 0, 1] gives w = 1, which is no rotation.
    const glm::quat q(v[3], v[0], v[1], v[2]);
    // A zero length cannot be normalized, and the negated comparison refuses NaN too. Huge
    // components can overflow the length to infinity, which the second test catches.
    if (!(glm::length(q) > 1e-6f) || !std::isfinite(glm::length(q)))
      Fail(name, "the rotation [x, y, z, w] must have a finite, non-zero length");
    return glm::normalize(q);
  }

  // Reports, as a warning, each member of this node that no read asked for (a misspelt field name
  // would otherwise be ignored without a word). `known` lists members read by the loader itself.
  void WarnUnknownFields(std::initializer_list<std::string_view> known) const {
    // Useful only after the reads are done, since it goes by the names they left in _used.
    if (!_node.is_object()) return;
    for (auto it = _node.begin(); it != _node.end(); ++it) {
      if (_used.count(it.key())) continue;
      if (std::find(known.begin(), known.end(), it.key()) != known.end()) continue;
      Debug::Log("Warning: " + _where + "unknown field " + Quote(it.key()) + " (ignored)");
    }
  }

 private:
  // Notes the name even when the field is absent. The pointer returned leads into the parsed
  // document and is null when the node is not an object or lacks the field.
  const json* Get(std::string_view name) const {
    _used.insert(std::string(name));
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
  int Int(const json& j, std::string_view name) const {
    if (!j.is_number()) Fail(name, "expected an integer");
    std::optional<int> v = WholeInt(j);
    if (!v) Fail(name, JsonExcerpt(j) + " is not a whole number in the range of an integer");
    return *v;
  }
  float Float(const json& j, std::string_view name) const {
    if (!j.is_number()) Fail(name, "expected a number");
    std::optional<float> v = FiniteFloat(j);
    if (!v) Fail(name, JsonExcerpt(j) + " is out of the range of a number");
    return *v;
  }
  template <class T, class Convert>
  void ReadNumbers(std::string_view name, std::vector<T>& v, Convert convert) {
    const json* j = Get(name);
    if (!j) return;
    if (!j->is_array()) Fail(name, "expected an array");
    v.clear();
    for (auto& e : *j) v.push_back(convert(e));
  }
  template <int N>
  void ReadVec(std::string_view name, float* out) {
    const json* j = Get(name);
    if (!j) return;
    // The length must match exactly: two or four numbers for a vec3 are refused rather than filled
    // up or cut.
    if (!j->is_array() || j->size() != size_t(N))
      Fail(name, "expected an array of " + std::to_string(N) + " numbers");
    for (int i = 0; i < N; ++i) {
      if (!(*j)[size_t(i)].is_number()) Fail(name, "expected numbers");
      out[i] = Float((*j)[size_t(i)], name);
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
    // Ids are looked up among the objects of this file's context only, which is why fields are
    // read after the objects exist. An unknown id is an error, unless the context was told that
    // references to the outside read as none.
    std::optional<int> id = WholeInt(j["ref"]);
    auto it = id ? _ctx.ids.find(*id) : _ctx.ids.end();
    if (it == _ctx.ids.end() && id && _ctx.outsideRefsAreNone) return nullptr;
    if (it == _ctx.ids.end()) Fail(name, "no object with id " + JsonExcerpt(j["ref"]) + " in this file");
    return it->second;
  }

  // Mutable because the const lookups Has and Get record names in it.
  mutable std::set<std::string, std::less<>> _used;
  // The node and the context are only referenced, so a reader must not outlive either.
  const json& _node;
  const BuildContext& _ctx;
  std::string _where;
};

[[noreturn]] void FailObject(const ParsedFile& file, const std::string& object, const std::string& problem) {
  throw SceneError(file.path + ": object " + Quote(object) + ": " + problem);
}

// A number must lie between 0 and Layers::kCount - 1 and be written as an integer: 3.0 is neither
// an integer nor a string here and is refused. A name has to be known to Layers.
int ReadLayer(const json& node, const ParsedFile& file, const std::string& objectName) {
  const json& l = node["layer"];
  if (l.is_number_integer()) {
    std::optional<int> layer = WholeInt(l);
    if (!layer || *layer < 0 || *layer >= Layers::kCount)
      FailObject(file, objectName, "layer " + JsonExcerpt(l) + " is out of range");
    return *layer;
  }
  if (l.is_string()) {
    int layer = Layers::NameToLayer(l.get<std::string>());
    if (layer < 0) FailObject(file, objectName, "unknown layer " + Quote(l.get<std::string>()));
    return layer;
  }
  FailObject(file, objectName, "layer must be a name or a number");
}

// Changes only what the node mentions, so the same code can set up a new object, adjust a template
// instance or apply an override over existing values. The name comes first so that later messages
// use it. "active" and "id" are left to the callers.
void ApplyObjectSettings(GameObject& o, const json& node, const ParsedFile& file, const BuildContext& ctx) {
  if (node.contains("name")) {
    if (!node["name"].is_string()) FailObject(file, o.name, "name must be a string");
    o.name = node["name"].get<std::string>();
  }
  if (node.contains("tag")) {
    if (!node["tag"].is_string()) FailObject(file, o.name, "tag must be a string");
    o.tag = node["tag"].get<std::string>();
  }
  if (node.contains("layer")) o.SetLayer(ReadLayer(node, file, o.name));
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
  // These members are read by the loader without going through this reader's lookups, or belong to
  // one of its callers, so they are not misspelt fields.
  reader.WarnUnknownFields({"id", "name", "tag", "layer", "active", "position", "rotation", "scale",
                            "components", "children", "template", "overrides", "path"});
}

GameObject* BuildObject(const json& node, Scene& scene, GameObject* parent, BuildContext& ctx,
                        bool& wantActive);

// Creates and attaches the components but leaves their fields for ReadPendingFields, since a field
// may refer to an object that is built later. The queue keeps the address of the JSON node, not a
// copy.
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

// Must run after all objects of the context are built, or references to later ids would fail.
// Entries are read in the order they were queued, so when two of them set the same field of a
// component, the later one wins.
void ReadPendingFields(BuildContext& ctx) {
  ComponentRegistry& registry = Engine::Get().registry();
  for (auto& p : ctx.pending) {
    const ComponentRegistry::Entry* entry = registry.Find(p.typeName);
    if (!entry) continue;
    JsonFieldReader reader(
        *p.node, ctx,
        ctx.file->path + ": object " + Quote(p.objectName) + ": component " + Quote(p.typeName) + ": ");
    try {
      if (entry->readFields) entry->readFields(reader, *p.component);
    } catch (const SceneError&) {
      throw;
    } catch (const std::exception& e) {
      throw SceneError(reader.Where() + e.what());
    }
    reader.WarnUnknownFields({"type", "enabled"});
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

// The object at `path` (names of children, from `root` down, separated by "/"), or nullptr.
GameObject* FindByPath(GameObject& root, const std::string& path) {
  // For "Body/Head" the first round compares "Body" (0 to 4) and the second "Head" (5 to 9); begin
  // then becomes 10, past the size of 9, and the loop ends. Among children of the same name the
  // first is taken.
  GameObject* at = &root;
  size_t begin = 0;
  while (at && begin <= path.size()) {
    const size_t end = std::min(path.find('/', begin), path.size());
    const std::string_view name(path.data() + begin, end - begin);
    GameObject* next = nullptr;
    for (int i = 0; i < at->transform().childCount() && !next; ++i) {
      GameObject& child = at->transform().GetChild(i)->gameObject();
      if (child.name == name) next = &child;
    }
    at = next;
    begin = end + 1;
  }
  return at;
}

// An instance's "overrides": changes to objects inside its template, each found by its path below
// the instance's root. Object settings and "active" are set at once; the named components' fields
// are read with the instance file's other fields, after the template's own, so they win.
void ApplyOverrides(GameObject& root, const json& node, BuildContext& ctx, const std::string& templatePath) {
  const json& list = node["overrides"];
  if (!list.is_array()) FailObject(*ctx.file, root.name, "overrides must be an array");
  ComponentRegistry& registry = Engine::Get().registry();
  for (const json& o : list) {
    if (!o.is_object() || !o.contains("path") || !o["path"].is_string() ||
        o["path"].get<std::string>().empty())
      FailObject(*ctx.file, root.name, "an override needs a \"path\" to an object of the template");
    const std::string path = o["path"].get<std::string>();
    GameObject* target = FindByPath(root, path);
    if (!target)
      FailObject(*ctx.file, root.name,
                 "override: the template " + Quote(templatePath) + " has no object at " + Quote(path));
    if (o.contains("children") || o.contains("template") || o.contains("id"))
      FailObject(*ctx.file, root.name,
                 "override " + Quote(path) + ": only settings, \"active\" and components");
    // Overrides take effect one after another: if this one renames the object, the paths in later
    // overrides must use the new name.
    ApplyObjectSettings(*target, o, *ctx.file, ctx);
    if (o.contains("active")) {
      if (!o["active"].is_boolean())
        FailObject(*ctx.file, root.name, "override " + Quote(path) + ": active must be a boolean");
      target->SetActive(o["active"].get<bool>());
    }
    if (!o.contains("components")) continue;
    if (!o["components"].is_array())
      FailObject(*ctx.file, root.name, "override " + Quote(path) + ": components must be an array");
    for (const json& c : o["components"]) {
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
        FailObject(*ctx.file, root.name, "override " + Quote(path) + ": a component needs a \"type\" name");
      const std::string type = c["type"].get<std::string>();
      const ComponentRegistry::Entry* entry = registry.Find(type);
      Component* component = nullptr;
      // Takes the first component of the given type; a second one of that type on the same object
      // cannot be reached by an override.
      for (int i = 0; entry && i < target->componentCount() && !component; ++i)
        if (registry.FindType(*target->GetComponentAt(i)) == entry) component = target->GetComponentAt(i);
      if (!component)
        FailObject(*ctx.file, root.name, "override " + Quote(path) + ": the object has no " + Quote(type));
      // Queued in the context of the instance's file, so references in an override mean ids of
      // that file, not of the template.
      ctx.pending.push_back({component, &c, target->name, type});
    }
  }
}

// Builds the template as a complete tree with its own context, then lays the instance node over
// it: settings, overrides, extra components and extra children, in that order. The root is
// returned inactive, with the wanted state in wantActive.
GameObject* BuildFromTemplate(const json& node, Scene& scene, GameObject* parent, BuildContext& outer,
                              bool& wantActive) {
  if (!node["template"].is_string()) FailObject(*outer.file, "?", "template must be an asset path");
  const std::string written = node["template"].get<std::string>();
  const std::string objectName =
      node.contains("name") && node["name"].is_string() ? node["name"].get<std::string>() : written;
  std::string problem;
  const std::string path = ResolveAssetPath(written, outer.file->path, problem);
  if (path.empty()) FailObject(*outer.file, objectName, problem);
  // A path already on the chain is a file being expanded further up. Catching it here gives a
  // message with the whole chain instead of running on to the depth limit.
  if (std::find(t_build.files.begin(), t_build.files.end(), path) != t_build.files.end())
    FailObject(*outer.file, objectName, "template cycle: " + Chain(t_build.files, path));
  // The chain includes the file at its bottom, so below a scene 100 templates may nest and the
  // 101st is refused.
  if (int(t_build.files.size()) > kMaxTemplateDepth)
    FailObject(*outer.file, objectName,
               "templates nested more than " + std::to_string(kMaxTemplateDepth) + " deep");
  std::shared_ptr<const Prefab> prefab;
  try {
    prefab = Prefab::Load(path);
  } catch (const SceneError& e) {
    // Thrown again under the referring object, so the message names both the place that asked for
    // the template and the problem in it.
    FailObject(*outer.file, objectName, e.what());
  }
  bool templateActive = true;
  GameObject* o = BuildPrefab(*prefab, scene, parent ? &parent->transform() : nullptr, templateActive);
  // The instance's own setting wins over the one in the template's root.
  wantActive =
      node.contains("active") ? node["active"].is_boolean() && node["active"].get<bool>() : templateActive;
  ApplyObjectSettings(*o, node, *outer.file, outer);
  // Comes before the instance's own children are added, so a path can only match objects that the
  // template brought along.
  if (node.contains("overrides")) ApplyOverrides(*o, node, outer, written);
  AddComponents(*o, node, outer);
  if (node.contains("children")) {
    if (!node["children"].is_array()) FailObject(*outer.file, o->name, "children must be an array");
    for (const json& child : node["children"]) {
      bool childActive = true;
      GameObject* c = BuildObject(child, scene, o, outer, childActive);
      c->SetActive(childActive);
    }
  }
  return o;
}

// Builds one node and everything below it. The object stays inactive and wantActive tells the
// caller what the file asks for, to be applied when the caller's tree is ready.
GameObject* BuildObject(const json& node, Scene& scene, GameObject* parent, BuildContext& ctx,
                        bool& wantActive) {
  if (!node.is_object()) FailObject(*ctx.file, "?", "an object description must be a JSON object");
  DepthGuard depth;
  // A template instance uses two levels, one for its own node and one for the root node of the
  // template.
  if (t_build.depth > kMaxObjectDepth)
    FailObject(*ctx.file, node.value("name", std::string("?")),
               "objects nested more than " + std::to_string(kMaxObjectDepth) + " deep");
  GameObject* o;
  if (node.contains("template")) {
    o = BuildFromTemplate(node, scene, parent, ctx, wantActive);
    // The instance with its overrides, not the bare template, is what a copy of it rebuilds.
    o->SetSource(
        std::make_shared<Prefab>(std::make_shared<PrefabData>(PrefabData{ctx.file, &node, o->name})));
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
    // Each object keeps its own node as its source, not just the root, so a part of a tree can be
    // rebuilt by itself. The node is shared with the document, not copied.
    auto data = std::make_shared<PrefabData>(PrefabData{ctx.file, &node, o->name});
    o->SetSource(std::make_shared<Prefab>(data));
  }
  // On a template instance the id belongs to the outer file and stands for the root of the
  // instance.
  if (node.contains("id")) {
    std::optional<int> id = node["id"].is_number_integer() ? WholeInt(node["id"]) : std::nullopt;
    if (!id) FailObject(*ctx.file, o->name, "id must be an integer, got " + JsonExcerpt(node["id"]));
    // emplace leaves an existing entry alone and reports false, which is how a duplicate is
    // noticed.
    if (!ctx.ids.emplace(*id, o).second)
      FailObject(*ctx.file, o->name, "duplicate id " + std::to_string(*id));
  }
  return o;
}

}  // namespace

// Checks the file from the outside in: it exists, is a regular file, is not too large, opens,
// parses and holds an object. Each failure is a SceneError that starts with the path as given.
std::shared_ptr<ParsedFile> ParseSceneFile(const std::string& path) {
  std::string full = Engine::HasCurrent() ? Engine::Get().AssetPath(path) : path;
  std::error_code ec;
  const auto status = std::filesystem::status(full, ec);
  if (!std::filesystem::exists(status)) throw SceneError(path + ": file not found");
  if (!std::filesystem::is_regular_file(status)) throw SceneError(path + ": not a file");
  // If the size cannot be read, file_size returns the largest value of its type, so that file is
  // refused here too. The limit shown in the message is 64.
  if (std::filesystem::file_size(full, ec) > kMaxFileBytes)
    throw SceneError(path + ": the file is larger than " + std::to_string(kMaxFileBytes >> 20) + " MB");
  std::ifstream in(full, std::ios::binary);
  if (!in) throw SceneError(path + ": cannot open the file");
  auto file = std::make_shared<ParsedFile>();
  // The path as given, not the full one: it appears in messages and is the starting point for
  // asset paths written in the file.
  file->path = path;
  try {
    file->doc = JsonFromStream(in);
  } catch (const json::exception& e) {
    throw SceneError(path + ": not valid JSON: " + e.what());
  } catch (const std::exception& e) {
    throw SceneError(path + ": cannot read the file: " + e.what());
  }
  if (!file->doc.is_object()) throw SceneError(path + ": the file must hold a JSON object");
  return file;
}

void BuildSceneObjects(std::shared_ptr<const ParsedFile> file, Scene& scene) {
  if (!file->doc.contains("objects") || !file->doc["objects"].is_array())
    throw SceneError(file->path + ": a scene needs an \"objects\" array");
  BuildContext ctx;
  ctx.file = file;  // objects keep the parsed file alive as their source
  FileGuard inFile(file->path);
  // The wanted states wait here until all roots are built and their fields read, since a field in
  // one root may refer to an object in another.
  std::vector<std::pair<GameObject*, bool>> roots;
  for (const json& node : file->doc["objects"]) {
    bool active = true;
    GameObject* o = BuildObject(node, scene, nullptr, ctx, active);
    roots.emplace_back(o, active);
  }
  ReadPendingFields(ctx);
  for (auto& [o, active] : roots) o->SetActive(active);  // the scene is not awake yet: nothing starts
}

// Builds a prefab's tree under parent, or as a root of scene, and returns it inactive so that the
// caller can still place, rename or extend it before activating it with wantActive.
GameObject* BuildPrefab(const Prefab& prefab, Scene& scene, Transform* parent, bool& wantActive,
                        bool outsideRefsAreNone) {
  BuildContext ctx;
  ctx.file = prefab.data().file;
  ctx.outsideRefsAreNone = outsideRefsAreNone;
  FileGuard inFile(ctx.file->path);
  GameObject* o =
      BuildObject(*prefab.data().node, scene, parent ? &parent->gameObject() : nullptr, ctx, wantActive);
  // The template's own fields are read here, before the enclosing file reads its queue, and so the
  // overrides queued there come later and win.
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

// Accepts "object", or else an "objects" array with exactly one element, so a scene file with a
// single root can serve as a template. "object" is taken when both are present.
std::shared_ptr<const Prefab> Prefab::Parse(const std::string& path) {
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

// Reads the top-level members of a file without building objects. The context has no ids, so an
// object reference other than null fails.
void ReadJsonFileFields(const std::string& path, const std::function<void(FieldReader&)>& fn) {
  std::shared_ptr<ParsedFile> file = ParseSceneFile(path);
  BuildContext ctx;
  ctx.file = file;
  JsonFieldReader reader(file->doc, ctx, path + ": ");
  try {
    fn(reader);
  } catch (const SceneError&) {
    throw;
  } catch (const std::exception& e) {
    throw SceneError(reader.Where() + e.what());
  }
}

// Expects the whole tree to be built already and still inactive, so that the injector gets a
// complete copy before its components start.
void PrepareInstance(GameObject* o) {
  o->name += "(Clone)";
  if (IInjector* injector = Engine::Get().injector()) injector->PrepareCopy(*o);
}

bool SameDescription(const Prefab& a, const Prefab& b) {
  // Compares addresses, not content: two prefabs match only if they share one parsed document, and
  // parsing the same file again gives a different one.
  return a.data().node == b.data().node;
}

// A new object goes where its parent lives; without a parent, or when the parent has no scene,
// into the active scene, and failing that into the persistent one.
Scene& SceneForNew(Transform* parent) {
  if (parent && parent->gameObject().scene()) return *parent->gameObject().scene();
  SceneManager& scenes = Engine::Get().scenes();
  return scenes.GetActiveScene() ? *scenes.GetActiveScene() : scenes.persistentScene();
}

GameObject* GameObject::Instantiate(const Prefab& prefab, Transform* parent) {
  bool wantActive = true;
  GameObject* o;
  {
    InjectionHold hold;  // the copy's components get their services once it is whole
    o = BuildPrefab(prefab, SceneForNew(parent), parent, wantActive);
    PrepareInstance(o);
  }
  // Outside the block on purpose: the hold has ended before activation can start any component.
  o->SetActive(wantActive);
  return o;
}

GameObject* GameObject::Instantiate(const Prefab& prefab, glm::vec3 position, glm::quat rotation,
                                    Transform* parent) {
  bool wantActive = true;
  GameObject* o;
  {
    InjectionHold hold;
    o = BuildPrefab(prefab, SceneForNew(parent), parent, wantActive);
    // Replaces the pose from the file while the copy is still inactive, so its components first
    // run at the requested place.
    o->transform().SetPositionAndRotation(position, rotation);
    PrepareInstance(o);
  }
  o->SetActive(wantActive);
  return o;
}

}  // namespace engine
