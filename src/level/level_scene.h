#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <utility>

#include "Box2D/Dynamics/b2World.h"
#include "actors/fixture_user_data.h"
#include "actors/particle_art.h"
#include "actors/particle_kind.h"
#include "actors/removal_set.h"
#include "common/quad_tree.h"
#include "common/recursive_mutex.h"
#include "common/replacement_allocator.h"
#include "elements/alembic.h"
#include "elements/alembic_factory.h"
#include "elements/apparatus_world.h"
#include "elements/catalog/level_table.h"
#include "elements/game_object.h"
#include "elements/object_loader.h"
#include "engine/scene_graph/camera.h"
#include "engine/scene_graph/scene.h"
#include "fsm/fsm.h"
#include "level/contact_listener.h"
#include "level/level_result.h"
#include "level/level_widgets.h"
#include "ui/ui_root.h"

namespace vantrel::audio {
class AudioSource;
}  // namespace vantrel::audio

namespace vantrel::engine {
class ResourceManager;
}  // namespace vantrel::engine

namespace vantrel::graphics {
class Texture;
}  // namespace vantrel::graphics

namespace vantrel::animation {
class IAnimation;
}  // namespace vantrel::animation

namespace tav::ui_custom {
class BlinkingIcon;
}  // namespace tav::ui_custom

class SaveGame;

class ObjectTarget;
class Source;

// The game's state machine, through which the level asks for the next screens.
using GameStateMachine = vantrel::fsm::FSM<vantrel::fsm::GameState, vantrel::fsm::GameGroup>;

// One running level. It owns the physics world and everything that lives only while the level
// runs: the shared particle sources (one per state and colour), their tap sounds, the drains
// around the level and the camera. It steps the world at a fixed 1/60 s, at most once a frame,
// destroys after each step the particles consumed during it, and asks for the end of the level
// once every target is full.
//
// Built on the loading thread (constructor, addSource, loadImages), then run on the engine thread
// from activate on. Two recursive locks: the world lock (the world, its step with the contact
// callbacks, the removal set) and the objects lock (the object lists); the world lock may be
// held while the objects lock is taken, never the reverse.
class LevelScene : public vantrel::engine::Scene, public ApparatusWorld {
  public:
    // One physics step, as the f32 value 0.016666668.
    static constexpr float kStep = 1.0f / 60.0f;
    static constexpr std::size_t kSourceSoundSlots = 14;
    static constexpr std::uint32_t kWasteAllowance = 50;
    // Level-file pixels to the metre, as the camera offset is given.
    static constexpr float kLevelPixelsPerMetre = 160.0f;

    // level: {left x, top y, width, height} in metres, y up, as the level builder gives it
    // ({-width/2, +height/2, width, height}). Files are read through resources; screens are
    // requested from states, which outlives the scene.
    LevelScene(const vantrel::math::Rect& level,
               std::shared_ptr<const vantrel::engine::ResourceManager> resources,
               GameStateMachine& states);
    ~LevelScene() override;

    // The level starts: par time and camera offset from "config/levels.xml", the camera over
    // the level, the drains, the clocks at 0, the obstacles shown, the tap sounds playing; then
    // the in-level interface is asked for. A level table that cannot be read throws
    // vantrel::engine::ResourceError (LevelTableFile).
    void activate() override;
    // The level is left: objects deleted, prototypes and caches given up, the menu music back.
    void deactivate() override;
    // The background and the particles' images, which the level builder loads with the level, on
    // the loading thread. Throws vantrel::engine::ResourceError for one found nowhere or that
    // cannot be loaded.
    void loadImages();
    // Once the images are loaded.
    void draw() override;
    // One frame: the clock advances by dt; when it is at least a step ahead of the simulated
    // time, one physics step runs with everything that follows it.
    void update(double dt) override;
    vantrel::engine::Point screenToWorld(const vantrel::engine::Point& screen) const override;
    vantrel::engine::Point worldToScreen(const vantrel::engine::Point& world) const override;
    // The player's input: widgets get the event in screen units; a press elsewhere picks the
    // movable apparatus under it (handed to the selection ring) or starts dragging the camera;
    // wheel and pinch zoom; keys move the camera or nudge and turn the selected apparatus.
    void handleInputEvent(vantrel::input::InputEvent* event) override;

    // The level's source of the pair, made on first use; every caller of one pair gets the same
    // source. Stops on a colour outside 1..7 or a state outside 0..2.
    Source* getSource(ParticleColor color, ParticleState state) override;
    // Takes the object into the level, by its kind: obstacles, balloons and cubes, targets and
    // taps get a body in the world, their node joins the level's, and they are updated after
    // every step; static obstacles and targets are filed in the obstacle tree. Apparatus get
    // their bodies and sensors, work in this level and are updated after the other objects; a
    // fixed timer gets its colour marker. Returns the object, which the level owns from now
    // on. Stops on a kind it does not take.
    GameObject* addObject(std::unique_ptr<GameObject> object) override;
    // Takes a balloon or a cube out of the level (its node, its body, its place in the lists),
    // or an apparatus the player may move (its sound stopped, its bodies gone), and hands it
    // back; nothing happens to objects of other kinds, and null comes back.
    std::unique_ptr<GameObject> removeObjects(GameObject* object) override;
    // Where the level's objects come from: the prototypes live until the level is left.
    ObjectLoader& getObjectLoader() override { return objectLoader_; }
    AlembicFactory& getAlembicFactory() { return alembicFactory_; }
    // The apparatus in play, in the order they came.
    const std::list<std::unique_ptr<Alembic>, ReplacementAllocator<std::unique_ptr<Alembic>>>&
    getApparatus() const {
        return apparatus_;
    }

    // A gem was taken: its points go to the score, and a gem of 500, 1000 or 2000 points marks
    // its flag (blue 1, green 2, white 4).
    void addGemBonus(std::int32_t value) override;
    std::int32_t getScore() const { return score_; }
    std::uint32_t getGemFlags() const { return gemFlags_; }

    // A tap of the level file: the pair's source moved to the position (metres) and, for a
    // liquid or a gas, given a looping sound there in the next free sound slot.
    Source* addSource(ParticleState state, ParticleColor colour, const b2Vec2& position);
    // (Re)makes the four drain sensors just outside the level's edges.
    void createLostZones();
    // Inside the world lock, after each step: every source's update, in cache order, then the
    // balloons' lift.
    void afterStep();

    // From the contact listener, inside the step: the particle goes after the step.
    void removeParticle(b2Body* body) override;
    bool isPendingRemoval(b2Body* body) const override { return removals_.contains(body); }
    // From the contact listener: a particle of the watched state reached a drain.
    void countDrainedParticle(ParticleColor colour);

    // Every tap sound stops and the slots are given up; every apparatus sound stops too.
    void stopSounds();

    float getClock() const override { return clock_; }
    float getPhysicsTime() const { return physicsTime_; }
    // 1-based; 0 means no entry in "config/levels.xml". Set before activation.
    std::int32_t getLevelNumber() const { return levelNumber_; }
    void setLevelNumber(std::int32_t number) { levelNumber_ = number; }
    // The particle kind whose loss counts against the waste allowance; colour 0 for none.
    void setWatchedParticle(ParticleState state, ParticleColor colour);
    ParticleState getWatchedState() const { return watchedState_; }
    ParticleColor getWatchedColor() const { return watchedColor_; }
    std::uint32_t getWasteAllowance() const { return wasteAllowance_; }
    // Seconds; from "config/levels.xml" at activation.
    std::int32_t getParTime() const { return parTime_; }
    bool areSoundsStopped() const { return soundsStopped_; }
    std::size_t getSourceSoundCount() const { return sourceSoundCount_; }
    const std::shared_ptr<vantrel::audio::AudioSource>& getSourceSound(std::size_t slot) const;

    const vantrel::math::Rect& getLevelRect() const { return getExtents(); }
    vantrel::engine::Camera& getCamera() { return camera_; }
    const vantrel::engine::Camera& getCamera() const { return camera_; }
    // The part of the world the camera shows: {left, top, width, height}, y up.
    vantrel::math::Rect visibleRect() const;
    b2World& getWorld() { return world_; }
    const RemovalSet& getRemovalSet() const { return removals_; }
    // The level's widgets hang under it, drawn over the level in screen units.
    vantrel::ui::UIRoot& getInterfaceRoot() { return interfaceRoot_; }
    // Target order.
    const std::list<ObjectTarget*, ReplacementAllocator<ObjectTarget*>>& getTargets() const {
        return targets_;
    }
    // The wanted particles that all targets together still wait for.
    std::uint32_t remainingParticles() const;
    // The drain sensor bodies: left, right, top, bottom (null before the first createLostZones).
    const std::array<b2Body*, 4>& getDrains() const { return drains_; }

    // --- The player's hand
    // The movable apparatus whose sprite holds the world point at the hit scale: the one drawn
    // on top, and of equal z the later one; null for none.
    Alembic* pickAlembic(const vantrel::engine::Point& world, float hitScale) const;
    // The pointer holds the apparatus (or nothing) at the world point; the apparatus comes to
    // the front of its siblings.
    void grabAlembic(const vantrel::engine::Point& world, Alembic* apparatus);
    // Arrows move the camera, or with Space the selected apparatus; Shift with Left or Right
    // turns a rotatable selected apparatus by a degree.
    void handleKey();
    // Red and opaque where the apparatus overlaps something, white where it is free; unless
    // keepGhostState, a blocked apparatus becomes a ghost and a free one solid.
    void checkPlacement(Alembic& apparatus, bool keepGhostState);
    // An apparatus reaching out of the level glides back inside over 0.25 s, and is then
    // checked for placement.
    void checkBoundaries(Alembic& apparatus);
    // The player turns the apparatus to the node angle (degrees, counter-clockwise in the
    // world); it is judged at once.
    void turnApparatus(Alembic& apparatus, float degrees);
    // The player lets go of the apparatus: its bodies come to where it lies, it is judged, and
    // it is brought back inside the level.
    void releaseApparatus(Alembic& apparatus);
    // The pointer lets go of what it holds, with no release to come (the pause menu takes it):
    // an apparatus being moved or turned goes back to where the press found it.
    void cancelDrag();
    Alembic* getGrabbedAlembic() const { return grabbedAlembic_; }
    vantrel::engine::Point getGrabOffset() const { return grabOffset_; }
    vantrel::ui::UINode* getGrabbedWidget() const { return grabbedWidget_; }
    bool isPinching() const { return pinch_.active; }

    // The widgets of the in-level interface the level works with: the selection circle and the
    // popup are children of the interface root; the in-game interface holds the stock and the
    // clock. Set before the level is played; null to let go.
    void setSelection(ApparatusSelection* selection) { selection_ = selection; }
    void setBonusPopup(BonusPopup* popup) { popup_ = popup; }
    void setLevelClock(LevelClock* clock) { levelClock_ = clock; }
    // The icon of the watched particle, which pulses at each one lost; null for none.
    void setWasteDisplay(tav::ui_custom::BlinkingIcon* icon) { wasteDisplay_ = icon; }

    // --- Score and the end of the level
    std::size_t getQueuedBonusTexts() const { return bonusTexts_.size(); }
    // Every target is full: the success sound, the camera's flight to a target while the
    // interface fades, then finishLevel.
    void showLevelCompleted();
    // The result is handed over, then the menus that follow are asked for.
    void finishLevel();
    // What finishLevel hands the result to before it asks for the menus that follow (none: the
    // scene only keeps it), and the save whose profile decides the evolution pages (none: stage
    // 0).
    using ResultHandOver = std::function<void(const LevelResult&)>;
    void setResultHandOver(ResultHandOver handOver) { handOver_ = std::move(handOver); }
    // The result of the last finishLevel.
    const LevelResult& getLevelResult() const { return result_; }
    void setSaveGame(const SaveGame* save) { save_ = save; }
    // Play again from the start, in the same scene: placed apparatus back to the stock, no
    // particles, clocks at 0; taken gems stay taken.
    void restart();
    // Playing tap and apparatus sounds pause; resuming takes them on where they were.
    void pauseSourceSounds();
    void resumeSourceSounds();
    // Every tap sound of a slot in use is played, whatever it was doing; then the node leaves its
    // parent, if it has one, and is deleted.
    void playSourceSoundsAndDiscard(std::unique_ptr<vantrel::engine::Node> node);

  private:
    using ObjectList =
        std::list<std::unique_ptr<GameObject>, ReplacementAllocator<std::unique_ptr<GameObject>>>;

    // One physics step and what follows it.
    void step();
    // The tap sound of a slot in use; every such slot holds one.
    vantrel::audio::AudioSource& soundInSlot(std::size_t slot) const;
    // Destroys the particles of the removal set.
    void removeParticles();
    // The level's entry of "config/levels.xml": par time and camera offset.
    void readLevelEntry();
    void placeCamera();
    // A static body at the origin, for an object to bind.
    b2Body* createObjectBody();
    // Shown while the part of the level that holds the node's box is active.
    void fileInObstacleTree(vantrel::engine::Node& node);
    // Buoyancy and drag for every balloon whose body is in play.
    void liftBalloons();
    // A fixed timer's marker in its colour, behind it, which flashes as particles come in.
    void addColourMarker(Alembic& timer);
    // An apparatus the player may move leaves the level, to the caller; null for the others.
    std::unique_ptr<GameObject> removeApparatus(Alembic& apparatus);
    // Deletes the objects, then the prototypes and the tables they were made from, and gives
    // the obstacle tree's memory back.
    void releaseObjects();

    std::shared_ptr<const vantrel::engine::ResourceManager> resources_;
    GameStateMachine& states_;

    float clock_ = 0.0f;
    float physicsTime_ = 0.0f;
    RemovalSet removals_;
    std::shared_ptr<vantrel::graphics::Texture> background_;
    ParticleArt particleArt_;
    vantrel::engine::Camera camera_;
    ContactListener contactListener_;
    // Index: state x 7 + (colour - 1).
    std::array<std::unique_ptr<Source>, kParticleStateCount * kParticleColorCount> sources_;
    std::array<std::shared_ptr<vantrel::audio::AudioSource>, kSourceSoundSlots> sourceSounds_;
    std::size_t sourceSoundCount_ = 0;
    vantrel::engine::RecursiveMutex objectsLock_;
    // Obstacles, balloons, cubes, targets and taps, updated after every step; the level owns
    // them. The target and balloon lists only refer to some of them.
    ObjectList updateList_;
    std::list<GameObject*, ReplacementAllocator<GameObject*>> balloons_;
    std::list<ObjectTarget*, ReplacementAllocator<ObjectTarget*>> targets_;
    // Updated after the objects above.
    std::list<std::unique_ptr<Alembic>, ReplacementAllocator<std::unique_ptr<Alembic>>> apparatus_;

    std::int32_t levelNumber_ = 0;
    std::int32_t parTime_ = level_table::kDefaultParTime;
    vantrel::ui::UIRoot interfaceRoot_{this};
    std::uint32_t wasteAllowance_ = kWasteAllowance;
    std::int32_t score_ = 0;
    std::uint32_t gemFlags_ = 0;
    ParticleState watchedState_ = state_liquid;
    ParticleColor watchedColor_ = color_none;
    // Static obstacles and targets: shown as the tree activates their part of the level.
    vantrel::QuadTreeNode obstacleTree_;
    DrainUserData drainUserData_;
    // Left, right, top, bottom.
    std::array<b2Body*, 4> drains_{};
    b2World world_;
    vantrel::engine::RecursiveMutex worldLock_;
    ObjectLoader objectLoader_;
    AlembicFactory alembicFactory_;
    // "offset_x" and "offset_y" of the level's entry, in level pixels.
    vantrel::engine::Point cameraOffset_;
    bool soundsStopped_ = false;

    // The pinch as it began: screen points, zoom, and the world centre with the camera's
    // distance and unit direction to it.
    struct Pinch {
        vantrel::engine::Point first;
        vantrel::engine::Point second;
        bool active = false;
        float zoom = 1.0f;
        float distance = 0.0f;
        vantrel::engine::Point direction;
        vantrel::engine::Point centre;
    };
    // The text is looked up when it is shown, so a level without an interface reads no lists.
    struct BonusText {
        std::uint32_t kind;
        std::uint32_t gemFlag;
    };

    void pointerPressed(vantrel::input::InputEvent& screenEvent,
                        const vantrel::engine::Point& world);
    void beginPinch(const vantrel::input::InputEvent& screenEvent);
    void movePinch(const vantrel::input::InputEvent& screenEvent);
    // The widget under the point, through the interface root.
    vantrel::ui::UINode* widgetAt(const vantrel::engine::Point& point);
    // The next queued bonus text slides in once the previous one has left.
    void showNextBonusText();
    // The end of a glide back into the level.
    void glideEnded(Alembic* apparatus);
    // Stops the glides of the apparatus, or every glide for null.
    void stopGlides(const Alembic* apparatus);
    // The selection ring lets go and nothing is grabbed.
    void dropSelection();

    vantrel::ui::UINode* grabbedWidget_ = nullptr;
    Alembic* grabbedAlembic_ = nullptr;
    vantrel::engine::Point grabOffset_;
    Pinch pinch_;
    ApparatusSelection* selection_ = nullptr;
    BonusPopup* popup_ = nullptr;
    LevelClock* levelClock_ = nullptr;
    tav::ui_custom::BlinkingIcon* wasteDisplay_ = nullptr;
    std::list<BonusText> bonusTexts_;
    std::weak_ptr<vantrel::animation::IAnimation> bonusAnimation_;
    // A glide moves its apparatus and reports its end about it, so it must not outlive it.
    struct RunningGlide {
        const Alembic* apparatus;
        std::weak_ptr<vantrel::animation::IAnimation> animation;
    };
    std::vector<RunningGlide> glides_;
    LevelResult result_;
    ResultHandOver handOver_;
    const SaveGame* save_ = nullptr;
};
