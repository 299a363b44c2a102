/*
 * Runs a shot game under normal gravity, in which the player turns bars so that the bird bounces
 * into a cup. Bar pictures and handlers are made once, in fixed slots, and each level lends a slot
 * its body, position and angles. Reloading the sling makes the bars turnable. A press on a bar
 * then starts a turn, stage events carry it on, and release ends it, with a snap and a hint during
 * the tutorial. Each slot also has a back picture that shows an earlier angle. Body angles are in
 * radians, picture and level angles in degrees.
 */
#include "utils/physics/PhysxTrickShot.h"

#include <cmath>

#include "Main.h"
#include "platform/Random.h"
#include "utils/GameEngine.h"
#include "utils/SoundManager.h"
#include "utils/physics/Explosions.h"
#include "views/GameView.h"

namespace {
constexpr double kDegToRad = 1 / PhysicsWorld::RAD_TO_DEG;

// The three walls of a cup around a target centre: left x, top y, width, height.
struct Wall {
    double x, y, w, h;
};
// The side walls start 8 below the target's top edge, so the target area stands out above the rim,
// and they end level with the underside of the bottom wall. For a target size of 60 centred at
// (100, 100), the left wall covers x 50 to 70 and y 78 to 150, and the bottom wall y 130 to 150.
std::array<Wall, 3> cupWalls(double x, double y) {
    const double wall = 20, rim = 8, half = PhysxTrickShot::TARGET_SIZE / 2;
    const double height = PhysxTrickShot::TARGET_SIZE - rim + wall;
    return {{{x - half - wall, y - half + rim, wall, height},
             {x + half, y - half + rim, wall, height},
             {x - half, y + half, 2 * half, wall}}};
}
}  // namespace

// ---------------------------------------------------------------- sling

SlingTrickShot::SlingTrickShot(PhysxTrickShot& host)
    : ShotGameSling(ShotSlingParams::TRICK_SHOT, {PhysxTrickShot::OBJECT_ID_BIRD, 1, 0}, host) {}

// The cast holds because the constructor accepts no other kind of host.
PhysxTrickShot& SlingTrickShot::trick() { return static_cast<PhysxTrickShot&>(mHost); }
const PhysxTrickShot& SlingTrickShot::trick() const { return static_cast<const PhysxTrickShot&>(mHost); }

// The dots run leftwards at even steps of about 47 while their rise shrinks from 13 to below 1 and
// then turns into a fall, which traces the top of a parabola.
std::array<pf::Point, shot_sling::NUM_DOTS> SlingTrickShot::tutorialTrace() const {
    return {{{548.9f, 612.85f}, {501.85f, 599.9f}, {454.85f, 589.05f}, {407.8f, 580.2f}, {360.8f, 573.4f},
             {313.75f, 568.65f}, {266.7f, 565.95f}, {219.7f, 565.3f}, {172.7f, 566.7f}}};
}

pf::Point SlingTrickShot::tutorialGrabHint() const {
    return {float(trick().mFirstTargetX + 40), float(trick().mFirstTargetY - 200)};
}

pf::Point SlingTrickShot::tutorialOfferHint() const {
    // Until the bar has been snapped to a tutorial angle, the hint stays at the place for setting
    // the bar; after that the usual position applies.
    if (!trick().mHintAngleSet) return {float(trick().mHintSetAngleX), float(trick().mHintSetAngleY)};
    return ShotGameSling::tutorialOfferHint();
}

void SlingTrickShot::onReload() { trick().activateBarsInteractivity(); }

void SlingTrickShot::onLaunch() { trick().updateBackBars(); }

void SlingTrickShot::onThirdMiss(bool tutorial) {
    // Deactivating the bars only stops new presses. A turn already under way lives on the stage
    // listeners and has to be aborted separately, which is done here for the tutorial alone.
    if (tutorial) trick().abortBarRotation();
    trick().deactiveBarsInteractivity();
}

void SlingTrickShot::birdContact(BodyTag& bird, BodyTag& other) {
    if (mHost.isBorder(other.objectID)) {
        fadeOut();
    } else if (other.objectID == PhysxTrickShot::OBJECT_ID_TARGET) {
        hitTarget(bird);
    } else if (other.objectID == PhysxTrickShot::OBJECT_ID_BLOCKER ||
               other.objectID == PhysxTrickShot::OBJECT_ID_ROTATING_BLOCKER) {
        // The bounce itself comes from the physics solver, so a blocker needs nothing here but the
        // sound.
        if (SoundManager* s = mHost.sounds()) s->playPong();
    }
}

// ---------------------------------------------------------------- host

PhysxTrickShot::PhysxTrickShot(Main* app, GameView* gameView)
    : ShotGameHost(app, gameView, b2Vec2(0, 9.81f), 1.0 / 90), mGenerator([] { return pf::random(); }) {
    makeBorders(mWorld);
    mShotSling = std::make_unique<SlingTrickShot>(*this);
    mWorld.setContactListener(mShotSling.get());
    mSlingTopBorderY = mShotSling->mSlingY - mShotSling->mSlingR - 10;
    // The slots outlive the levels. Names count from 1 with two digits, so slot 0 is mBar01 and
    // slot 9 would be mBar10.
    for (int i = 0; i < NUM_BARS; ++i) {
        BarSlot& slot = mBars[i];
        slot.front = bodyPicture("TrickBar");
        slot.front->name = "mBar" + std::string(i < 9 ? "0" : "") + std::to_string(i + 1);
        slot.back = bodyPicture("TrickBarBack");
        // The back picture must not take the mouse, as only the front one starts a turn.
        slot.back->mouseEnabled = false;
        slot.onDown.set([this, i](pf::Event& e) {
            auto& m = static_cast<pf::MouseEvent&>(e);
            pf::Point p = globalToLocal({m.stageX, m.stageY});
            barMouseDown(i, p.x, p.y, m.pointerId);
        });
    }
    mOnStageMove.set([this](pf::Event& e) {
        auto& m = static_cast<pf::MouseEvent&>(e);
        // With several pointers down, only the one that pressed the bar may turn it or, below, end
        // the turn.
        if (m.pointerId != mTurnPointer) return;
        pf::Point p = globalToLocal({m.stageX, m.stageY});
        rotateBar(p.x, p.y);
    });
    mOnStageUp.set([this](pf::Event& e) {
        if (static_cast<pf::MouseEvent&>(e).pointerId == mTurnPointer) stopBarRotation();
    });
}

// There is no top border: gravity brings a high shot back down. The side borders reach up to y
// -10000 so that such a bird still meets them, and down to 840, past the bottom strip at 800 to
// 820.
void PhysxTrickShot::makeBorders(PhysicsWorld& world) {
    const double t = 20;
    shotGameBox(world, -t, 800, 1280 + 2 * t, t, shotGameTag(OBJECT_ID_BORDER_BOTTOM), true);
    shotGameBox(world, -t, -10000, t, 10000 + 800 + 2 * t, shotGameTag(OBJECT_ID_BORDER_LEFT), true);
    shotGameBox(world, 1280, -10000, t, 10000 + 800 + 2 * t, shotGameTag(OBJECT_ID_BORDER_RIGHT), true);
}

bool PhysxTrickShot::firstTimeCompleted() const {
    return app() && app()->mGameEngine ? app()->mGameEngine->mFirstTrickShotCompleted : true;
}

void PhysxTrickShot::setFirstTimeCompleted() {
    if (app() && app()->mGameEngine) app()->mGameEngine->firstTrickShotCompleted();
}

// Bodies are appended to bars in the order of the level's bars, which lets placeLevel match them
// to slots by index. Passing null for bars skips that list.
b2Body* PhysxTrickShot::buildBodies(PhysicsWorld& world, const trick_levels::Level& level,
                                    const LevelPictures& pictures, std::vector<b2Body*>* bars) {
    const double x = level.targetX, y = level.targetY;
    b2Body* target = shotGameBox(world, x - TARGET_SIZE / 2, y - TARGET_SIZE / 2, TARGET_SIZE, TARGET_SIZE,
                                 shotGameTag(OBJECT_ID_TARGET, pictures.target), true);
    for (const Wall& w : cupWalls(x, y)) shotGameBox(world, w.x, w.y, w.w, w.h, shotGameTag(OBJECT_ID_BLOCKER), false);
    const double bw = level.blockerWidth;
    // The blocker is centred on x 640 and spans y 470 to 490, whatever its width.
    shotGameBox(world, 640 - bw / 2, 490 - 20, bw, 20, shotGameTag(OBJECT_ID_BLOCKER, pictures.blocker), false);
    for (size_t i = 0; i < level.bars.size(); ++i) {
        const trick_levels::Bar& bar = level.bars[i];
        BodyTag tag = shotGameTag(OBJECT_ID_ROTATING_BLOCKER);
        // Bars without a picture pair still get their body, so a level can be built with no
        // pictures at all.
        if (i < pictures.bars.size()) {
            tag.image = pictures.bars[i].first;
            tag.imageBack = pictures.bars[i].second;
            tag.oldAngle = bar.oldAngle;
        }
        b2Body* body = shotGameBox(world, bar.x - BAR_WIDTH / 2, bar.y - BAR_HEIGHT / 2, BAR_WIDTH, BAR_HEIGHT,
                                 std::move(tag), false, bar.angle * kDegToRad);
        if (bars) bars->push_back(body);
    }
    return target;
}

void PhysxTrickShot::drawCups() {
    // The cup walls have no picture of their own: drawn on the layer, under every picture.
    graphics.clear();
    graphics.lineStyle(2, 0x8A5A2B);
    graphics.beginFill(0xC8894A);
    for (const Wall& w : cupWalls(mLevel.targetX, mLevel.targetY))
        graphics.drawRoundRect(float(w.x), float(w.y), float(w.w), float(w.h), 6);
    graphics.endFill();
}

void PhysxTrickShot::placeLevel(const trick_levels::Level& level) {
    // drawCups reads the target position from mLevel, so the level is stored before anything is
    // drawn.
    mLevel = level;
    LevelPictures pictures;
    pictures.target = bodyPicture("ImgTargetTrickShot");
    addChildAt(pictures.target, 0);
    auto blocker = bodyPicture("TrickBlocker");
    blocker->setWidth(float(level.blockerWidth));
    blocker->setHeight(20);
    pictures.blocker = blocker;
    addChildAt(blocker, 0);
    mNumActiveBars = 0;
    for (size_t i = 0; i < level.bars.size() && i < mBars.size(); ++i) {
        BarSlot& slot = mBars[i];
        // Each insertion at index 0 slides beneath what is already there. The back therefore ends
        // up directly under its own front, and both lie under the blocker and the target.
        addChildAt(slot.front, 0);
        addChildAt(slot.back, 0);
        slot.back->x = float(level.bars[i].x);
        slot.back->y = float(level.bars[i].y);
        // The back starts at the bar's old angle and the front at its present one, so the player
        // can see the difference.
        slot.back->rotation = float(level.bars[i].oldAngle);
        slot.front->x = slot.back->x;
        slot.front->y = slot.back->y;
        slot.front->rotation = float(level.bars[i].angle);
        slot.active = true;
        pictures.bars.push_back({slot.front, slot.back});
        ++mNumActiveBars;
    }
    std::vector<b2Body*> bodies;
    mTarget = buildBodies(mWorld, level, pictures, &bodies);
    for (size_t i = 0; i < bodies.size(); ++i) mBars[i].body = bodies[i];
    drawCups();
}

void PhysxTrickShot::buildFirstLevel(bool tutorial) {
    placeLevel(tutorial ? mGenerator.addVeryFirstLevel() : mGenerator.addFirstLevel());
}

int PhysxTrickShot::buildLevel() {
    int difficulty = trick_levels::difficulty(progressDone(), progressMarkers());
    placeLevel(mGenerator.createBaseLevel(difficulty));
    return difficulty;
}

void PhysxTrickShot::destroyCurrentLevel() {
    // The turn is dropped first, since mSelectedBody points at a body of this level. The slots'
    // body pointers are cleared for the same reason before the base class takes the level down.
    abortBarRotation();
    deactiveBarsInteractivity();
    for (BarSlot& slot : mBars) slot.body = nullptr;
    mGenerator.mLevelBoxes.clear();
    ShotGameHost::destroyCurrentLevel();
    mNumActiveBars = 0;
    for (BarSlot& slot : mBars) slot.active = false;
}

void PhysxTrickShot::activateBarsInteractivity() {
    for (BarSlot& slot : mBars) {
        // Slots that the current level does not use get no listener, so their pictures cannot
        // start a turn.
        if (!slot.active) continue;
        slot.front->addEventListener(pf::MouseEvent::MOUSE_DOWN, slot.onDown);
        slot.interactive = true;
    }
}

void PhysxTrickShot::deactiveBarsInteractivity() {
    // This covers every slot, active or not, so it does not depend on when the active flags are
    // cleared.
    for (BarSlot& slot : mBars) {
        slot.front->removeEventListener(pf::MouseEvent::MOUSE_DOWN, slot.onDown);
        slot.interactive = false;
    }
}

// Unlike stopBarRotation, this ends a turn without snapping the bar or moving the hint.
void PhysxTrickShot::abortBarRotation() {
    auto& stage = pf::Stage::instance();
    stage.removeEventListener(pf::MouseEvent::MOUSE_MOVE, mOnStageMove);
    stage.removeEventListener(pf::MouseEvent::MOUSE_UP, mOnStageUp);
    mSelectedBody = nullptr;
    mSelectedSlot = -1;
}

void PhysxTrickShot::barMouseDown(int slot, double x, double y, int pointerId) {
    // A slot has a body only while a level is in place, so a press outside one is ignored.
    if (slot < 0 || slot >= NUM_BARS || !mBars[slot].body) return;
    // A press while another bar turns takes over: the first bar keeps its angle.
    mSelectedBody = mBars[slot].body;
    mSelectedSlot = slot;
    mTurnPointer = pointerId;
    auto& stage = pf::Stage::instance();
    stage.addEventListener(pf::MouseEvent::MOUSE_MOVE, mOnStageMove);
    stage.addEventListener(pf::MouseEvent::MOUSE_UP, mOnStageUp);
    b2Vec2 c = mSelectedBody->GetPosition();
    // The turn is given the bar's angle, its centre and the pressed point, all positions in design
    // units. From then on rotateBar needs only the pointer's position.
    mTurn = trick_levels::BarTurn::start(mSelectedBody->GetAngle(), toUnits(c.x), toUnits(c.y), x, y);
}

void PhysxTrickShot::rotateBar(double x, double y) {
    if (!mSelectedBody) return;
    mSelectedBody->SetTransform(mSelectedBody->GetPosition(), float(mTurn.angleAt(x, y)));
    // Setting a transform does not wake other bodies, so a bird asleep on the bar would stay
    // hanging when the bar turned away.
    if (mBird) mBird->SetAwake(true);
    if (BodyTag* tag = PhysicsWorld::tagOf(mSelectedBody); tag && tag->image)
        tag->image->rotation = float(mSelectedBody->GetAngle() * mRadToDeg);
}

// In the tutorial a released bar is tested against the snap angles. On a match it takes that exact
// angle and the hint moves to the bird: for a bird at (600, 600) that is (625, 410). Without a
// match the bar stays as released, and the hint goes back to the bar, even if an earlier turn had
// succeeded.
void PhysxTrickShot::stopBarRotation() {
    auto& stage = pf::Stage::instance();
    stage.removeEventListener(pf::MouseEvent::MOUSE_MOVE, mOnStageMove);
    stage.removeEventListener(pf::MouseEvent::MOUSE_UP, mOnStageUp);
    if (mSelectedBody && !firstTimeCompleted()) {
        auto snapped = trick_levels::tutorialSnap(mSelectedBody->GetAngle() * mRadToDeg);
        if (snapped) mSelectedBody->SetTransform(mSelectedBody->GetPosition(), float(*snapped * kDegToRad));
        mHintAngleSet = snapped.has_value();
        if (BodyTag* tag = PhysicsWorld::tagOf(mSelectedBody); tag && tag->image)
            tag->image->rotation = float(mSelectedBody->GetAngle() * mRadToDeg);
        ShotGameSling& s = shotSling();
        GameView* view = gameView();
        // The hint is moved only while a visible bird sits in the sling.
        if (view && view->mImgHint && s.mBirdInSling && s.mBirdInSling->visible) {
            view->mImgHint->x = float(snapped ? s.mBirdInSling->x + 25 : mHintSetAngleX);
            view->mImgHint->y = float(snapped ? s.mBirdInSling->y - 190 : mHintSetAngleY);
            view->showHint();
        }
    }
    mSelectedBody = nullptr;
    mSelectedSlot = -1;
}

void PhysxTrickShot::updateBackBars() {
    // During the tutorial the backs keep the old angle given by the level. Later they are set at
    // each launch, so while the player turns a bar its back still shows the angle of the last
    // shot.
    if (!firstTimeCompleted()) return;
    for (BarSlot& slot : mBars)
        if (slot.active && slot.body) slot.back->rotation = float(slot.body->GetAngle() * mRadToDeg);
}

void PhysxTrickShot::describeLevel(nlohmann::json& out) const {
    nlohmann::json bars = nlohmann::json::array();
    for (int i = 0; i < NUM_BARS; ++i) {
        const BarSlot& slot = mBars[i];
        if (!slot.active || !slot.body) continue;
        b2Vec2 p = slot.body->GetPosition();
        // Slots are reported from 1, in step with the picture names, and angles in degrees.
        bars.push_back({{"slot", i + 1}, {"x", roundedForState(toUnits(p.x))}, {"y", roundedForState(toUnits(p.y))},
                        {"angle", roundedForState(slot.body->GetAngle() * mRadToDeg)},
                        {"back", roundedForState(slot.back->rotation)},
                        {"turnable", slot.interactive}});
    }
    out["bars"] = bars;
    out["hintAngleSet"] = mHintAngleSet;
    // A selected slot of -1 means that no bar is being turned, which is reported as null.
    out["turning"] = mSelectedSlot >= 0 ? nlohmann::json(mSelectedSlot + 1) : nlohmann::json(nullptr);
}
