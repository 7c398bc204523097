/*
 * Builds an obstacle from a sprite and takes over its name, shared records and blocks; the
 * destructor hands the blocks back to the small-object allocator, and the records too when it
 * holds the last share.
 */
#include "elements/obstacle.h"

#include <utility>

#include "common/small_object_allocator.h"

Obstacle::Obstacle(const vantrel::engine::Sprite& look, std::string name,
                   std::shared_ptr<const Records> records, std::vector<void*> blocks)
    : Sprite(look),
      records_(std::move(records)),
      name_(std::move(name)),
      blocks_(std::move(blocks)) {}

Obstacle::~Obstacle() {
    SmallObjectAllocator& allocator = *SmallObjectAllocator::instance();
    for (void* block : blocks_) {
        allocator.deallocate(block);
    }
    // A count of 1 means no other holder remains, so earlier holders leave the records alone and
    // each record goes back once.
    if (records_.use_count() == 1) {
        for (ObstacleRecord* record : *records_) {
            if (record->further != nullptr) {
                allocator.deallocate(record->further);
            }
            allocator.deallocate(record);
        }
    }
}
