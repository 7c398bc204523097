/*
 * Sets up and tears down PhysFS for the program. It finds the executable's data folder and a
 * per-user folder, mounts both on the search path in that order, and makes the user folder the
 * write directory. The kept base and user paths and the generation counter are shared state:
 * initFileSystem fills them, shutdownFileSystem clears and advances them, and the getters report
 * them. Name checks and lookups then query the mounted search path.
 */
#include "platform/linux/file_system.h"

#include <fcntl.h>
#include <physfs.h>
#include <pwd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "logging/assertion.h"
#include "logging/log.h"

namespace vantrel::platform {
namespace {

// Written once by the set-up before any other thread reads files.
std::string baseDirectory;
std::string userDataPath;
// Moves on at each shutdown; resources compare it with the value they were opened under.
std::atomic<std::uint32_t> generation{0};

std::string homeFolder() {
    const char* home = std::getenv("HOME");
    // An unset or empty HOME falls back to the password database entry; with neither, the answer
    // is empty.
    if (home != nullptr && *home != '\0') {
        return home;
    }
    const passwd* user = getpwuid(getuid());
    return user != nullptr && user->pw_dir != nullptr ? user->pw_dir : "";
}

bool isUsableXdgFolder(const char* value) {
    // Only an absolute path counts, so a relative XDG_DATA_HOME gives way to ~/.local/share.
    return value != nullptr && std::filesystem::path(value).is_absolute();
}

void mountOrLog(const std::string& folder) {
    // The last argument 1 appends, so each folder is searched after those mounted before it.
    if (PHYSFS_mount(folder.c_str(), nullptr, 1) == 0) {
        VANTREL_LOG(logERROR) << "Cannot add " << folder
                              << " to the search path: " << lastFileSystemError();
    }
}

}  // namespace

std::string executablePath() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        VANTREL_LOG(logERROR) << "Cannot find the executable: " << error.message();
    }
    // On failure the answer is an empty path.
    return executable.string();
}

std::string defaultDataFolder() {
    const std::filesystem::path executable = executablePath();
    // /opt/game/bin/game gives /opt/game/data; an empty executable path gives the relative
    // "../data".
    return (executable.parent_path() / ".." / "data").lexically_normal().string();
}

std::optional<std::string> dataFolderProblem(const std::string& folder) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(folder, error);
    // Tested before the error, so a missing folder answers "does not exist" and not the error
    // text.
    if (status.type() == std::filesystem::file_type::not_found) {
        return "does not exist";
    }
    if (error) {
        return "cannot be read: " + error.message();
    }
    if (!std::filesystem::is_directory(status)) {
        return "is not a folder";
    }
    // Listing needs read permission, reaching the files inside needs search permission. Judged by
    // the rights that files are opened with: access() judges root by rights it may have given up.
    if (faccessat(AT_FDCWD, folder.c_str(), R_OK | X_OK, AT_EACCESS) != 0) {
        return "cannot be read: " + std::generic_category().message(errno);
    }
    return std::nullopt;
}

std::string userDataFolder() {
    const char* xdgDataHome = std::getenv("XDG_DATA_HOME");
    const std::filesystem::path dataHome =
        isUsableXdgFolder(xdgDataHome) ? std::filesystem::path(xdgDataHome)
                                       : std::filesystem::path(homeFolder()) / ".local/share";
    // With XDG_DATA_HOME unset and HOME=/home/u this gives /home/u/.local/share/Quillmere.
    return (dataHome / "Quillmere").string();
}

void initFileSystem(const std::string& dataFolder) {
    VANTREL_ASSERT(PHYSFS_isInit() == 0);
    if (PHYSFS_init(nullptr) == 0) {
        VANTREL_LOG(logERROR) << "Cannot start PhysFS: " << lastFileSystemError();
        // Nothing is mounted and the kept paths stay empty.
        return;
    }
    baseDirectory = PHYSFS_getBaseDir();
    // Mounted first, so a name present in both folders is read from the data folder.
    mountOrLog(dataFolder);

    const std::string userFolder = userDataFolder();
    std::error_code error;
    // Made beforehand so that the folder exists when PhysFS is given it as the write directory.
    std::filesystem::create_directories(userFolder, error);
    if (error) {
        VANTREL_LOG(logERROR) << "Cannot create " << userFolder << ": " << error.message();
    }
    if (PHYSFS_setWriteDir(userFolder.c_str()) == 0) {
        VANTREL_LOG(logERROR) << "Cannot write to " << userFolder << ": " << lastFileSystemError();
    }
    // Kept even when creating the folder or setting it as the write directory failed.
    userDataPath = userFolder + "/";
    mountOrLog(userFolder);
}

void shutdownFileSystem() {
    PHYSFS_deinit();
    // Advanced after deinit, so once the new value is visible every handle opened earlier is
    // already gone.
    ++generation;
    baseDirectory.clear();
    userDataPath.clear();
}

std::uint32_t fileSystemGeneration() {
    return generation.load();
}

std::string getBaseDirectory() {
    return baseDirectory;
}

std::string getUserDataPath() {
    return userDataPath;
}

bool isFileName(std::string_view name) {
    // PhysFS finds "a.bin/" as the file a.bin, but the native path with its trailing "/" names
    // no file the system can open.
    if (name.empty() || name.back() == '/' || name.find_first_of(":\\") != name.npos) {
        return false;
    }
    // Walks the name part by part: "a//b" yields an empty part that passes, while "a/../b" fails
    // on "..".
    while (!name.empty()) {
        const std::size_t slash = name.find('/');
        const std::string_view part = name.substr(0, slash);
        if (part == "." || part == "..") {
            return false;
        }
        name.remove_prefix(slash == name.npos ? name.size() : slash + 1);
    }
    return true;
}

bool fileExists(const std::string& name) {
    if (!isFileName(name)) {
        return false;
    }
    PHYSFS_Stat stat{};
    // Only a regular file counts; a folder or a symbolic link answers false.
    return PHYSFS_stat(name.c_str(), &stat) != 0 && stat.filetype == PHYSFS_FILETYPE_REGULAR;
}

std::string getRealDirectory(const std::string& name) {
    const char* folder = PHYSFS_getRealDir(name.c_str());
    return folder != nullptr ? folder : "";
}

std::string lastFileSystemError() {
    const char* message = PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode());
    // A code may have no message, hence the fallback text.
    return message != nullptr ? message : "unknown error";
}

}  // namespace vantrel::platform
