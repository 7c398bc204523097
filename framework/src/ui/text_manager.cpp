/*
 * Keeps the three text lists as vectors of (hash, UTF-16 text) entries behind a singleton made on
 * first use, and answers lookups by a linear search. reload finds every list's resource first,
 * then parses each one as XML. It checks ids across all the lists for hash collisions and decodes
 * each entry's text, cutting it to the byte and character limits. The result is swapped in only at
 * the end.
 */
#include "ui/text_manager.h"

#include <tinyxml.h>

#include <memory>

#include "engine/resources/resource.h"
#include "engine/resources/resource_error.h"
#include "logging/log.h"
#include "math/strings.h"
#include "ui/text_ids.h"
#include "ui/ui_resources.h"
#include "ui/utf8_text.h"

namespace vantrel::ui {
namespace {

std::unique_ptr<TextManager> singleton;

// The resource keys of TextManager::kListFiles, in its order.
constexpr std::array<const char*, TextManager::kListFiles.size()> listResourceKeys{
    "resourceTextlist", "resourcePtextlist", "resourceExtratextlist"};

// The entry's first child as text within the limits. Bad bytes and cuts are reported per entry.
std::u16string entryText(const TiXmlElement& entry, const char* id, const char* file) {
    // An entry with no children gives an empty text, without a warning.
    const TiXmlNode* first = entry.FirstChild();
    if (first == nullptr) {
        return {};
    }
    if (first->ToText() == nullptr) {
        VANTREL_LOG(logWARNING) << "Text \"" << id << "\" in " << file
                                << " does not start with text; it is left empty";
        return {};
    }
    const std::string_view bytes = first->ValueStr();
    // The byte limit is applied before decoding; the character limit is applied afterwards, to the
    // decoded UTF-16 units.
    const std::string_view kept = cutUtf8(bytes, TextManager::kMaxTextBytes);
    Utf8Decoding decoded = decodeUtf8(kept);
    if (decoded.invalidSequences > 0) {
        VANTREL_LOG(logWARNING) << "Text \"" << id << "\" in " << file << " has "
                                << decoded.invalidSequences << " invalid UTF-8 sequence(s)";
    }
    // One warning covers either cut. For example, 1500 bytes are cut to 1023, and if those decode
    // to 600 units the text is then cut to 511.
    if (kept.size() < bytes.size() || decoded.text.size() > TextManager::kMaxTextCharacters) {
        VANTREL_LOG(logWARNING) << "Text \"" << id << "\" in " << file << " is cut to "
                                << TextManager::kMaxTextBytes << " bytes and "
                                << TextManager::kMaxTextCharacters << " characters";
        if (decoded.text.size() > TextManager::kMaxTextCharacters) {
            decoded.text.resize(TextManager::kMaxTextCharacters);
        }
    }
    return std::move(decoded.text);
}

}  // namespace

TextManager& TextManager::instance() {
    if (singleton == nullptr) {
        singleton.reset(new TextManager);
    }
    return *singleton;
}

void TextManager::destroyInstance() {
    singleton.reset();
}

TextManager::TextManager() {
    reload();
}

const std::u16string& TextManager::findText(std::uint32_t id) const {
    // A static, so the reference returned for an unknown id stays valid after the call.
    static const std::u16string empty;
    // Lists are searched in kListFiles order, so an id in an earlier list hides the same id in a
    // later one.
    for (const EntryList& list : lists_) {
        for (const Entry& entry : list) {
            if (entry.id == id) {
                return entry.text;
            }
        }
    }
    return empty;
}

const std::u16string& TextManager::getText(std::string_view name) const {
    return findText(math::hashName(name));
}

void TextManager::reload() {
    std::array<std::shared_ptr<engine::Resource>, 3> resources;
    // All three resources are found before any is parsed. A missing one is only logged by
    // findResource, and loadXmlFile then throws for it.
    for (std::size_t list = 0; list < kListFiles.size(); ++list) {
        resources[list] = findResource(listResourceKeys[list], kListFiles[list]);
    }
    // Replaced only once every list is read: a list that cannot be read leaves the texts as they
    // were.
    decltype(lists_) read;
    // Those of all three lists: an id that collides with one before it would find that one's text.
    TextIds ids;
    for (std::size_t list = 0; list < kListFiles.size(); ++list) {
        TiXmlDocument document;
        loadXmlFile(resources[list], kListFiles[list], "Text list", document);
        // The copy that the language folder picked.
        const std::string& file = resources[list]->getName();
        EntryList& entries = read[list];
        for (const TiXmlElement* entry = document.RootElement()->FirstChildElement();
             entry != nullptr; entry = entry->NextSiblingElement()) {
            const char* id = entry->Attribute("id");
            if (id == nullptr) {
                VANTREL_LOG(logWARNING) << "A text in " << file << " has no id; it is skipped";
                continue;
            }
            // Only a different id under an earlier hash throws. The same id given again is stored
            // too, but findText returns the first one's text.
            if (const TextIds::Given* earlier = ids.add(id, file);
                earlier != nullptr && collide(*earlier, id)) {
                throw engine::ResourceError("Text list " + file + ": " +
                                            collisionReason(*earlier, id, file));
            }
            // Stored under the hash, which is the key findText compares against.
            entries.push_back({math::hashName(id), entryText(*entry, id, file.c_str())});
        }
    }
    lists_ = std::move(read);
}

}  // namespace vantrel::ui
