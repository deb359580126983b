/*
 * Keeps a table from component and method names to a pair of functions, one that finds the
 * component on an object and one that runs the operation. Invoke resolves the entry, the target
 * and the component in that order, and logs the first one that is missing.
 */
#include "platform/ui/ui_actions.h"

#include <map>
#include <utility>

#include "platform/core/log.h"

namespace engine::ui {

namespace {
struct Entry {
  UiActions::Finder finder;
  UiActions::Action action;
};
std::map<std::pair<std::string, std::string>, Entry>& Table() {
  // Built on first use, so registering during static initialisation works in any order.
  static std::map<std::pair<std::string, std::string>, Entry> table;
  return table;
}
}  // namespace

void UiActions::RegisterRaw(const std::string& component, const std::string& method, Finder finder,
                            Action action) {
  // Registering the same pair again replaces the earlier entry.
  Table()[{component, method}] = {std::move(finder), std::move(action)};
}

bool UiActions::Has(const std::string& component, const std::string& method) {
  return Table().count({component, method}) != 0;
}

bool UiActions::Invoke(const UiCall& call) {
  auto it = Table().find({call.component, call.method});
  if (it == Table().end()) {
    Debug::LogError(call.where + "no operation " + call.component + "." + call.method + " is registered");
    return false;
  }
  GameObject* target = call.target.get();
  if (!target) {
    Debug::LogError(call.where + "the target of " + call.component + "." + call.method + " is gone");
    return false;
  }
  Component* c = it->second.finder(*target);
  if (!c) {
    Debug::LogError(call.where + "object '" + target->name + "' has no " + call.component);
    return false;
  }
  // The action casts to its own type unchecked, so it relies on the finder from the same entry.
  it->second.action(*c, call.argument);
  return true;
}

}  // namespace engine::ui
