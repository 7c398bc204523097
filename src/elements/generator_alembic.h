#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "elements/apparatus_world.h"
#include "elements/counter_label.h"
#include "elements/falling_obstacle.h"
#include "elements/generator.h"
#include "elements/object_file.h"
#include "elements/object_loader.h"
#include "elements/plain_alembics.h"
#include "logging/log.h"
#include "ui/label.h"

// Collects 20 particles, then puts an object of its own into the level: a cube or a gas
// balloon, made once from its object file and afterwards taken back and put in again. The level
// owns the object while it is in play; the generator holds it while it is taken back, and
// taking it back twice is harmless.
template <class In>
class GeneratorAlembic : public ObjectAlembic<In, HandOnEverything>, public Generator {
    using Base = ObjectAlembic<In, HandOnEverything>;

  public:
    static constexpr std::uint16_t wanted = 20;

    void objectLost() override { out_ = false; }

    // Counts what came in, consumed; at 20 the generator is full.
    void step() override {
        ParticleQueue& taken = this->inputPolicy().inputQueue;
        if (!taken.empty()) {
            count_ =
                static_cast<std::uint16_t>(std::min<std::size_t>(count_ + taken.size(), wanted));
            taken.clear();
        }
        if (count_ == wanted) {
            full_ = true;
        }
        if (label_ != nullptr) {
            showCount(*label_, wanted - count_);
        }
    }

    // Collecting again from 0, its object taken back, every layer at frame 0.
    void reset() override {
        full_ = false;
        out_ = false;
        count_ = 0;
        takeBack();
        for (const auto& layer : this->getLayers()) {
            layer->setFrame(0);
        }
        if (label_ != nullptr) {
            showCount(*label_, wanted);
        }
    }
    bool overlapsOthers() const override { return false; }

    std::uint16_t getCount() const { return count_; }
    bool isFull() const { return full_; }
    // The released object is in play.
    bool isOut() const { return out_; }
    FallingObstacle* getObject() const { return object_; }
    const vantrel::ui::Label* getLabel() const { return label_; }

  protected:
    GeneratorAlembic(GameObjectKind kind) {
        this->setKind(kind);
        this->setMovable(false);
    }
    // A copy for play, with its label.
    GeneratorAlembic(const GeneratorAlembic& prototype, GameObjectKind kind,
                     const CounterLabelStyle& labelStyle)
        : Base(prototype) {
        this->setKind(kind);
        this->setMovable(false);
        label_ = addCounterLabel(*this->getSprite(), labelStyle);
    }

    // The object to put into the level: made from `path` the first time, else taken back from
    // the level. Null when the object file is refused or makes no cube or balloon (logged once).
    FallingObstacle* takeObject(std::string_view path) {
        if (object_ == nullptr) {
            if (refused_) {
                return nullptr;
            }
            std::unique_ptr<ObjectObstacle> made;
            try {
                made = this->getScene()->getObjectLoader().createObstacle(path);
            } catch (const ObjectFileError& error) {
                VANTREL_LOG(logERROR)
                    << "A generator cannot release " << path << ": " << error.what();
                refused_ = true;
                return nullptr;
            }
            auto* falling = dynamic_cast<FallingObstacle*>(made.get());
            if (falling == nullptr) {
                VANTREL_LOG(logERROR)
                    << "A generator cannot release " << path << ": it is no cube or balloon";
                refused_ = true;
                return nullptr;
            }
            made.release();
            held_.reset(falling);
            object_ = falling;
            falling->setFixtureUserData(static_cast<FixtureUserData*>(&userData_));
            return object_;
        }
        takeBack();
        return object_;
    }
    // The object goes into the level, which owns it from now on.
    void putObject() {
        this->getScene()->addObject(std::move(held_));
        out_ = true;
    }
    // Takes the object out of the level, when it is there.
    void takeBack() {
        if (object_ != nullptr && held_ == nullptr) {
            std::unique_ptr<GameObject> back = this->getScene()->removeObjects(object_);
            held_.reset(static_cast<FallingObstacle*>(back.release()));
        }
    }

  private:
    GeneratorUserData userData_{this};
    FallingObstacle* object_ = nullptr;
    // The object while it is not in the level.
    std::unique_ptr<FallingObstacle> held_;
    std::uint16_t count_ = 0;
    bool full_ = false;
    bool out_ = false;
    bool refused_ = false;
    vantrel::ui::Label* label_ = nullptr;
};
