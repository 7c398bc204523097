#include "platform/linux/standard_descriptors.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string>
#include <vector>

namespace vantrel::platform {
namespace {

// What a standard descriptor is after the call, in the child that closed some of them.
enum class Found : char { asBefore, nullForReading, nullForWriting, closed, somethingElse };

struct Findings {
    std::array<Found, 3> standard{};
    // The descriptor that the next file opened gets.
    int nextOpened = -1;
};

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// In the child, so only calls safe after a fork.
Found find(int descriptor, bool wasClosed, const struct stat& before, const struct stat& null) {
    struct stat now {};
    if (fstat(descriptor, &now) != 0) {
        return errno == EBADF ? Found::closed : Found::somethingElse;
    }
    if (!wasClosed) {
        return sameFile(now, before) ? Found::asBefore : Found::somethingElse;
    }
    if (!S_ISCHR(now.st_mode) || now.st_rdev != null.st_rdev) {
        return Found::somethingElse;
    }
    switch (fcntl(descriptor, F_GETFL) & O_ACCMODE) {
        case O_RDONLY:
            return Found::nullForReading;
        case O_WRONLY:
            return Found::nullForWriting;
        default:
            return Found::somethingElse;
    }
}

// Closes the descriptors in a child process, calls the function there and reports what each
// standard descriptor is then.
Findings findAfterClosing(const std::vector<int>& closed) {
    struct stat null {};
    if (stat("/dev/null", &null) != 0) {
        ADD_FAILURE() << "no /dev/null";
        return {};
    }
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipe";
        return {};
    }
    const pid_t child = fork();
    if (child == 0) {
        std::array<struct stat, 3> before{};
        std::array<bool, 3> wasClosed{};
        for (int descriptor = 0; descriptor < 3; ++descriptor) {
            fstat(descriptor, &before[descriptor]);
        }
        for (const int descriptor : closed) {
            close(descriptor);
            wasClosed[descriptor] = true;
        }
        openClosedStandardDescriptors();
        Findings findings;
        for (int descriptor = 0; descriptor < 3; ++descriptor) {
            findings.standard[descriptor] =
                find(descriptor, wasClosed[descriptor], before[descriptor], null);
        }
        findings.nextOpened = open("/dev/null", O_RDONLY);
        _exit(write(report[1], &findings, sizeof findings) == sizeof findings ? 0 : 1);
    }
    close(report[1]);
    Findings findings;
    const bool reported = read(report[0], &findings, sizeof findings) == sizeof findings;
    close(report[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(reported && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the child did not report";
    return findings;
}

std::string describe(Found found) {
    switch (found) {
        case Found::asBefore:
            return "as before";
        case Found::nullForReading:
            return "/dev/null for reading";
        case Found::nullForWriting:
            return "/dev/null for writing";
        case Found::closed:
            return "closed";
        case Found::somethingElse:
            break;
    }
    return "something else";
}

std::vector<std::string> describe(const std::array<Found, 3>& standard) {
    return {describe(standard[0]), describe(standard[1]), describe(standard[2])};
}

// A closed standard descriptor is opened on /dev/null, the others are left as they are, so that
// the next file opened never takes one of them (and receives the program's output).
TEST(StandardDescriptorsTest, EachClosedOneIsOpenedOnTheNullDevice) {
    const std::string kept = "as before";
    const std::string reading = "/dev/null for reading";
    const std::string writing = "/dev/null for writing";
    const struct {
        std::vector<int> closed;
        std::vector<std::string> expected;
    } cases[] = {
        {{}, {kept, kept, kept}},
        {{STDIN_FILENO}, {reading, kept, kept}},
        {{STDOUT_FILENO}, {kept, writing, kept}},
        {{STDERR_FILENO}, {kept, kept, writing}},
        {{STDOUT_FILENO, STDERR_FILENO}, {kept, writing, writing}},
        {{STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}, {reading, writing, writing}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::PrintToString(test.closed) + " closed");
        const Findings findings = findAfterClosing(test.closed);
        EXPECT_EQ(describe(findings.standard), test.expected);
        EXPECT_GT(findings.nextOpened, STDERR_FILENO);
    }
}

}  // namespace
}  // namespace vantrel::platform
