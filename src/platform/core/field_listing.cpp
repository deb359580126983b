/*
 * Finds out which fields a component type reads by running its registered reader on a newly
 * created component, with a FieldReader that notes names and kinds instead of parsing JSON. Nested
 * records are walked by further readers that append to the same list under a longer prefix, so the
 * result is flat and in reading order.
 */
#include "platform/core/field_listing.h"

#include <algorithm>
#include <memory>

#include "platform/core/component.h"

namespace engine {

namespace {

// Says yes to every Has() so that fields read only when present are listed too, and leaves every
// value as the component's default.
class RecordingReader : public FieldReader {
 public:
  // The list is held by reference and shared with nested readers, so it must outlive them all.
  RecordingReader(std::vector<FieldInfo>& out, std::string prefix) : _out(out), _prefix(std::move(prefix)) {}

  bool Has(std::string_view) const override { return true; }
  std::string Where() const override { return "field listing: "; }

  void Field(std::string_view name, bool&) override { Add(name, "bool"); }
  // Enumerations arrive here too, because FieldReader reads them through an int, and are listed as
  // "int".
  void Field(std::string_view name, int&) override { Add(name, "int"); }
  void Field(std::string_view name, float&) override { Add(name, "float"); }
  void Field(std::string_view name, double&) override { Add(name, "float"); }
  void Field(std::string_view name, std::string&) override { Add(name, "string"); }
  void Field(std::string_view name, glm::vec2&) override { Add(name, "vec2"); }
  void Field(std::string_view name, glm::vec3&) override { Add(name, "vec3"); }
  void Field(std::string_view name, glm::vec4&) override { Add(name, "colour or vec4"); }
  void Field(std::string_view name, glm::quat&) override { Add(name, "rotation"); }
  // Component pointers and handles also pass through this overload. The object stays null, so
  // FieldReader sets them to null without looking for a component on it.
  void Field(std::string_view name, GameObject*&) override { Add(name, "object ref"); }
  void Field(std::string_view name, Transform*&) override { Add(name, "object ref"); }
  void Field(std::string_view name, std::shared_ptr<const Prefab>&) override { Add(name, "template"); }
  void Field(std::string_view name, std::vector<std::string>&) override { Add(name, "string list"); }
  void Field(std::string_view name, std::vector<float>&) override { Add(name, "float list"); }
  void Field(std::string_view name, std::vector<int>&) override { Add(name, "int list"); }
  void Field(std::string_view name, std::vector<GameObject*>&) override { Add(name, "object ref list"); }
  void Field(std::string_view name, std::vector<std::shared_ptr<const Prefab>>&) override {
    Add(name, "template list");
  }
  // Data asset fields come here as well. The path stays empty, so Asset() sets a null record and
  // loads no file.
  void AssetPath(std::string_view name, std::string&) override { Add(name, "asset path"); }
  void Record(std::string_view name, const std::function<void(FieldReader&)>& fn) override {
    Add(name, "record");
    // A record "light" that reads "range" is listed as "light", then "light.range".
    RecordingReader inner(_out, _prefix + std::string(name) + ".");
    fn(inner);
  }
  void RecordArray(std::string_view name, const std::function<void(FieldReader&, int)>& fn) override {
    Add(name, "record list");
    RecordingReader inner(_out, _prefix + std::string(name) + "[].");
    // One pass with index 0 is enough to show an element's fields, listed like "waves[].count".
    // ArraySize answers 1 to match.
    fn(inner, 0);
  }
  int ArraySize(std::string_view) const override { return 1; }

 private:
  void Add(std::string_view name, const char* kind) {
    std::string full = _prefix + std::string(name);
    // Compares full names, so equal member names in different records both stay; for a repeated
    // name the first kind wins.
    auto same = [&](const FieldInfo& f) { return f.name == full; };
    // A reader that asks for a field a second time (a value read in two shapes) lists it once.
    if (std::none_of(_out.begin(), _out.end(), same)) _out.push_back({full, kind});
  }

  std::vector<FieldInfo>& _out;
  std::string _prefix;
};

}  // namespace

std::vector<FieldInfo> ListFields(const ComponentRegistry::Entry& entry) {
  std::vector<FieldInfo> fields;
  // Without both a reader and a factory there is nothing to run, and the list is empty.
  if (!entry.readFields || !entry.create) return fields;
  std::unique_ptr<Component> component = entry.create();
  RecordingReader reader(fields, "");
  try {
    entry.readFields(reader, *component);
  } catch (const std::exception&) {
    // A reader that checks its values may reject a default; the fields before it are listed.
  }
  return fields;
}

}  // namespace engine
