/*
 * Builds the error for using an empty handle here, so handle.h needs no type_name.h.
 */
#include "platform/core/handle.h"

#include "platform/core/type_name.h"

namespace engine {

void ThrowDeadHandle(const std::type_info& target) {
  throw DeadHandleError("Handle<" + TypeName(target) +
                        ">: the object it refers to is destroyed or was never set");
}

}  // namespace engine
