#pragma once
// UiActions: operations of components that scene files may bind to button events by name.
//
//   game code, once at start-up:
//     UiActions::Register<MainMenuControl>("MainMenuControl", "GoToShop",
//                                          [](MainMenuControl& c, const std::string&) { c.GoToShop(); });
//   scene file, on a Button:
//     "onClick": [{"target": {"ref": 3}, "component": "MainMenuControl", "method": "GoToShop"}]
//     "onPointerDown": [{"target": {"ref": 9}, "component": "UIOpenURLButton", "method": "OnPointerDown",
//                        "argument": "https://example.org"}]
// A binding is looked up when the event is raised, so registration order does not matter; an
// unknown operation or a missing target is written to the debug log as an error.
#include <functional>
#include <string>

#include "platform/core/handle.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace engine::ui {

struct UiCall {
  Handle<GameObject> target;
  std::string component;
  std::string method;
  std::string argument;
  std::string where;  // the scene file and button, for error messages
};

class UiActions {
 public:
  using Finder = std::function<Component*(GameObject&)>;
  using Action = std::function<void(Component&, const std::string&)>;

  template <class T>
  static void Register(const std::string& component, const std::string& method,
                       std::function<void(T&, const std::string&)> action) {
    RegisterRaw(
        component, method, [](GameObject& o) -> Component* { return FindOn<T>(o); },
        [action](Component& c, const std::string& arg) { action(static_cast<T&>(c), arg); });
  }
  static void RegisterRaw(const std::string& component, const std::string& method, Finder finder,
                          Action action);
  static bool Has(const std::string& component, const std::string& method);
  // Runs the bound operation; returns false (and logs why) when it cannot.
  static bool Invoke(const UiCall& call);

 private:
  template <class T>
  static Component* FindOn(GameObject& o);
};

}  // namespace engine::ui

#include "platform/core/game_object.h"

template <class T>
engine::Component* engine::ui::UiActions::FindOn(GameObject& o) {
  return o.GetComponent<T>();
}
