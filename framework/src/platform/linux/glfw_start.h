#pragma once

namespace vantrel::platform {

// Starts GLFW, trying a few times 200 ms apart before it gives up. An X server with no other
// client resets when its last client disconnects, and the reset closes every connection it has
// accepted but not yet set up: a start that meets another client's disconnect, or this
// program's own earlier one, is refused once, and the next try finds the server reset. A display
// that is really gone still fails within about a second. False when every attempt failed;
// glfwGetError then holds the last attempt's reason.
bool initGlfwWithRetry();

}  // namespace vantrel::platform
