/*
 * Defines the one process-wide cursor record that the main and engine threads share.
 */
#include "platform/linux/mouse_cursor.h"

namespace vantrel::platform {

MouseCursor mouseCursor;

}  // namespace vantrel::platform
