/*
 * Decides whether a layout is new to the search. Placements become sorted (type, x, y, angle)
 * tuples, so placing order does not matter. Each is checked against seen_ and the given siblings,
 * and is then remembered in only one of them.
 */
#include "workbench/sweep_deal.h"

#include <algorithm>

namespace quillmere::workbench {

bool SweepDealer::fresh(const std::vector<Placement>& placements, Siblings* siblings) {
    Layout layout;
    for (const Placement& placement : placements) {
        layout.emplace_back(placement.type, placement.x, placement.y, placement.angle);
    }
    std::sort(layout.begin(), layout.end());
    if (seen_.contains(layout) || (siblings != nullptr && siblings->contains(layout))) {
        return false;
    }
    (siblings != nullptr ? *siblings : seen_).insert(std::move(layout));
    return true;
}

}  // namespace quillmere::workbench
