#pragma once

#include <optional>

#include "support/scratch_file_system.h"
#include "workbench/headless_game.h"

namespace quillmere::workbench {

// A headless game over the built data folder, in a scratch write folder of its own; the game
// goes before the folder does.
class HeadlessGameTest : public vantrel::test::ScratchFileSystemTest {
  protected:
    explicit HeadlessGameTest(int width = 1280, int height = 720)
        : width_(width), height_(height) {}

    void SetUp() override {
        ScratchFileSystemTest::SetUp();
        game_.emplace(QUILLMERE_DATA_DIR, width_, height_);
    }
    void TearDown() override {
        game_.reset();
        ScratchFileSystemTest::TearDown();
    }

    std::optional<HeadlessGame> game_;

  private:
    int width_;
    int height_;
};

}  // namespace quillmere::workbench
