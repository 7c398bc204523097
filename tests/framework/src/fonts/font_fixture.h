#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "fonts/font.h"
#include "fonts/font_manager.h"
#include "framework/src/graphics/gl_test_context.h"
#include "support/scratch_file_system.h"

namespace vantrel::graphics {

// A scratch data folder holding the DejaVu test fonts, an OpenGL context for the glyph pages and
// FreeType. startFonts() writes a font list (the fonts.xml fixture unless given) and makes the
// font manager's instance read it; the manager goes before the context.
class FontTest : public test::ScratchFileSystemTest {
  protected:
    static std::filesystem::path testFonts() {
        return std::filesystem::path(QUILLMERE_TEST_DATA_DIR) / "fonts";
    }

    void SetUp() override {
        ScratchFileSystemTest::SetUp();
        ASSERT_TRUE(openTestWindow(window_));
        Font::initFreeType();
        std::filesystem::create_directories(dataFolder_ / "fonts");
        for (const auto& file : std::filesystem::directory_iterator(testFonts())) {
            std::filesystem::copy_file(file.path(), dataFolder_ / "fonts" / file.path().filename());
        }
    }

    void TearDown() override {
        FontManager::destroyInstance();
        FontManager::setResourceManager(nullptr);
        window_.reset();
        ScratchFileSystemTest::TearDown();
    }

    FontManager& startFonts(const std::optional<std::string>& fontList = std::nullopt) {
        if (fontList) {
            writeDataFile("fonts/fonts.xml", *fontList);
        }
        FontManager::setResourceManager(&startFileSystem());
        return FontManager::instance();
    }

    std::optional<GLTestWindow> window_;
};

}  // namespace vantrel::graphics
