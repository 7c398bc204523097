#pragma once

namespace vantrel::platform {

// x + 0.5 truncated toward zero: 2.5 gives 3, -0.7 gives 0, -1.7 gives -1. Never negative zero.
double roundFloat(float x);

}  // namespace vantrel::platform
