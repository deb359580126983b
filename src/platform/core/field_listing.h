#pragma once
// The editor fields a registered component type reads, found by running its field reader against a
// reader that records each field's name and kind instead of reading a file. For the tools and the
// guide of the people who write scenes.
//
//   for (const FieldInfo& f : ListFields(*registry.Find("Light"))) std::printf("%s %s\n", ...);
#include <string>
#include <vector>

#include "platform/core/component_registry.h"

namespace engine {

struct FieldInfo {
  std::string name;  // nested records as "record.field", arrays of records as "records[].field"
  std::string kind;  // "bool", "int", "float", "string", "vec3", "colour or vec4", "object ref", ...
};

// The fields in the order the type reads them, each once. A reader that throws on the defaults it
// is given ends the list early; what was read until then is returned.
std::vector<FieldInfo> ListFields(const ComponentRegistry::Entry& entry);

}  // namespace engine
