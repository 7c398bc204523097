#pragma once

// What the contact listener tells a generator: the object it released reached a drain.
class Generator {
  public:
    virtual void objectLost() = 0;

  protected:
    ~Generator() = default;
};
