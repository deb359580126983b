/*
 * Pairs each browser commit with its failure handler by a number. Commit stores the handler under
 * a new id and passes that id to the page's script; the callback only queues the id and reason,
 * and DeliverResults runs the handlers later. Outside the browser Commit does nothing and drops
 * its handler.
 */
#include "platform/core/persistent_files.h"

#include <map>
#include <utility>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {
namespace {

struct Pending {
  int nextId = 1;
  std::map<int, PersistentFiles::FailureHandler> handlers;  // commits in flight
  std::vector<std::pair<int, std::string>> finished;        // id, reason ("" when stored)
};
Pending& State() {
  static Pending state;
  return state;
}

}  // namespace

#ifdef __EMSCRIPTEN__
// Called by the page's storage code (persistent_files.js) when a commit has finished.
extern "C" EMSCRIPTEN_KEEPALIVE void engine_persistent_files_committed(int id, const char* error) {
  State().finished.emplace_back(id, error ? error : "");
}

void PersistentFiles::Commit(FailureHandler onFailure) {
  Pending& state = State();
  const int id = state.nextId++;
  state.handlers[id] = std::move(onFailure);
  EM_ASM({ Module.persistentFiles.commit($0); }, id);
}
#else
void PersistentFiles::Commit(FailureHandler) {}
#endif

void PersistentFiles::DeliverResults() {
  Pending& state = State();
  std::vector<std::pair<int, std::string>> finished;
  // Results queued while handlers run go to the emptied list and wait for the next call.
  finished.swap(state.finished);
  for (auto& [id, reason] : finished) {
    auto it = state.handlers.find(id);
    if (it == state.handlers.end()) continue;
    // Taken out of the map before it runs, so a handler may call Commit again.
    FailureHandler handler = std::move(it->second);
    state.handlers.erase(it);
    if (!reason.empty() && handler) handler(reason);
  }
}

}  // namespace engine
