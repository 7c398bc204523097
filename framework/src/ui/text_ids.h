#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace vantrel::ui {

// The ids of one language's text lists, as the game tells them apart: only by hashName of the id.
// Ids that differ in the case of A-Z alone are one id given again; two other ids that share a
// hash collide, and the one read later would show the text of the other. The text manager and
// the data check judge the lists with this.
class TextIds {
  public:
    // An id as a list gives it, with where it stands (a file, or a line of one).
    struct Given {
        std::string id;
        std::string where;
    };

    // Takes the id given at `where`. When one was taken before under the same hash, that one is
    // kept and given back: the same id again, or one that collides with it (collide).
    const Given* add(std::string_view id, std::string where);

    bool contains(std::uint32_t hash) const { return byHash_.contains(hash); }
    // Each id taken, the first given under its hash.
    const std::map<std::uint32_t, Given>& byHash() const { return byHash_; }

  private:
    std::map<std::uint32_t, Given> byHash_;
};

// Whether an id that add gave back for `id` is another id, which the game cannot tell apart from
// it, rather than the same one given again.
bool collide(const TextIds::Given& earlier, std::string_view id);

// Why two colliding ids cannot stand in one language: names both, and where the earlier stands
// when that is not `where`, the later one's place.
std::string collisionReason(const TextIds::Given& earlier, std::string_view id,
                            std::string_view where);

}  // namespace vantrel::ui
