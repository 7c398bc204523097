#include "platform/linux/standard_descriptors.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace vantrel::platform {

void openClosedStandardDescriptors() {
    // In order, so that the lowest free descriptor, which open() takes, is the closed one.
    for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
        if (fcntl(descriptor, F_GETFD) == -1 && errno == EBADF) {
            // Not close-on-exec: a program it starts inherits the same standard descriptors.
            // Without /dev/null (a bare chroot) it stays closed: there is nothing better to open.
            open("/dev/null", descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        }
    }
}

}  // namespace vantrel::platform
