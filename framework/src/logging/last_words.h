#pragma once

#include <functional>

namespace vantrel::logging {

// What must still be done when the program is ended at once (stopAtOnce: a FATAL stop, the display
// lost), where no state exits and nothing is taken down: a save kept in memory after a failed
// write, say. The words are registered for the lifetime of this object, which their owner holds,
// so they never outlive what they reach.
class LastWords {
  public:
    explicit LastWords(std::function<void()> words);
    ~LastWords();
    LastWords(const LastWords&) = delete;
    LastWords& operator=(const LastWords&) = delete;

  private:
    friend void sayLastWords();
    std::function<void()> words_;
};

// Runs every registered last words, in the order registered, on the calling thread; a
// registration or its end on another thread waits meanwhile. For stopAtOnce, which says them once.
void sayLastWords();

}  // namespace vantrel::logging
