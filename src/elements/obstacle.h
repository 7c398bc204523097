#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene_graph/sprite.h"

// A record that obstacles share: a block of the small-object allocator whose second word, when
// not null, names a further block of that allocator that goes back with the record.
struct ObstacleRecord {
    void* value;
    void* further;
};

// An obstacle drawn as one sprite and known by its name. It owns blocks of the small-object
// allocator and shares a list of records with other obstacles; the last obstacle that holds the
// list gives the records back.
class Obstacle final : public vantrel::engine::Sprite {
  public:
    using Records = std::vector<ObstacleRecord*>;

    // Looks like `look`; takes the blocks and a share of the records.
    Obstacle(const vantrel::engine::Sprite& look, std::string name,
             std::shared_ptr<const Records> records, std::vector<void*> blocks);
    Obstacle(const Obstacle&) = delete;
    Obstacle& operator=(const Obstacle&) = delete;
    // The blocks go back in order; then, when no other obstacle shares the records, each record
    // goes back after its further block.
    ~Obstacle() override;

    const std::string& getName() const { return name_; }
    const Records& getRecords() const { return *records_; }

  private:
    std::shared_ptr<const Records> records_;
    std::string name_;
    std::vector<void*> blocks_;
};
