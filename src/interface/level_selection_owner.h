#pragma once

#include "interface/selection_circle.h"

class InGameUi;
class LevelScene;

// The selection circle's level: its camera and placement checks, and the stock of its in-level
// interface, where a removed apparatus goes back.
class LevelSelectionOwner final : public SelectionCircle::Owner {
  public:
    LevelSelectionOwner(LevelScene& level, InGameUi& ui) : level_(level), ui_(ui) {}

    vantrel::engine::Point worldToScreen(const vantrel::engine::Point& world) const override;
    vantrel::engine::Point screenToWorld(const vantrel::engine::Point& screen) const override;
    float cameraZoom() const override;
    void checkPlacement(Alembic& apparatus, bool keepGhostState) override;
    void turn(Alembic& apparatus, float degrees) override;
    void release(Alembic& apparatus) override;
    // The level hands the apparatus back and it is freed; the stock counts it again.
    void returnToStock(Alembic& apparatus) override;

  private:
    LevelScene& level_;
    InGameUi& ui_;
};
