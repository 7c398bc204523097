#include "data_compiler/data_lookup.h"

#include <algorithm>
#include <stdexcept>

#include "data_compiler/image_files.h"
#include "elements/catalog/device_folder.h"
#include "engine/resources/resource_lookup.h"
#include "platform/linux/file_system.h"

namespace fs = std::filesystem;

namespace quillmere::data {
namespace {

bool isLanguageFolder(std::string_view name) {
    return std::any_of(std::begin(languageFolders), std::end(languageFolders),
                       [&](const char* folder) { return name == folder; });
}

// Whether the file system opens the path in the folder: a name it takes, no part of it a
// symbolic link, and the last a regular file.
bool opensWithoutLinks(const fs::path& folder, const std::string& path) {
    if (path.starts_with('/') || !vantrel::platform::isFileName(path)) {
        return false;
    }
    fs::path at = folder;
    fs::file_status status;
    for (const fs::path& part : fs::path(path)) {
        std::error_code error;
        at /= part;
        status = fs::symlink_status(at, error);
        if (error || fs::is_symlink(status)) {
            return false;
        }
    }
    return fs::is_regular_file(status);
}

}  // namespace

DataLookup::DataLookup(fs::path folder) : folder_(std::move(folder)) {}

std::vector<std::string> DataLookup::files(std::string_view extension) const {
    std::vector<std::string> result;
    // Links to folders are not entered; links to files are left out below. A folder that cannot
    // be read holds nothing the game can find.
    for (const auto& entry :
         fs::recursive_directory_iterator(folder_, fs::directory_options::skip_permission_denied)) {
        // Lexically: the path the link stands at, not the one it leads to.
        const std::string path = entry.path().lexically_relative(folder_).generic_string();
        if (path.ends_with(extension) && opens(path)) {
            result.push_back(path);
        }
    }
    std::sort(result.begin(), result.end());
    return result;
}

bool DataLookup::opens(const std::string& path) const {
    if (const auto known = opens_.find(path); known != opens_.end()) {
        return known->second;
    }
    return opens_.emplace(path, opensWithoutLinks(folder_, path)).first->second;
}

std::optional<std::string> DataLookup::find(const char* language, std::string_view name) const {
    while (name.starts_with('/')) {
        name.remove_prefix(1);
    }
    for (const std::string& path :
         vantrel::engine::lookupPaths(kDeviceFolder, language, std::string(name))) {
        if (opens(path)) {
            return path;
        }
    }
    return std::nullopt;
}

std::vector<const char*> DataLookup::languagesLoading(const std::string& path) const {
    std::vector<const char*> languages;
    for (const char* language : languageFolders) {
        if (find(language, requestedName(path)) == path) {
            languages.push_back(language);
        }
    }
    return languages;
}

std::optional<std::vector<std::uint8_t>> DataLookup::bytes(const std::string& path) const {
    try {
        return readFileBytes(folder_ / path);
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

std::string DataLookup::requestedName(std::string path) {
    const std::string device = std::string(kDeviceFolder) + "/";
    if (path.starts_with(device)) {
        path.erase(0, device.size());
    }
    const std::size_t slash = path.find('/');
    return slash != std::string::npos && isLanguageFolder(path.substr(0, slash))
               ? path.substr(slash + 1)
               : path;
}

}  // namespace quillmere::data
