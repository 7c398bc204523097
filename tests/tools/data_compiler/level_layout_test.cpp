/*
 * Checks the shipped campaign data, not the compiler. Each level in the level list is read and
 * split into its fixed objects. Every pair of levels is then compared piece by piece, and each
 * language's text list must hold as many distinct, non-empty level titles as there are levels.
 * samePiece decides whether two objects match by kind, file, distance and turn, and sharedPieces
 * pairs one level's fixed objects with another's one to one. Each test that calls campaignLevels
 * rereads the data.
 */
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "data_compiler/level_file.h"
#include "elements/catalog/apparatus_types.h"

namespace quillmere::data {
namespace {

// Two objects are the same piece of a layout when they are the same kind of thing within this
// much of each other: a player would see one screen again.
constexpr float kSamePlacePixels = 24.0f;
// A turn difference is wrapped into -180..180 degrees before this limit applies, so 355 and 3
// degrees differ by 8, not 352.
constexpr float kSameAngleDegrees = 10.0f;

// One listed level: the file name from the list, the level as read, and its fixed objects, kept
// for the pairwise comparison and for failure messages.
struct CampaignLevel {
    std::string fileName;
    LevelFile level;
    std::vector<LevelObject> fixed;  // what the level places, not the player's stock
};

// Reads the list's <level> entries in order and loads each named file from the levels folder as
// raw bytes. A list that does not load records a failure and returns no levels, so the layout
// test's non-empty check fails as well.
std::vector<CampaignLevel> campaignLevels() {
    std::vector<CampaignLevel> levels;
    TiXmlDocument list;
    if (!list.LoadFile(QUILLMERE_DATA_DIR "/config/levels.xml") || list.RootElement() == nullptr) {
        ADD_FAILURE() << "the level list does not read";
        return levels;
    }
    for (const TiXmlElement* entry = list.RootElement()->FirstChildElement("level");
         entry != nullptr; entry = entry->NextSiblingElement("level")) {
        const std::string fileName = entry->Attribute("filename");
        std::ifstream in(QUILLMERE_DATA_DIR "/levels/" + fileName, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        CampaignLevel campaignLevel{fileName, readLevelFile(bytes), {}};
        for (const LevelObject& object : campaignLevel.level.objects) {
            // Anything that is not an apparatus is fixed, and so is any apparatus whose type the
            // player cannot place. Placeable apparatus is left out because it comes from the
            // player's stock.
            if (object.type != LevelObjectType::apparatus ||
                !apparatus_types::isPlaceable(apparatusTypeOf(object))) {
                campaignLevel.fixed.push_back(object);
            }
        }
        levels.push_back(std::move(campaignLevel));
    }
    return levels;
}

bool samePiece(const LevelObject& a, const LevelObject& b) {
    if (a.type != b.type || a.fileName != b.fileName) {
        return false;
    }
    // Angles are in radians and the remainder against a full turn lies in -pi..pi. For example,
    // 355° against 3° gives 352°, whose remainder is -8°, inside the limit.
    const float degrees = std::remainder(a.angle - b.angle, 2.0f * std::numbers::pi_v<float>) *
                          180.0f / std::numbers::pi_v<float>;
    return std::hypot(float(a.x - b.x), float(a.y - b.y)) <= kSamePlacePixels &&
           std::abs(degrees) <= kSameAngleDegrees;
}

// How many of a's fixed objects find a partner of their own among b's.
int sharedPieces(const std::vector<LevelObject>& a, const std::vector<LevelObject>& b) {
    // Each of b's objects can be matched once, so two identical objects in a need two partners in
    // b. Matching is first-fit, in a's order.
    std::vector<bool> taken(b.size(), false);
    int shared = 0;
    for (const LevelObject& object : a) {
        for (std::size_t i = 0; i < b.size(); ++i) {
            if (!taken[i] && samePiece(object, b[i])) {
                taken[i] = true;
                ++shared;
                break;
            }
        }
    }
    return shared;
}

// The point 16, 16 away lies about 22.6 pixels off and passes, while 20, 20 lies about 28.3 off
// and fails the 24-pixel limit. A 12° turn fails the 10° limit.
TEST(LevelLayoutTest, SamePieceMeansSameKindNearbyAndAlikeTurned) {
    LevelObject wall;
    wall.fileName = "wall_03";
    wall.x = 100;
    wall.y = 50;
    const auto moved = [&](int dx, int dy, float degrees, const char* fileName = "wall_03") {
        LevelObject other = wall;
        other.x += dx;
        other.y += dy;
        other.angle = degrees * std::numbers::pi_v<float> / 180.0f;
        other.fileName = fileName;
        return other;
    };
    EXPECT_TRUE(samePiece(wall, moved(16, 16, 9.0f)));
    EXPECT_TRUE(samePiece(moved(0, 0, 355.0f), moved(0, 0, 3.0f)));
    EXPECT_FALSE(samePiece(wall, moved(20, 20, 0.0f)));
    EXPECT_FALSE(samePiece(wall, moved(0, 0, 12.0f)));
    EXPECT_FALSE(samePiece(wall, moved(0, 0, 0.0f, "wall_04")));
    LevelObject target = wall;
    target.type = LevelObjectType::target;
    EXPECT_FALSE(samePiece(wall, target));
}

// A level that repeats half of another's screen, counted on the smaller of the two, reads as
// the same puzzle again.
TEST(LevelLayoutTest, NoTwoLevelsShareHalfTheirFixedLayout) {
    const std::vector<CampaignLevel> levels = campaignLevels();
    ASSERT_FALSE(levels.empty());
    for (std::size_t i = 0; i < levels.size(); ++i) {
        for (std::size_t j = i + 1; j < levels.size(); ++j) {
            const CampaignLevel& a = levels[i];
            const CampaignLevel& b = levels[j];
            const int shared = sharedPieces(a.fixed, b.fixed);
            // Shared pieces must stay strictly under half the smaller level. With 10 and 7 fixed
            // pieces, 3 shared passes (6 < 7) and 4 fails (8 < 7 is false). A level with no fixed
            // pieces fails every pairing, since 0 is not below 0.
            EXPECT_LT(2 * std::size_t(shared), std::min(a.fixed.size(), b.fixed.size()))
                << a.fileName << " (" << a.fixed.size() << " pieces) and " << b.fileName << " ("
                << b.fixed.size() << " pieces) share " << shared;
        }
    }
}

// The titles the level selection shows, in every language the game speaks.
TEST(LevelLayoutTest, EveryLevelHasATitleOfItsOwn) {
    // The level list is reloaded only for its count, which each language's set of distinct titles
    // must match.
    const std::size_t levelCount = campaignLevels().size();
    for (const char* language : {"en", "de", "es", "fr", "it", "jp", "cn", "ru"}) {
        SCOPED_TRACE(language);
        TiXmlDocument texts;
        ASSERT_TRUE(
            texts.LoadFile(QUILLMERE_DATA_DIR "/" + std::string(language) + "/ui/ptextlist.xml"));
        std::map<std::string, std::string> idOfTitle;
        for (const TiXmlElement* text = texts.RootElement()->FirstChildElement("text");
             text != nullptr; text = text->NextSiblingElement("text")) {
            const std::string id = text->Attribute("id") != nullptr ? text->Attribute("id") : "";
            // Only ids shaped level_..._title count; other texts in the list are skipped.
            if (!id.starts_with("level_") || !id.ends_with("_title")) {
                continue;
            }
            const std::string title = text->GetText() != nullptr ? text->GetText() : "";
            EXPECT_FALSE(title.empty()) << id;
            // The map is keyed by title, so a second id with the same text is refused and the
            // message names the id that took it first. Duplicates also leave the map short of
            // levelCount.
            const auto [it, isNew] = idOfTitle.emplace(title, id);
            EXPECT_TRUE(isNew) << id << " reads \"" << title << "\" as " << it->second << " does";
        }
        EXPECT_EQ(idOfTitle.size(), levelCount);
    }
}

}  // namespace
}  // namespace quillmere::data
