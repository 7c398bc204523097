#include "platform/linux/close_command.h"
#include "platform/linux/vantrel_application.h"

int main() {
    vantrel::platform::installCloseSignalHandlers();
    vantrel::platform::VantrelApplication application;
    // The engine thread starts here, with no OpenGL context current on this thread, and is
    // joined after the loop, before the windows go and before static destructors run.
    application.run();
    return 0;
}
