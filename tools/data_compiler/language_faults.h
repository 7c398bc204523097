#pragma once

#include <string>
#include <utility>
#include <vector>

namespace quillmere::data {

// Faults that the game meets in some of its languages, gathered so that each is told once: with
// the languages that meet it ("in en, fr: ..."), or bare when every language does.
class LanguageFaults {
  public:
    void add(const char* language, std::string where, std::string reason);

    // Each fault as its place and its reason, in the order first met.
    std::vector<std::pair<std::string, std::string>> lines() const;

  private:
    struct Fault {
        std::string where;
        std::string reason;
        std::vector<const char*> languages;
    };
    std::vector<Fault> faults_;
};

}  // namespace quillmere::data
