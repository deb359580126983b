#pragma once
// Internal to the core: builds objects from scene and template files. Game code uses SceneManager,
// Prefab and GameObject::Instantiate instead.
//
// File format (scenes and templates alike):
//   {"objects": [ object, ... ]}            a scene: its root objects
//   {"object": object}                       a template: one root
//   object = {"id": 3, "name": "Goal", "tag": "NetGoal", "layer": "Default" | 0, "active": true,
//             "position": [x, y, z], "rotation": [x, y, z] (degrees) | [x, y, z, w], "scale": [x, y, z],
//             "components": [{"type": "Spinner", "enabled": true, <fields>}], "children": [object, ...]}
//   or an instance of a template: {"id": 4, "template": "Templates/Player.json", <settings as above>,
//             "overrides": [{"path": "Look/Hips", "scale": [x, y, z], "active": false,
//                            "components": [{"type": "KitColours", <fields to change>}]}]}
//   where each override changes an object inside the template, found by its path of names below
//   the instance's root: its settings, its active flag and fields of its components (the first of
//   each type named). A copy of the whole instance is built with its overrides again; a copy of an
//   object inside it takes the override's settings from the live object, and component fields as
//   far as the component type's copy step carries them.
//   Field values: numbers, strings, booleans, arrays; {"ref": id} for an object of the same file;
//   {"asset": "path"} for a template or another asset.
#include <memory>
#include <string>

namespace engine {

class GameObject;
class Scene;
class Transform;
class Prefab;
struct ParsedFile;

// Reads and parses a file; throws SceneError naming the file.
std::shared_ptr<ParsedFile> ParseSceneFile(const std::string& path);
// Creates the file's root objects in scene, without starting them. Throws SceneError.
void BuildSceneObjects(std::shared_ptr<const ParsedFile> file, Scene& scene);
// Copies a template (or a file object) under parent or at the root of scene, not yet started;
// the root is left inactive-by-flag and its wanted active flag is returned in wantActive.
// outsideRefsAreNone: references to objects of the file outside the copied part read as none
// (a copy of part of a file) instead of failing.
GameObject* BuildPrefab(const Prefab& prefab, Scene& scene, Transform* parent, bool& wantActive,
                        bool outsideRefsAreNone = false);
// True when both describe the same object of the same file.
bool SameDescription(const Prefab& a, const Prefab& b);
// Where a new copy goes: parent's scene, else the active scene, else the persistent scene.
Scene& SceneForNew(Transform* parent);
// Marks a new copy: "(Clone)" after its name, and its objects' injection scopes prepared.
void PrepareInstance(GameObject* o);

}  // namespace engine
