#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "animations/animation.h"

namespace vantrel::test {

// Completions that write their name into one log when they run, so that tests see how often
// and in which order they ran.
class CompletionLog {
  public:
    animation::Completion make(std::string name) {
        return std::make_shared<Entry>(entries, std::move(name));
    }

    std::vector<std::string> entries;

  private:
    class Entry : public engine::Invocation {
      public:
        Entry(std::vector<std::string>& log, std::string name)
            : log_(log), name_(std::move(name)) {}
        void invoke() override { log_.push_back(name_); }

      private:
        std::vector<std::string>& log_;
        std::string name_;
    };
};

}  // namespace vantrel::test
