/*
 * Starts an Xvfb server in a child process at construction and points DISPLAY at it, then at
 * destruction terminates it and restores DISPLAY as it was. The child reports its chosen display
 * number down a pipe through -displayfd. An empty read means the server never started, and the
 * object is then left with no server.
 */
#include "private_display.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace vantrel::platform {

namespace {

// The server's own output, its display number once it listens: nothing when it ended first.
std::string readDisplayNumber(int fd) {
    std::string number;
    char c = 0;
    while (read(fd, &c, 1) == 1 && c != '\n') {
        number += c;
    }
    return number;
}

}  // namespace

PrivateDisplay::PrivateDisplay() {
    if (const char* display = std::getenv("DISPLAY")) {
        previousDisplay_ = display;
    }
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return;
    }
    // A failed fork leaves server_ negative, so no number is read below.
    server_ = fork();
    if (server_ == 0) {
        close(pipeEnds[0]);
        const std::string fd = std::to_string(pipeEnds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
               "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        // Reached only when exec fails; _exit skips the parent's copied atexit handlers and stdio
        // buffers.
        _exit(127);
    }
    // The parent closes its write end so that the read meets end of file once the child exits.
    close(pipeEnds[1]);
    const std::string number = server_ > 0 ? readDisplayNumber(pipeEnds[0]) : std::string();
    close(pipeEnds[0]);
    if (number.empty()) {
        if (server_ > 0) {
            waitpid(server_, nullptr, 0);
        }
        server_ = -1;
        return;
    }
    // A number such as "5" becomes ":5", the name of display 5 on this host.
    setenv("DISPLAY", (":" + number).c_str(), 1);
}

PrivateDisplay::~PrivateDisplay() {
    if (server_ > 0) {
        kill(server_, SIGTERM);
        waitpid(server_, nullptr, 0);
    }
    if (previousDisplay_) {
        setenv("DISPLAY", previousDisplay_->c_str(), 1);
    } else {
        unsetenv("DISPLAY");
    }
}

}  // namespace vantrel::platform
