#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace quillmere::data::test {

// A small data folder that passes every check; each test breaks one thing in it.
class DataCheckTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // The data and code folders as SetUp lays them, whatever a test wrote.
    void reset() const;

    void write(const std::string& name, const std::string& text) const;
    void writeBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) const;
    // The language's text list holds the entries; the fixture level's title and story stay.
    void writeTexts(const std::string& language, const std::string& entries) const;
    // An object file compiled from the body of its source.
    void writeObject(const std::string& path, const std::string& body) const;
    // An object file of `count` plain layers.
    void writeLayers(const std::string& path, std::size_t count) const;
    // A level file compiled from the body of its source, 100 x 100.
    void writeLevel(const std::string& path, const std::string& body) const;

    // The check of the data folder with what the code folder names, its sources scanned as the
    // game's are, through the game's lookups.
    std::vector<std::string> check() const;

    // A case lays its files over the fixture's folder; the check must then give its problems.
    struct Case {
        std::string what;
        std::function<void()> lay;
        std::vector<std::string> problems;
    };
    void expectEach(const std::vector<Case>& cases) const;

    std::filesystem::path root_;
    std::filesystem::path data_;
    std::filesystem::path code_;
};

}  // namespace quillmere::data::test
