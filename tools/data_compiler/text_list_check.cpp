/*
 * Reads the game's text lists into per-language id tables (textIds_) and texts (texts_), and
 * checks the text ids that other tables use. checkTextLists reads each loaded copy of each list
 * into textEntries_ with readTextList. It then adds those entries to each language that reads the
 * copy, reporting repeated ids and hash collisions, and finally requires every id seen in any
 * language to exist in every language. useText only queues a use; checkUsedTextIds checks the
 * queue through requireText. So it must run after checkTextLists has filled textIds_, and after
 * the table checks have called useText.
 */
#include <algorithm>
#include <optional>

#include "data_compiler/data_checker.h"
#include "data_compiler/xml_elements.h"
#include "math/strings.h"
#include "ui/text_ids.h"
#include "ui/text_manager.h"

namespace quillmere::data {
namespace {

using vantrel::ui::TextManager;

// The number of UTF-16 units of well-formed UTF-8 text of one to three byte characters (the
// game's decoder reads no more); none for anything else.
std::optional<std::size_t> gameCharacters(const std::string& text) {
    // One character is counted per decoded sequence; every accepted character is at most U+FFFF
    // and so takes a single UTF-16 unit.
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // C0 and C1 are refused as lead bytes, and F0 and above would start four-byte characters.
        // A continuation byte found where a lead byte should be also gives 0.
        const std::size_t length = lead < 0x80                   ? 1
                                   : lead >= 0xC2 && lead < 0xE0 ? 2
                                   : lead >= 0xE0 && lead < 0xF0 ? 3
                                                                 : 0;
        // A sequence cut off by the end of the text is refused.
        if (length == 0 || i + length > text.size()) {
            return std::nullopt;
        }
        for (std::size_t k = 1; k < length; ++k) {
            // Every continuation byte must have the form 10xxxxxx; for example, "é" is C3 A9 and
            // counts as one.
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                return std::nullopt;
            }
        }
        i += length;
    }
    return count;
}

}  // namespace

bool DataChecker::isTextList(const std::string& requestedName) {
    // The requested name must match one of the list file names exactly.
    return std::any_of(TextManager::kListFiles.begin(), TextManager::kListFiles.end(),
                       [&](const char* list) { return requestedName == list; });
}

// Each language reads the copy of each list that it finds; the ids of its three lists are its
// texts.
void DataChecker::checkTextLists() {
    for (const char* list : TextManager::kListFiles) {
        for (const auto& [path, languages] : filesLoaded(list, "the text list")) {
            readTextList(path);
            for (const char* language : languages) {
                // The language's id table is created on first use.
                vantrel::ui::TextIds& ids = textIds_[language];
                for (const TextEntry& entry : textEntries_[path]) {
                    const std::uint32_t id = vantrel::math::hashName(entry.id);
                    // When add reports an earlier entry, collide tells a different id sharing the
                    // hash apart from the same id given twice.
                    if (const auto* earlier = ids.add(entry.id, entry.where)) {
                        problem(
                            entry.where,
                            vantrel::ui::collide(*earlier, entry.id)
                                ? vantrel::ui::collisionReason(*earlier, entry.id, entry.where)
                                : "the id \"" + entry.id + "\" is given twice in this language");
                    }
                    // An entry without text still registers its id, but it gives no text for goal
                    // checks.
                    if (entry.text) {
                        // A later entry with the same hash replaces the stored text.
                        texts_[language][id] = {entry.where, *entry.text};
                    }
                }
            }
        }
    }
    std::set<std::string> all;  // by name, for a readable report
    for (const auto& [language, ids] : textIds_) {
        for (const auto& [id, given] : ids.byHash()) {
            // idNames_ turns each hash back into the first name that readTextList saw for it.
            all.insert(idNames_[id]);
        }
    }
    for (const std::string& id : all) {
        // An id found in any language must exist in every language.
        requireText("text lists", id, everyLanguage());
    }
}

void DataChecker::readTextList(const std::string& path) {
    const TiXmlElement* texts = root(path);
    if (texts == nullptr) {
        return;  // loadDocuments reports it
    }
    // The entries are kept per path so that every language reading this copy can reuse them.
    std::vector<TextEntry>& entries = textEntries_[path];
    for (const TiXmlElement* entry : children(texts)) {
        const std::string where = path + ":" + std::to_string(entry->Row());
        const char* id = entry->Attribute("id");
        if (id == nullptr) {
            problem(where, "an entry without an \"id\"");
            continue;
        }
        // emplace keeps the first name recorded for a hash.
        idNames_.emplace(vantrel::math::hashName(id), id);
        const TiXmlNode* child = entry->FirstChild();
        // Only a text node as the first child counts; a first child that is an element or a
        // comment gives no text.
        const TiXmlText* text = child != nullptr ? child->ToText() : nullptr;
        if (text == nullptr) {
            problem(where, std::string("\"") + id + "\" has no text");
            // The entry is kept without text so that its id still counts as present.
            entries.push_back({where, id, std::nullopt});
            continue;
        }
        const std::string value = text->ValueStr();
        const auto characters = gameCharacters(value);
        if (!characters) {
            problem(where, std::string("\"") + id + "\" is not UTF-8 of characters up to U+FFFF");
        } else if (value.size() > TextManager::kMaxTextBytes ||
                   *characters > TextManager::kMaxTextCharacters) {
            problem(where, std::string("\"") + id + "\" is longer than " +
                               std::to_string(TextManager::kMaxTextBytes) + " bytes or " +
                               std::to_string(TextManager::kMaxTextCharacters) + " characters");
        }
        entries.push_back({where, id, value});
    }
}

void DataChecker::useText(const std::string& where, const std::string& id,
                          const Languages& languages) {
    // The check is deferred until every list is read; see checkUsedTextIds.
    usedIds_.push_back({where, id, languages});
}

// A text id must exist in every language that reads it.
void DataChecker::requireText(const std::string& where, const std::string& id,
                              const Languages& languages) {
    std::string missing;
    for (const char* language : languages) {
        if (!textIds_[language].contains(vantrel::math::hashName(id))) {
            // Builds a comma-separated list, for example "A, B", of the languages that lack the
            // id.
            missing += std::string(missing.empty() ? "" : ", ") + language;
        }
    }
    if (!missing.empty()) {
        problem(where, "the text id \"" + id + "\" is missing in " + missing);
    }
}

void DataChecker::checkUsedTextIds() {
    for (const TextUse& use : usedIds_) {
        // Each use is checked only in the languages recorded with it.
        requireText(use.where, use.id, use.languages);
    }
}

}  // namespace quillmere::data
