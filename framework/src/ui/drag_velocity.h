#pragma once

namespace vantrel::ui {

// The smoothed vertical speed of a drag in units per second, positive while the pointer moves
// up: each sample counts 0.9 against 0.1 for the estimate before it. Time stamps are the input
// events' seconds.
class DragVelocity {
  public:
    // A press: the estimate starts again from 0, measured from the pointer's place and time.
    void start(float y, double time);
    // A move. Two events of the same millisecond tell no speed: that sample is skipped, and
    // the next one measures from the last sample that counted.
    void sample(float y, double time);

    float get() const { return velocity_; }
    // Hands the estimate out and starts it again from 0.
    float take();

  private:
    float velocity_ = 0.0f;
    float lastY_ = 0.0f;
    double lastTime_ = 0.0;
};

}  // namespace vantrel::ui
