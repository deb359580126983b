/*
 * Logs a stream error that no subscriber handles, rethrowing it so that the catch clauses can
 * recover its message.
 */
#include <exception>
#include <string>

#include "platform/core/log.h"
#include "platform/rx/observable.h"

namespace engine::rx::detail {

void ReportUnhandledError(const std::exception_ptr& error) {
  try {
    // Rethrowing a null exception_ptr is undefined, so null falls through to the plain message.
    if (error) std::rethrow_exception(error);
    Debug::LogError("Unhandled stream error");
  } catch (const std::exception& e) {
    Debug::LogError(std::string("Unhandled stream error: ") + e.what());
  } catch (...) {
    Debug::LogError("Unhandled stream error");
  }
}

}  // namespace engine::rx::detail
