/*
 * Runs one level as a scene: a Box2D world with gravity along −y, particle sources kept per state
 * and colour, targets, obstacles, balloons and apparatus, a camera over the level and a quad-tree
 * that shows obstacles and targets by region. Building adds objects through addObject and
 * addSource; activate reads the level table entry, places the camera, makes the drain zones and
 * starts the tap sounds; update advances the clock and calls step at most once a frame. worldLock_
 * guards the world and objectsLock_ the object lists. deactivate or the destructor releases the
 * objects and shared caches.
 */
#include "level/level_scene.h"

#include <tinyxml.h>

#include <cmath>
#include <cstdlib>
#include <mutex>

#include "Box2D/Collision/Shapes/b2PolygonShape.h"
#include "actors/buoyancy.h"
#include "actors/make_source.h"
#include "animations/frame_based_animation.h"
#include "audio/audio_system.h"
#include "elements/catalog/level_table.h"
#include "elements/layer_frames_db.h"
#include "elements/object_source.h"
#include "elements/object_target.h"
#include "elements/physics_db.h"
#include "elements/timer.h"
#include "elements/units.h"
#include "engine/resources/resource_manager.h"
#include "engine/runtime/engine.h"
#include "engine/scene_graph/sprite.h"
#include "graphics/renderer.h"
#include "graphics/texture.h"
#include "graphics/texture_manager.h"
#include "level/level_table_file.h"
#include "logging/assertion.h"
#include "logging/log.h"
#include "platform/linux/display_mode.h"
#include "platform/linux/opengl_view.h"
#include "profile/save_game.h"
#include "ui_custom/blinking_icon.h"

namespace {

using vantrel::engine::Point;
using vantrel::math::Rect;

// Screen pixels to the metre at zoom 1.
constexpr float kMetresPerScreenPixel = 0.00625f;
// The part of the background image stretched over the screen.
constexpr Rect kBackgroundRegion{0.0f, 0.0f, 1280.0f, 720.0f};

// The quad-tree's switch: an obstacle or target is drawn while its part of the level is active.
void showNode(void* node, bool active) {
    // The tree hands back the pointers fileInObstacleTree stored, which are scene-graph nodes.
    static_cast<vantrel::engine::Node*>(node)->setVisible(active);
}

// The logical screen, whole units.
Point screenSize() {
    const vantrel::platform::DisplayMode& screen = vantrel::platform::currentDisplayMode;
    return {std::trunc(screen.width), std::trunc(screen.height)};
}

// A camera offset of the level's entry; 0, the level's own centre, when it is missing or cannot
// be used (the data check refuses such a table, but the game must still show the level).
float readOffset(const TiXmlElement& entry, const char* name, std::int32_t levelNumber) {
    // A missing attribute quietly gives 0 and a faulty one is logged first; only text for which
    // offsetFault reports nothing reaches strtof.
    const char* text = entry.Attribute(name);
    if (text == nullptr) {
        return 0.0f;
    }
    if (const auto fault = level_table::offsetFault(text)) {
        VANTREL_LOG(logERROR) << "config/levels.xml, level " << levelNumber << ": \"" << name
                              << "\" " << *fault << "; the level is centred instead";
        return 0.0f;
    }
    return std::strtof(text, nullptr);
}

}  // namespace

// resources_ is dereferenced by objectLoader_ and alembicFactory_ after being moved in, which
// holds only while it is declared before them, as members are built in declaration order. Gravity
// of −9.81 along y means world y points up, the opposite of screen y.
LevelScene::LevelScene(const Rect& level,
                       std::shared_ptr<const vantrel::engine::ResourceManager> resources,
                       GameStateMachine& states)
    : resources_(std::move(resources)),
      states_(states),
      camera_(Rect{}),
      contactListener_(*this),
      obstacleTree_(0, level.x, level.y, level.width, level.height, &showNode),
      world_(b2Vec2(0.0f, -9.81f)),
      objectLoader_(*resources_, vantrel::audio::AudioSystem::instance()),
      alembicFactory_(*resources_, vantrel::audio::AudioSystem::instance()) {
    setExtents(level);
    // The drain sensors made in createLostZones carry this user data; its tag sets them apart from
    // other fixtures.
    drainUserData_.tag = UDDrainTag;
    // Forces applied between steps (gas lift, buoyancy) act for one step only.
    world_.SetAutoClearForces(true);
    world_.SetContactListener(&contactListener_);
}

// A level that was built but never run gives back here what deactivation would have.
LevelScene::~LevelScene() {
    // releaseObjects may run twice, in deactivate and here; the second run finds the lists empty.
    releaseObjects();
}

// Order matters: readLevelEntry sets cameraOffset_ before placeCamera uses it, and the drain zones
// and tree take the level rect set at construction. The tap sounds played here were made by
// addSource while the level was built; the in-game interface is pushed last.
void LevelScene::activate() {
    Scene::activate();
    getRoot().addChild(&interfaceRoot_);
    readLevelEntry();
    score_ = 0;
    wasteAllowance_ = kWasteAllowance;
    placeCamera();
    createLostZones();
    // Both clocks start at 0, so the first physics step comes once a full kStep of frame time has
    // passed.
    clock_ = 0.0f;
    physicsTime_ = 0.0f;
    obstacleTree_.activate(getLevelRect());
    for (std::size_t slot = 0; slot < sourceSoundCount_; ++slot) {
        sourceSounds_[slot]->play();
    }
    states_.postRequest("game::in_game_ui", vantrel::fsm::FSMRequestType::Push);
}

void LevelScene::deactivate() {
    background_.reset();
    // The listener goes before releaseObjects, so the bodies destroyed then raise no callbacks
    // into a scene being torn down; Box2D reports the end of touching contacts when a body is
    // destroyed.
    world_.SetContactListener(nullptr);
    // The sounds may already have been stopped by step when the last particle was delivered.
    if (!soundsStopped_) {
        stopSounds();
    }
    releaseObjects();
    // The interface root is the scene's own, the sources belong to the cache.
    while (vantrel::engine::Node* child = getRoot().getFirstChild()) {
        child->removeFromParent();
    }
    Scene::deactivate();
    vantrel::animation::FrameAnimationLibrary::instance().clear();
    // A level run without the engine (tools, tests) has no caches to purge.
    if (vantrel::engine::Engine* engine = vantrel::engine::Engine::existingInstance()) {
        engine->schedulePurgeCaches();
    }
    vantrel::audio::AudioSystem& audio = vantrel::audio::AudioSystem::instance();
    // The menu music resumes at the saved volume when a save is attached, and the audio listener
    // returns to the origin.
    audio.playMusic("audio/music/main_theme.wav");
    if (save_ != nullptr) {
        audio.setMusicVolume(save_->options.musicVolume);
    }
    audio.setListenerPosition({});
}

void LevelScene::loadImages() {
    // getSource passes particleArt_ to makeSource for each new source.
    particleArt_.load(*resources_);
    background_ = vantrel::graphics::TextureManager::instance().loadTexture(
        {0, 1, false, 0.0f, 0.0f}, *resources_, "level_images/background_01.png");
}

void LevelScene::draw() {
    vantrel::graphics::Renderer& renderer = vantrel::graphics::Renderer::instance();
    vantrel::platform::OpenGLView& view = vantrel::platform::OpenGLView::instance();
    const Point screen = screenSize();
    view.begin2D(renderer);
    // The 1280 × 720 region of the background is stretched over the whole screen in a 2D pass
    // before the world is drawn over it.
    renderer.drawTexture(vantrel::math::Matrix2x3{}, 0xFFFFFFFFu, background_, kBackgroundRegion,
                         {0.0f, 0.0f, screen.x, screen.y});
    view.end2D(renderer);

    // World metres around the camera, before the zoom, which the camera matrix applies.
    const float viewWidth = camera_.getViewWidth();
    const float viewHeight = camera_.getViewHeight();
    // The projection is centred on the origin, half a view to each side.
    view.setProjection(-viewWidth * 0.5f, viewHeight * 0.5f, viewWidth, viewHeight);
    float cameraMatrix[16];
    camera_.getMatrix(cameraMatrix);
    view.setModelViewMatrix(cameraMatrix);
    getRoot().draw(visibleRect());
}

void LevelScene::update(double dt) {
    const float newClock = clock_ + static_cast<float>(dt);
    clock_ = newClock;
    if (levelNumber_ != 0 && wasteDisplay_ != nullptr) {
        wasteDisplay_->update(static_cast<float>(dt));
    }
    camera_.update(static_cast<float>(dt));
    if (selection_ != nullptr) {
        selection_->update();
    }
    // The gap is taken in double so the comparison with one step is not rounded to float.
    if (static_cast<double>(newClock) - static_cast<double>(physicsTime_) >=
        static_cast<double>(kStep)) {
        // What the step's callbacks and updates read is the simulated time at its end.
        clock_ = physicsTime_ + kStep;
        step();
    }
    // The clock counts real time; the simulation never steps twice to catch up.
    clock_ = newClock;
    vantrel::audio::AudioSystem::instance().setListenerPosition({camera_.getX(), camera_.getY()});
}

void LevelScene::step() {
    {
        // Box2D step with 3 velocity and 3 position iterations; afterStep runs under the same lock
        // so sources, attraction and lift see the world as the step left it.
        std::lock_guard lock(worldLock_);
        world_.Step(kStep, 3, 3);
        afterStep();
    }
    physicsTime_ += kStep;
    {
        std::lock_guard lock(objectsLock_);
        // Object updates hold objectsLock_, so addObject and the removals cannot change the lists
        // mid-loop.
        for (const std::unique_ptr<GameObject>& object : updateList_) {
            object->update(kStep);
        }
        for (const std::unique_ptr<Alembic>& apparatus : apparatus_) {
            apparatus->update(kStep);
        }
    }
    {
        std::lock_guard lock(worldLock_);
        // Bodies queued through removeParticle are destroyed only here, outside world_.Step, where
        // Box2D allows destroying them.
        removeParticles();
    }
    const std::uint32_t remaining = remainingParticles();
    showNextBonusText();
    // When no target needs more particles the level ends: the end request is posted, the level
    // clock stops, the whole level is made active in the tree so every obstacle shows, and the
    // sounds stop.
    if (remaining == 0) {
        states_.postRequest("game::terminate_level", vantrel::fsm::FSMRequestType::Push);
        if (levelClock_ != nullptr) {
            levelClock_->stopTicking();
        }
        obstacleTree_.activate(getLevelRect());
        stopSounds();
    }
}

void LevelScene::afterStep() {
    // Source slots are filled on first request by getSource, so empty ones are skipped.
    for (const std::unique_ptr<Source>& source : sources_) {
        if (source) {
            source->update(kStep);
        }
    }
    for (const std::unique_ptr<Alembic>& apparatus : apparatus_) {
        apparatus->attractParticles();
    }
    // Forces added here act during the next Step and are then cleared by auto-clear.
    liftBalloons();
}

void LevelScene::liftBalloons() {
    // balloons_ is filled only with aerostats in addObject, so the cast to ObjectObstacle holds.
    for (GameObject* balloon : balloons_) {
        b2Body* body = static_cast<ObjectObstacle*>(balloon)->getBody();
        if (body == nullptr || !body->IsActive()) {
            continue;
        }
        const vantrel::math::Rect box = balloon->getSprite()->getBoundingBox(1.0f);
        // The buoyancy volume is the sprite's area at scale 1, such as 0.4 for a 0.5 × 0.8 box.
        applyBuoyancy(*body, box.width * box.height, world_.GetGravity());
    }
}

std::uint32_t LevelScene::remainingParticles() const {
    // Summed wide: 16-bit counts of several targets must not wrap to 0 together.
    std::uint32_t remaining = 0;
    for (const ObjectTarget* target : targets_) {
        remaining += target->getRemaining();
    }
    return remaining;
}

void LevelScene::removeParticles() {
    for (b2Body* body : removals_.takeAll()) {
        // Each body is first forgotten by the source that made it, so the source keeps no pointer
        // to a destroyed body.
        sourceOfParticle(*body)->forgetParticle(body);
        world_.DestroyBody(body);
    }
}

// Screen y grows down and world y up. Example: a 1280 × 720 screen, an 8 × 4.5 m view, zoom 1 and
// the camera at (0, 0) map the top-right corner (1280, 0) to (4, 2.25); at zoom 2 it maps to (2,
// 1.125).
Point LevelScene::screenToWorld(const Point& screen) const {
    const Point size = {vantrel::platform::currentDisplayMode.width,
                        vantrel::platform::currentDisplayMode.height};
    const float zoom = camera_.getZoom();
    return {
        camera_.getX() + ((screen.x - size.x * 0.5f) / size.x * camera_.getViewWidth()) / zoom,
        camera_.getY() + (-camera_.getViewHeight() * ((screen.y - size.y * 0.5f) / size.y)) / zoom};
}

// The inverse of screenToWorld: with the same numbers, (4, 2.25) gives 1280 × 0.5 + 640 = 1280 and
// 720 × −0.5 + 360 = 0.
Point LevelScene::worldToScreen(const Point& world) const {
    const Point size = {vantrel::platform::currentDisplayMode.width,
                        vantrel::platform::currentDisplayMode.height};
    const float zoom = camera_.getZoom();
    return {
        size.x * (zoom * (world.x - camera_.getX()) / camera_.getViewWidth()) + size.x * 0.5f,
        size.y * (-(zoom * (world.y - camera_.getY())) / camera_.getViewHeight()) + size.y * 0.5f};
}

GameObject* LevelScene::addObject(std::unique_ptr<GameObject> object) {
    // The world lock is held for the whole call and objectsLock_ is taken inside it, so code
    // needing both must take the world lock first.
    std::lock_guard worldLock(worldLock_);
    GameObject* added = object.get();
    vantrel::engine::Node& root = getRoot();
    switch (object->getKind()) {
        case GameObjectKind::obstacle:
        case GameObjectKind::aerostat:
        case GameObjectKind::cube: {
            auto& obstacle = static_cast<ObjectObstacle&>(*object);
            // Aerostats and cubes lose any body they had before a new default one is bound; fixed
            // obstacles go straight to binding.
            if (obstacle.getKind() != GameObjectKind::obstacle) {
                obstacle.destroyBody();
            }
            obstacle.bindBody(createObjectBody());
            vantrel::engine::Node* node = obstacle.getSprite();
            node->removeFromParent();
            root.addChild(node);
            // Only fixed obstacles are filed in the tree, so its switching of visibility leaves
            // aerostats and cubes shown.
            if (obstacle.getKind() == GameObjectKind::obstacle) {
                fileInObstacleTree(*node);
            }
            std::lock_guard objectsLock(objectsLock_);
            if (obstacle.getKind() == GameObjectKind::aerostat) {
                // balloons_ and targets_ keep plain pointers to objects owned by updateList_.
                balloons_.push_back(added);
            }
            updateList_.push_back(std::move(object));
            break;
        }
        case GameObjectKind::target: {
            auto& target = static_cast<ObjectTarget&>(*object);
            target.bindBody(createObjectBody());
            target.setSound(vantrel::audio::AudioSystem::instance().createSource(
                "audio/sfx/target.wav", false, 0.5f, {}));
            fileInObstacleTree(*target.getSprite());
            fileInObstacleTree(*target.getIndicator());
            root.addChild(target.getSprite());
            root.addChild(target.getIndicator());
            std::lock_guard objectsLock(objectsLock_);
            targets_.push_back(&target);
            updateList_.push_back(std::move(object));
            break;
        }
        case GameObjectKind::objectSource: {
            auto& tap = static_cast<ObjectSource&>(*object);
            tap.bindBody(createObjectBody());
            root.addChild(tap.getSprite());
            const Source& bound = tap.getSource();
            // Taps share the scene's source of their colour and state, made on first use, which is
            // then opened as a tap.
            Source* source = getSource(bound.getColor(), bound.getState());
            source->openAsTap();
            std::lock_guard objectsLock(objectsLock_);
            updateList_.push_back(std::move(object));
            break;
        }
        case GameObjectKind::apparatus:
        case GameObjectKind::blower:
        case GameObjectKind::button:
        case GameObjectKind::fillButton:
        case GameObjectKind::cubeGenerator:
        case GameObjectKind::gasGenerator: {
            auto& apparatus = static_cast<Alembic&>(*object);
            apparatus.setScene(this);
            apparatus.addToWorld(world_);
            root.addChild(apparatus.getSprite());
            {
                std::lock_guard objectsLock(objectsLock_);
                // Ownership moves to apparatus_ as an Alembic; `added` and the apparatus reference
                // stay valid because the object itself does not move.
                apparatus_.emplace_back(static_cast<Alembic*>(object.release()));
            }
            if (!apparatus.isMovable() && apparatus.getName().starts_with("timer")) {
                addColourMarker(apparatus);
            }
            if (apparatus.isMovable()) {
                checkPlacement(apparatus, false);
            }
            break;
        }
        default:
            VANTREL_ASSERT(false && "Unknown object type!");
    }
    return added;
}

void LevelScene::addColourMarker(Alembic& apparatus) {
    // Apparatus that are not Timers get no marker, whatever their name.
    auto* timer = dynamic_cast<Timer*>(&apparatus);
    if (timer == nullptr) {
        return;
    }
    std::shared_ptr<vantrel::graphics::Texture> image =
        loadLevelMask(*resources_, "level_images/obstacle_sprite.raw");
    const float width = image->imageWidth;
    const float height = image->imageHeight;
    // The marker takes the image's pixel size and a world size of pixels over
    // objectPixelsPerMetre, starts fully transparent and sits behind the timer at z −1.
    auto marker =
        std::make_unique<vantrel::engine::Sprite>(width, height, width / objectPixelsPerMetre,
                                                  height / objectPixelsPerMetre, std::move(image));
    marker->setOpacity(0.0f);
    marker->setZ(-1.0f);
    const Rect box = timer->getSprite()->getBoundingBox(1.0f);
    // A timer taller than wide, such as a 1 × 3 box, gets its marker turned 90 degrees.
    if (box.height > box.width) {
        marker->setAngle(90.0f);
    }
    timer->setColourMarker(timer->getSprite()->addChild(std::move(marker)));
}

// Its way back to the stock is the in-level interface's, by the apparatus's stock type.
std::unique_ptr<GameObject> LevelScene::removeApparatus(Alembic& apparatus) {
    // Fixed apparatus stay in the level and nothing is returned.
    if (!apparatus.isMovable()) {
        return nullptr;
    }
    std::unique_ptr<GameObject> removed;
    {
        std::lock_guard objectsLock(objectsLock_);
        if (const auto& sound = apparatus.getSound()) {
            sound->stop();
        }
        // Its sound is stopped and it is marked empty before it leaves the list, as stopSounds
        // does for every apparatus.
        apparatus.setWasEmpty(true);
        for (auto entry = apparatus_.begin(); entry != apparatus_.end(); ++entry) {
            if (entry->get() == &apparatus) {
                removed = std::move(*entry);
                apparatus_.erase(entry);
                break;
            }
        }
    }
    // Its glide back inside the level would go on moving it and then judge it.
    stopGlides(&apparatus);
    apparatus.getSprite()->removeFromParent();
    // The objects lock was released before the world lock is taken, so the two are not held
    // together here.
    std::lock_guard worldLock(worldLock_);
    apparatus.removeFromWorld();
    return removed;
}

std::unique_ptr<GameObject> LevelScene::removeObjects(GameObject* object) {
    const GameObjectKind kind = object->getKind();
    // Apparatus and blowers go through removeApparatus; of the other kinds only aerostats and
    // cubes are removed, and any else gives nullptr with nothing changed.
    if (kind == GameObjectKind::apparatus || kind == GameObjectKind::blower) {
        return removeApparatus(static_cast<Alembic&>(*object));
    }
    if (kind != GameObjectKind::aerostat && kind != GameObjectKind::cube) {
        return nullptr;
    }
    object->getSprite()->removeFromParent();
    {
        std::lock_guard worldLock(worldLock_);
        static_cast<ObjectObstacle*>(object)->destroyBody();
    }
    std::lock_guard objectsLock(objectsLock_);
    balloons_.remove(object);
    for (auto entry = updateList_.begin(); entry != updateList_.end(); ++entry) {
        if (entry->get() == object) {
            std::unique_ptr<GameObject> removed = std::move(*entry);
            updateList_.erase(entry);
            return removed;
        }
    }
    return nullptr;
}

b2Body* LevelScene::createObjectBody() {
    b2BodyDef bodyDef;
    return world_.CreateBody(&bodyDef);
}

void LevelScene::fileInObstacleTree(vantrel::engine::Node& node) {
    // The box's y is its top edge; the tree wants the lower one.
    const Rect box = node.getTransformedBoundingBox();
    // findNode picks the tree node covering that rect; a box with top 5 and height 2 is filed from
    // y 3 upward.
    obstacleTree_.findNode({box.x, box.y - box.height, box.width, box.height})->addItem(&node);
}

void LevelScene::releaseObjects() {
    {
        // The lists of plain pointers are cleared before the owning ones, so none is left pointing
        // at a destroyed object.
        std::lock_guard objectsLock(objectsLock_);
        targets_.clear();
        balloons_.clear();
        apparatus_.clear();
        updateList_.clear();
    }
    // After the objects go, the prototypes, the factory, the shared physics and frame databases
    // and the quad-tree arena are reset for the next level.
    objectLoader_.clearPrototypes();
    alembicFactory_.clear();
    physics_db::clear();
    layer_frames_db::clear();
    vantrel::quadTreeArena().reset();
}

Source* LevelScene::getSource(ParticleColor color, ParticleState state) {
    VANTREL_ASSERT(color >= color_red && color <= color_white);
    VANTREL_ASSERT(state <= state_solid);
    // Slot = state × kParticleColorCount + colour − 1; state 1 with colour 1 gives slot
    // kParticleColorCount.
    std::unique_ptr<Source>& source = sources_[state * kParticleColorCount + (color - 1)];
    // Each source is made once, on first request, and hung under the scene root.
    if (!source) {
        source = makeSource(state, color, world_, removals_, particleArt_);
        getRoot().addChild(source.get());
    }
    return source.get();
}

Source* LevelScene::addSource(ParticleState state, ParticleColor colour, const b2Vec2& position) {
    Source* source = getSource(colour, state);
    source->setPosition(position.x, position.y);
    // Solid sources get no sound; liquid and gas taps each take one slot until kSourceSoundSlots
    // are used, after which only a warning is logged.
    if (state == state_solid) {
        return source;
    }
    if (sourceSoundCount_ == kSourceSoundSlots) {
        VANTREL_LOG(logWARNING) << "No sound slot left for the tap at (" << position.x << ", "
                                << position.y << "): " << kSourceSoundSlots
                                << " liquid and gas taps already have one";
        return source;
    }
    const bool liquid = state == state_liquid;
    // Looping sounds at the tap's position: drops at volume 0.25, gas at 1.0; activate starts
    // them.
    sourceSounds_[sourceSoundCount_++] = vantrel::audio::AudioSystem::instance().createSource(
        liquid ? "audio/sfx/drop.wav" : "audio/sfx/gassource.wav", true, liquid ? 0.25f : 1.0f,
        {position.x, position.y});
    return source;
}

void LevelScene::createLostZones() {
    struct Zone {
        b2Vec2 centre;
        float halfWidth;
        float halfHeight;
    };
    const Rect& level = getLevelRect();
    // level.y is the top edge, with y up. Left and right zones are 1 m wide, centred 0.6 m outside
    // the side edges and 1.2 level heights tall; top and bottom ones mirror that. A level from x 0
    // with width 10 puts the left zone from −1.1 to −0.1.
    const Zone zones[4] = {
        {b2Vec2(level.x - 0.6f, 0.0f), 0.5f, 0.6f * level.height},
        {b2Vec2(level.x + level.width + 0.6f, 0.0f), 0.5f, 0.6f * level.height},
        {b2Vec2(0.0f, level.y + 0.6f), 0.6f * level.width, 0.5f},
        {b2Vec2(0.0f, level.y - level.height - 0.6f), 0.6f * level.width, 0.5f},
    };
    std::lock_guard lock(worldLock_);
    // Old drains are destroyed first, so a second activation does not leave two sets.
    for (std::size_t i = 0; i < drains_.size(); ++i) {
        if (drains_[i] != nullptr) {
            world_.DestroyBody(drains_[i]);
        }
        b2BodyDef bodyDef;
        bodyDef.position = zones[i].centre;
        drains_[i] = world_.CreateBody(&bodyDef);
        b2PolygonShape box;
        box.SetAsBox(zones[i].halfWidth, zones[i].halfHeight);
        b2FixtureDef fixtureDef;
        fixtureDef.shape = &box;
        fixtureDef.isSensor = true;
        fixtureDef.userData = static_cast<FixtureUserData*>(&drainUserData_);
        drains_[i]->CreateFixture(&fixtureDef);
    }
}

void LevelScene::removeParticle(b2Body* body) {
    // Only queued here, so it can be called during a step; removeParticles destroys the body
    // later.
    removals_.insert(body);
}

void LevelScene::countDrainedParticle(ParticleColor colour) {
    // Only the watched colour counts, and the allowance stops at 0.
    if (colour == watchedColor_ && wasteAllowance_ > 0) {
        --wasteAllowance_;
        if (wasteDisplay_ != nullptr) {
            wasteDisplay_->restartPulse();
        }
    }
}

void LevelScene::stopSounds() {
    for (std::size_t slot = 0; slot < sourceSoundCount_; ++slot) {
        soundInSlot(slot).stop();
    }
    // With the count back at 0, a later activate plays none of the old sounds and addSource fills
    // slots from 0 again.
    sourceSoundCount_ = 0;
    {
        std::lock_guard objectsLock(objectsLock_);
        for (const std::unique_ptr<Alembic>& apparatus : apparatus_) {
            if (const auto& sound = apparatus->getSound()) {
                sound->stop();
            }
            apparatus->setWasEmpty(true);
        }
    }
    soundsStopped_ = true;
}

void LevelScene::setWatchedParticle(ParticleState state, ParticleColor colour) {
    // The state is stored, but countDrainedParticle compares only the colour.
    watchedState_ = state;
    watchedColor_ = colour;
}

vantrel::audio::AudioSource& LevelScene::soundInSlot(std::size_t slot) const {
    vantrel::audio::AudioSource* px = sourceSounds_[slot].get();
    VANTREL_ASSERT(px != 0);
    return *px;
}

const std::shared_ptr<vantrel::audio::AudioSource>& LevelScene::getSourceSound(
    std::size_t slot) const {
    VANTREL_ASSERT(slot < kSourceSoundSlots);
    return sourceSounds_[slot];
}

Rect LevelScene::visibleRect() const {
    const float zoom = camera_.getZoom();
    const float width = camera_.getViewWidth() / zoom;
    const float height = camera_.getViewHeight() / zoom;
    // x is the left edge and y the top edge, y up. Camera at (0, 0), an 8 × 4.5 m view and zoom 2
    // give (−2, 1.125, 4, 2.25).
    return {camera_.getX() - width * 0.5f, camera_.getY() + height * 0.5f, width, height};
}

void LevelScene::readLevelEntry() {
    cameraOffset_ = {};
    // Level 0 has no table entry: it gets a par time of 10000 and no camera offset.
    if (levelNumber_ == 0) {
        parTime_ = 10000;
        return;
    }
    const LevelTableFile table(*resources_);
    const level_table::ParTime parTime = table.parTime(levelNumber_);
    // A faulty par time is logged and the table's fallback seconds are still used.
    if (parTime.fault) {
        VANTREL_LOG(logERROR) << "config/levels.xml, level " << levelNumber_ << ": \"partime\" "
                              << *parTime.fault << "; " << parTime.seconds << " s is used instead";
    }
    parTime_ = parTime.seconds;
    const TiXmlElement* entry = table.entry(levelNumber_);
    if (entry == nullptr) {
        return;
    }
    cameraOffset_ = {readOffset(*entry, "offset_x", levelNumber_),
                     readOffset(*entry, "offset_y", levelNumber_)};
}

void LevelScene::placeCamera() {
    const Point screen = screenSize();
    // Example: a 1280 × 720 screen gives an 8 × 4.5 m view and a scale of 120 × max(8 / 1280, 4.5
    // / 720) = 0.75.
    camera_.setViewSize(screen.x * kMetresPerScreenPixel, screen.y * kMetresPerScreenPixel);
    camera_.setScale(
        120.0f * std::max(camera_.getViewWidth() / screen.x, camera_.getViewHeight() / screen.y));
    camera_.setMinimumZoom(0.5f);
    const Rect& level = getLevelRect();
    camera_.setBounds(level);
    camera_.setZoom(camera_.getMinimumZoom());
    // The camera aims at the level centre, level.y being the top edge, moved by the table's pixel
    // offsets turned into metres; a 20 × 10 level at x 0, y 10 with no offset gives (10, 5).
    camera_.setPosition(level.x + level.width * 0.5f + cameraOffset_.x / kLevelPixelsPerMetre,
                        level.y - level.height * 0.5f + cameraOffset_.y / kLevelPixelsPerMetre);
}
