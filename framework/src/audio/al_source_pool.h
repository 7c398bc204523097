#pragma once

#include <AL/al.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace vantrel::audio {

// A fixed set of OpenAL sources generated once, handed out and taken back through a free stack.
// The first name lies at the bottom of the stack, so the last one generated goes out first.
class ALSourcePool {
  public:
    // Generates `count` sources in the current context; a pool of 0 needs no context. When
    // OpenAL cannot make them, the failure is logged and the pool stays empty.
    explicit ALSourcePool(std::size_t count);
    ~ALSourcePool();

    ALSourcePool(const ALSourcePool&) = delete;
    ALSourcePool& operator=(const ALSourcePool&) = delete;

    // The name on top of the free stack, or none when every source is out.
    std::optional<ALuint> take();
    // Stops the source, detaches its buffer and puts it back on the free stack.
    void giveBack(ALuint item);

  private:
    bool own(ALuint item) const;
    bool isInFreeStack(ALuint item) const;

    std::vector<ALuint> names_;
    std::vector<ALuint> freeStack_;
};

}  // namespace vantrel::audio
