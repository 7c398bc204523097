#pragma once

#include <cstdint>
#include <memory>

#include "elements/object_obstacle.h"

namespace vantrel::audio {
class AudioSource;
class AudioSystem;
}  // namespace vantrel::audio

// A door that opens and closes when worked: its layers run forwards through their frames to
// open and backwards to close. Only the first layer gives the body its fixtures, and its frames
// say when a motion ends.
class ObjectDoor final : public ObjectObstacle {
  public:
    enum class State : std::uint8_t { open = 0, opening = 1, closed = 2, closing = 3 };

    // A prototype to load a file into.
    ObjectDoor() = default;
    // A closed door with its own sound, "audio/sfx/door.wav", made by `audio`.
    ObjectDoor(const ObjectObstacle& prototype, vantrel::audio::AudioSystem& audio);
    ~ObjectDoor() override;

    // Closed, every layer at frame 0 and not reversed, the sound stopped.
    void reset() override;
    // Starts opening a closed door and closing an open one, with the sound; a door in motion
    // turns back once its motion has ended, without a further sound.
    void activate() override;
    void update(float dt) override;
    void bindBody(b2Body* body) override;

    State getState() const { return state_; }
    const std::shared_ptr<vantrel::audio::AudioSource>& getSound() const { return sound_; }

  private:
    // A prototype has no sound.
    void playSound();
    void setReverse(bool reverse);

    State state_ = State::closed;
    State nextState_ = State::opening;
    std::shared_ptr<vantrel::audio::AudioSource> sound_;
};
