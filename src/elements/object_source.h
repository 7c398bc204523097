#pragma once

#include "elements/object_obstacle.h"
#include "engine/scene_graph/point.h"

class Source;

// The tap of a level: the visible object of one of the level's sources. A gas tap stands upside
// down and its source emits from the top of its image. A restart clears the source's particles.
class ObjectSource : public ObjectObstacle {
  public:
    // A copy of the tap prototype ("obstacles/source_01.albo") for the source, which becomes
    // endless, its first particle due 3.13 s into the level.
    ObjectSource(const ObjectObstacle& tapPrototype, Source& source);

    // Destroys every particle of the source.
    void reset() override;

    Source& getSource() const { return source_; }
    // Where the tap's node stood when it was made.
    vantrel::engine::Point getStartPosition() const { return startPosition_; }

  private:
    Source& source_;
    vantrel::engine::Point startPosition_;
};
