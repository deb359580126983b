#pragma once
// Ray lives in core so that physics can cast one without depending on cameras; this include keeps
// the camera's older include path working.
#include "platform/core/ray.h"
