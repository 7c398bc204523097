#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "engine/resources/resource_manager.h"

namespace vantrel::test {

// A fresh temporary folder holding a data folder and an XDG_DATA_HOME, and a resource manager
// started over them. PhysFS is process-wide: the manager is the only one while the test runs,
// and it is shut down (with the environment restored) before the folder goes.
class ScratchFileSystemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quillmere-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        dataFolder_ = root_ / "data";
        std::filesystem::create_directories(dataFolder_);
        if (const char* previous = std::getenv("XDG_DATA_HOME")) {
            previousXdgDataHome_ = previous;
        }
        setXdgDataHome(root_ / "xdg");
    }

    void TearDown() override {
        manager_.reset();
        if (previousXdgDataHome_) {
            setenv("XDG_DATA_HOME", previousXdgDataHome_->c_str(), 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
        std::filesystem::remove_all(root_);
    }

    void setXdgDataHome(const std::filesystem::path& folder) {
        setenv("XDG_DATA_HOME", folder.c_str(), 1);
        userFolder_ = folder / "Quillmere";
    }

    engine::ResourceManager& startFileSystem() {
        manager_ = std::make_unique<engine::ResourceManager>(dataFolder_.string());
        return *manager_;
    }

    static void writeHostFile(const std::filesystem::path& path, const std::string& contents) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << contents;
    }

    void writeDataFile(const std::string& name, const std::string& contents) const {
        writeHostFile(dataFolder_ / name, contents);
    }

    void writeUserFile(const std::string& name, const std::string& contents) const {
        writeHostFile(userFolder_ / name, contents);
    }

    std::filesystem::path root_;
    std::filesystem::path dataFolder_;
    std::filesystem::path userFolder_;
    std::unique_ptr<engine::ResourceManager> manager_;

  private:
    std::optional<std::string> previousXdgDataHome_;
};

}  // namespace vantrel::test
