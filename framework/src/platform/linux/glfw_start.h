#pragma once

namespace vantrel::platform {

// Starts GLFW for a program that shares a virtual X server with many others: such a server now
// and then refuses a connection while many clients start at once, so a few short retries tell
// that apart from a missing server. False when every attempt failed.
bool initGlfwWithRetry();

}  // namespace vantrel::platform
