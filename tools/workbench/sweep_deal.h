#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "interface/apparatus_placing.h"
#include "workbench/sweep.h"

namespace quillmere::workbench {

// Which tries of a search one shard plays, and which were played already. Every shard makes the
// same tries in the same order, save those built on a traced try, which only the shard that
// played that try makes; so the others are dealt in turn, and the tries built on one go with it.
class SweepDealer {
  public:
    // A layout's items in a fixed order: placed in another order it is the same layout.
    using Layout = std::vector<std::tuple<std::string, float, float, float>>;
    // The tries built on one traced try.
    using Siblings = std::set<Layout>;

    explicit SweepDealer(const SweepShard& shard) : shard_(shard) {}

    // Whether the layout is new among the tries every shard makes, and among `siblings` when
    // it is built on a traced try; remembers it there.
    bool fresh(const std::vector<Placement>& placements, Siblings* siblings = nullptr);
    // Whether the next of the tries every shard makes falls to this one.
    bool deal() { return dealt_++ % shard_.count == shard_.index; }

  private:
    SweepShard shard_;
    std::size_t dealt_ = 0;
    std::set<Layout> seen_;
};

}  // namespace quillmere::workbench
