#pragma once

namespace vantrel::test {

// Two text ids that share one hashName, found by hashing "text_0", "text_1", ... until two met.
inline constexpr const char* kCollidingTextIds[2] = {"text_1046", "text_1159"};

}  // namespace vantrel::test
