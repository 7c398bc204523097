/*
 * Records text ids under their hash and words the reason when two different ids share one.
 */
#include "ui/text_ids.h"

#include "math/strings.h"

namespace vantrel::ui {

const TextIds::Given* TextIds::add(std::string_view id, std::string where) {
    // try_emplace keeps the first id under a hash, and a later id with that hash gets the stored
    // entry back instead of replacing it.
    const auto [entry, added] =
        byHash_.try_emplace(math::hashName(id), Given{std::string(id), std::move(where)});
    return added ? nullptr : &entry->second;
}

bool collide(const TextIds::Given& earlier, std::string_view id) {
    // Ids of different lengths always collide; ids of equal length collide unless they are equal
    // ignoring case.
    return earlier.id.size() != id.size() ||
           !math::rangeEqualsIgnoreCase(id.begin(), id.end(), earlier.id.begin());
}

std::string collisionReason(const TextIds::Given& earlier, std::string_view id,
                            std::string_view where) {
    const std::string earlierPlace = earlier.where == where ? "" : " (" + earlier.where + ")";
    return "the text ids \"" + earlier.id + "\"" + earlierPlace + " and \"" + std::string(id) +
           "\" collide: they share one hash, so one would show the text of the other";
}

}  // namespace vantrel::ui
