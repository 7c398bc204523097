/*
 * Checks writeShot: a level run in a headless game of a chosen window size is written out as a
 * PNG, read back with libpng's simplified API and judged by its size and by how many colours it
 * holds, and a path into folders that do not exist must raise a WorkbenchError. Each test makes
 * its own game at its own size.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <optional>
#include <set>
#include <vector>

#include "support/scratch_file_system.h"
#include "workbench/headless_game.h"
#include "workbench/level_pictures.h"
#include "workbench/level_run.h"
#include "workbench/workbench_error.h"

namespace quillmere::workbench {
namespace {

class LevelShotTest : public vantrel::test::ScratchFileSystemTest {
  protected:
    void TearDown() override {
        // The game goes before the scratch folder does.
        game_.reset();
        ScratchFileSystemTest::TearDown();
    }

    std::optional<HeadlessGame> game_;
};

TEST_F(LevelShotTest, TheShotIsAPictureOfTheWindowsSizeShowingTheLevel) {
    game_.emplace(QUILLMERE_DATA_DIR, 320, 180);
    LevelRun run(*game_, findLevelEntry(*game_, "level_01.level"));
    run.frame();
    const std::filesystem::path file = root_ / "level_01.png";
    writeShot(*game_, run, file);

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_NE(png_image_begin_read_from_file(&image, file.c_str()), 0) << image.message;
    EXPECT_EQ(image.width, 320u);
    EXPECT_EQ(image.height, 180u);
    // Asking for RGB gives three bytes a pixel whatever the file stores, so the loop below steps
    // by three.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    ASSERT_NE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr), 0);
    // The background, the apparatus and the interface: far more than a cleared window's colour.
    std::set<int> colours;
    for (std::size_t i = 0; i + 2 < pixels.size(); i += 3) {
        // Each pixel packed into one number, red highest: red 1, green 2, blue 3 gives 65536 + 512
        // + 3 = 66051.
        colours.insert(pixels[i] << 16 | pixels[i + 1] << 8 | pixels[i + 2]);
    }
    EXPECT_GT(colours.size(), 100u);
}

TEST_F(LevelShotTest, AShotThatCannotBeWrittenIsAnError) {
    game_.emplace(QUILLMERE_DATA_DIR, 64, 64);
    LevelRun run(*game_, findLevelEntry(*game_, "level_01.level"));
    EXPECT_THROW(writeShot(*game_, run, root_ / "missing" / "folder" / "shot.png"), WorkbenchError);
}

}  // namespace
}  // namespace quillmere::workbench
