#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "actors/particle_kind.h"
#include "elements/alembic_user_data.h"
#include "elements/catalog/apparatus_objects.h"
#include "elements/object_obstacle.h"

class ApparatusWorld;
class b2World;

namespace vantrel::audio {
class AudioSource;
class AudioSystem;
}  // namespace vantrel::audio

// Base of every apparatus of a level, fixed by the level or placed by the player: an obstacle
// whose layers each get a static body of their own, with up to 8 input sensors through which
// particles enter, up to 8 attractor sensors that pull particles towards the inputs, up to 8
// output points where particles leave, an optional sound of its own, a ghost form while it is
// dragged and a test whether it overlaps anything solid. What happens to particles in between
// is the business of the subclasses; the base takes none in.
//
// Fixtures point at the records inside the apparatus, so it must not move in memory while it is
// in the world.
class Alembic : public ObjectObstacle {
  public:
    static constexpr std::size_t maxInputs = apparatus_objects::maxInputSensors;
    static constexpr std::size_t maxOutputs = apparatus_objects::maxOutputPoints;

    // A prototype, to load an object file into: movable by the player, not rotatable.
    Alembic();
    // Destroys the layer bodies (their fixtures no longer report to this apparatus first).
    ~Alembic() override;

    // The layer bodies follow the node when it has moved or turned; then the layers step.
    void update(float dt) override;

    // A copy for play, of the object's own class.
    virtual std::unique_ptr<Alembic> clone() const;
    // The output policy's step: particles inside move on.
    virtual void step() {}
    // Particles waiting at the outputs leave.
    virtual void emitOutputs() {}

    // Every layer with fixtures in physics_db gets a static body of its own; its sensors become
    // the inputs and attractors, and each attractor pulls towards its nearest input.
    virtual void addToWorld(b2World& world);
    // The layer bodies are destroyed; nothing is attracted any more.
    virtual void removeFromWorld();

    // The contact listener offers a particle that touched an input sensor; the apparatus takes
    // it (into the level's removal set) or lets it flow on.
    virtual void inputLiquid(b2Body* /*particle*/) {}
    virtual void inputGas(b2Body* /*particle*/) {}
    virtual void inputSolid(b2Body* /*particle*/) {}
    // The input of the particle's state.
    void input(ParticleState state, b2Body* particle);

    // Holds no particles.
    virtual bool isEmpty() const { return true; }
    // Half transparent, and its bodies neither collide nor sense: while the player drags it.
    virtual void setGhost();
    virtual void clearGhost();
    // Whether an attractor should pull such a particle: whether an input would take it.
    virtual bool attracts(ParticleState /*state*/, ParticleColor /*colour*/) const { return false; }
    // Whether a body of the apparatus touches solid matter of another object: a body without a
    // record that is not a particle.
    virtual bool overlapsOthers() const;

    // After each step: every attracted particle restarts from rest towards its attractor's
    // pull point at 60 m/s^2, gravity cancelled.
    void attractParticles();

    // The newest entry of the particle leaves the attractor's list: it left the sensor.
    static void release(AlembicAttractorData& attractor, b2Body* particle);

    // The sound, made by `audio`; every copy asks `audio` for an instance of its own.
    void setSound(std::shared_ptr<vantrel::audio::AudioSource> sound,
                  vantrel::audio::AudioSystem& audio);
    const std::shared_ptr<vantrel::audio::AudioSource>& getSound() const { return sound_; }

    ApparatusWorld* getScene() const { return scene_; }
    void setScene(ApparatusWorld* scene) { scene_ = scene; }

    // The type name the stock knows it by ("solid_filter" loads the filter's file and is named
    // "filter", but goes back to the stock as what it was).
    const std::string& getStockType() const { return stockType_; }
    void setStockType(std::string_view type) { stockType_ = type; }

    bool isRotatable() const { return (flags_ & rotatableFlag) != 0; }
    void setRotatable(bool rotatable) { setFlag(rotatableFlag, rotatable); }
    bool isMovable() const { return (flags_ & movableFlag) != 0; }
    void setMovable(bool movable) { setFlag(movableFlag, movable); }
    // Empty at the last update; the level sets it when it pauses or stops apparatus sounds.
    bool wasEmpty() const { return (flags_ & emptyFlag) != 0; }
    void setWasEmpty(bool empty) { setFlag(emptyFlag, empty); }

    std::size_t getInputCount() const { return inputCount_; }
    std::size_t getAttractorCount() const { return attractorCount_; }
    const AlembicInputData& getInput(std::size_t i) const { return inputs_.at(i); }
    const AlembicAttractorData& getAttractor(std::size_t i) const { return attractors_.at(i); }
    std::size_t getOutputCount() const { return outputCount_; }
    // Output i of the table in world coordinates; the table lists the layers' output points in
    // layer order.
    vantrel::engine::Point getOutputPoint(std::size_t i) const;

    // The layer bodies follow the node when it has moved or turned since the last time.
    void followBody();

  protected:
    // Every layer steps its frames.
    void updateLayers(float dt);
    // The first layer shows its last frame; so does a first layer of one frame or none.
    bool firstLayerAtLastFrame() const;

    // A copy for play: kind 2, movable, the prototype's rotatable flag, its own sound instance,
    // an output table over its layers' output points; no records filled, no scene.
    Alembic(const Alembic& prototype);

    // The sound follows the empty state: it resumes (placed at the node) when particles have
    // come in, and pauses when the last has left.
    void updateEmptyState();
    // Emits a particle of the record's kind at `at` and pushes it outwards from the node with a
    // force of mass x push x `scale` along the unit direction; returns the body.
    b2Body* emitParticle(ParticleState state, ParticleColor colour,
                         const vantrel::engine::Point& at, float push, float scale);
    // Whether the particle may still be taken: not once an input has taken it during this step
    // (it waits in the level's removal set).
    bool isOffered(b2Body* particle) const;
    // The colour of the source that emitted the particle.
    static ParticleColor colourOf(const b2Body& particle);

    std::size_t nextOutput() const { return outputCursor_; }
    void setNextOutput(std::size_t cursor) { outputCursor_ = cursor; }

  private:
    static constexpr std::uint8_t rotatableFlag = 1;
    static constexpr std::uint8_t movableFlag = 2;
    static constexpr std::uint8_t emptyFlag = 4;

    struct OutputEntry {
        std::uint8_t layer;
        std::uint8_t point;
    };

    void setFlag(std::uint8_t flag, bool on) {
        flags_ = on ? static_cast<std::uint8_t>(flags_ | flag)
                    : static_cast<std::uint8_t>(flags_ & ~flag);
    }
    // Turns the sensors of a new layer body into input and attractor records.
    void registerSensors(b2Body& body);
    // Every attractor pulls towards the centre of its nearest input.
    void aimAttractors();
    // Destroys the layer bodies; with `silently`, their fixtures lose their records first so
    // that the contacts ending do not reach this apparatus.
    void destroyBodies(bool silently);

    std::array<AlembicInputData, maxInputs> inputs_;
    std::array<AlembicAttractorData, maxInputs> attractors_;
    std::uint16_t inputCount_ = 0;
    std::uint16_t attractorCount_ = 0;
    ApparatusWorld* scene_ = nullptr;
    std::array<OutputEntry, maxOutputs> outputs_{};
    std::size_t outputCursor_ = 0;
    std::size_t outputCount_ = 0;
    std::shared_ptr<vantrel::audio::AudioSource> sound_;
    vantrel::audio::AudioSystem* audio_ = nullptr;
    std::uint8_t flags_ = movableFlag;
    std::string stockType_;
};
