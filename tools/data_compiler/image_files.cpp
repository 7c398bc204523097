/*
 * Reads and writes whole files and loads source images as PNG bytes. An .svg is rasterised by
 * running rsvg-convert as a child process whose standard output is collected through a Pipe. Every
 * failure is thrown as std::runtime_error with a reason, which DataLookup::bytes turns into no
 * result.
 */
#include "data_compiler/image_files.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

// Passed to the child so that it inherits the environment, including the PATH that posix_spawnp
// searches.
extern char** environ;

namespace quillmere::data {
namespace {

// Both ends of a pipe, closed on every way out.
class Pipe {
  public:
    Pipe() {
        if (pipe(ends_) != 0) {
            throw std::runtime_error(std::string("no pipe: ") + std::strerror(errno));
        }
    }
    // Copying is refused so that no two objects close the same descriptors.
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    ~Pipe() {
        closeEnd(0);
        closeEnd(1);
    }
    int end(int which) const { return ends_[which]; }
    // Marking the end -1 makes a second close, as in the destructor, do nothing.
    void closeEnd(int which) {
        if (ends_[which] >= 0) {
            close(ends_[which]);
            ends_[which] = -1;
        }
    }

  private:
    int ends_[2] = {-1, -1};
};

// Runs rsvg-convert on the file (its argument list, no shell) and collects the PNG it writes
// to its standard output.
std::vector<std::uint8_t> rasteriseSvg(const std::filesystem::path& file) {
    Pipe output;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output.end(1), STDOUT_FILENO);
    // The child writes into the pipe and holds no read end of its own.
    posix_spawn_file_actions_addclose(&actions, output.end(0));
    std::string program = "rsvg-convert";
    std::string format = "--format=png";
    std::string input = file.string();
    char* arguments[] = {program.data(), format.data(), input.data(), nullptr};
    pid_t child = 0;
    const int spawned =
        posix_spawnp(&child, program.c_str(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        throw std::runtime_error("cannot run rsvg-convert (install librsvg2-bin): " +
                                 std::string(std::strerror(spawned)));
    }
    // The parent closes its write end so that read sees end of file once the child exits.
    // Otherwise the loop would wait on a writer that never closes.
    output.closeEnd(1);
    std::vector<std::uint8_t> png;
    std::uint8_t buffer[65536];
    for (;;) {
        const ssize_t got = read(output.end(0), buffer, sizeof buffer);
        if (got > 0) {
            png.insert(png.end(), buffer, buffer + got);
        } else if (got == 0 || errno != EINTR) {
            break;
        }
    }
    int status = 0;
    // Retried on EINTR so that the child is always reaped and its status read.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Refused unless the child exited normally with status 0 and wrote at least one byte.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || png.empty()) {
        throw std::runtime_error("rsvg-convert could not rasterise it");
    }
    return png;
}

}  // namespace

std::vector<std::uint8_t> readFileBytes(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        throw std::runtime_error(file.string() + ": cannot be read");
    }
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(stream), {});
}

void writeFileBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(reinterpret_cast<const char*>(bytes.data()),
                 static_cast<std::streamsize>(bytes.size()));
    // A stream that failed to open is already failed, so this one test reports both open and write
    // failures.
    if (!stream.flush()) {
        throw std::runtime_error(file.string() + ": cannot be written");
    }
}

std::vector<std::uint8_t> loadImageFile(const std::filesystem::path& file) {
    // Unlike the data lookup, this test follows symbolic links.
    if (!std::filesystem::is_regular_file(file)) {
        throw std::runtime_error("no such image");
    }
    // The extension is compared case-sensitively, so ".SVG" falls through to the error.
    if (file.extension() == ".svg") {
        return rasteriseSvg(file);
    }
    if (file.extension() == ".png") {
        return readFileBytes(file);
    }
    throw std::runtime_error("an image is an .svg (or a .png)");
}

}  // namespace quillmere::data
