#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere::data {

// The language folders of the data, in the order of the game's language index.
inline constexpr const char* languageFolders[] = {"en", "fr", "de", "es", "it", "ru", "jp", "cn"};

// A data folder as the game finds files in it. Its file system opens no path that passes a
// symbolic link (the search path's default, which the game keeps) and none of the names it
// refuses (platform::isFileName), and names are case-sensitive; its lookup (engine::lookupPaths)
// tries the device's folder within the language's, the language's, the device's, then the root.
// Paths are relative to the data folder, with "/" between parts.
class DataLookup {
  public:
    explicit DataLookup(std::filesystem::path folder);

    const std::filesystem::path& folder() const { return folder_; }

    // The files the game can open whose names end in `extension` (any file for none), sorted.
    std::vector<std::string> files(std::string_view extension = {}) const;
    // Whether the game can open the path as a file.
    bool opens(const std::string& path) const;
    // The file the game loads when it asks for `name` in the language ("" for none), a leading
    // "/" dropped; none when it finds none.
    std::optional<std::string> find(const char* language, std::string_view name) const;
    // The languages in which the game loads the file when it asks for its requested name.
    std::vector<const char*> languagesLoading(const std::string& path) const;
    // The whole file; none when it cannot be read.
    std::optional<std::vector<std::uint8_t>> bytes(const std::string& path) const;

    // The name the game asks for a file by: its path without the device's folder and the
    // language's folder it lies in.
    static std::string requestedName(std::string path);

  private:
    std::filesystem::path folder_;
    // What opens() found, by path: the data folder does not change during a check.
    mutable std::map<std::string, bool, std::less<>> opens_;
};

}  // namespace quillmere::data
