#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::ui {

// Every word the interface shows, from three text lists read through the resource manager, so
// that the language folder picks each list's translation: "ui/textlist.xml", "ui/ptextlist.xml"
// and "text/extratextlist.xml". Texts are found by id, compared as hashName of the id, so letter
// case does not matter. Engine thread only.
class TextManager {
  public:
    // Limits of one text; longer ones are cut with a log line.
    static constexpr std::size_t kMaxTextBytes = 1023;
    static constexpr std::size_t kMaxTextCharacters = 511;
    // The lists, in the order findText searches them.
    static constexpr std::array<const char*, 3> kListFiles{"ui/textlist.xml", "ui/ptextlist.xml",
                                                           "text/extratextlist.xml"};

    // Made, and the lists loaded, on first use.
    static TextManager& instance();
    static void destroyInstance();

    TextManager(const TextManager&) = delete;
    TextManager& operator=(const TextManager&) = delete;

    // The text of the first entry with the id, searching the lists in order, each in file order;
    // an empty text when none has it. Valid until the next reload: keep a copy.
    const std::u16string& findText(std::uint32_t id) const;
    // findText(hashName(name)).
    const std::u16string& getText(std::string_view name) const;

    // Reads the lists again, after a change of language. A list that is missing, cannot be read
    // or is malformed, or gives an id that collides with one before it (TextIds), throws
    // engine::ResourceError naming it with the reason and leaves the texts as they were.
    void reload();

  private:
    struct Entry {
        std::uint32_t id;
        std::u16string text;
    };
    using EntryList = std::vector<Entry>;

    TextManager();

    std::array<EntryList, 3> lists_;
};

}  // namespace vantrel::ui
