/*
 * Runs the attack as a state machine driven by runChecks(). Hit flags raised outside this class
 * are consumed there, turned into explosions and counts, and then the win, the loss and the next
 * launch are decided in that order. Cart 1 first attacks alone while its destroyed positions set
 * the spacing; afterwards up to three carts run together and each destroyed one feeds
 * updateParams(). The expected order of calls is setAIParams(), prepare(), startAttack(), then
 * runChecks() repeatedly. Speeds are negative because carts travel towards smaller x.
 */
#include "utils/AI.h"

#include <algorithm>
#include <cmath>

#include "Main.h"
#include "platform/Random.h"
#include "utils/DebugTrace.h"
#include "utils/GameEngine.h"
#include "utils/physics/Explosions.h"
#include "utils/physics/FlyingTarget.h"
#include "utils/physics/GameSounds.h"
#include "utils/physics/Physx.h"
#include "utils/physics/PhysxCart.h"
#include "views/GameView.h"

AI::AI(Main* app, PhysxCart* cart1, PhysxCart* cart2, PhysxCart* cart3, FlyingTarget* flyingTarget, Physx* physx,
       double cartY)
    : mCartY(cartY), mApp(app), mCart1(cart1), mCart2(cart2), mCart3(cart3), mFlyingTarget(flyingTarget),
      mPhysx(physx) {
    updateStartPositions();
    std::fill(std::begin(mFlyingTargetLauchPoints), std::end(mFlyingTargetLauchPoints), false);
}

double AI::random() const { return mRandom ? mRandom() : pf::random(); }

// Any k other than 1 or 2 means the third cart; running() and parkPosition() follow the same rule.
PhysxCart* AI::cart(int k) const { return k == 1 ? mCart1 : k == 2 ? mCart2 : mCart3; }

bool& AI::running(int k) { return k == 1 ? mCart1Running : k == 2 ? mCart2Running : mCart3Running; }

double AI::parkPosition(int k) const {
    return k == 1 ? mCartParkPosition1 : k == 2 ? mCartParkPosition2 : mCartParkPosition3;
}

void AI::updateStartPositions() {
    // Before the first scaling (or without the root) there is no side strip.
    double strip = 0;
    if (mApp && mApp->mScale > 0 && std::isfinite(mApp->mXOffset)) strip = mApp->mXOffset / mApp->mScale;
    // Carts start beyond the visible side strip, so they do not pop up in view. A strip of 0 gives
    // GAME_WIDTH + 105; from a strip of 260 on, the cap of GAME_WIDTH + 365 holds.
    mCartStartPosition = std::min(Main::GAME_WIDTH + strip + 55 + 50, Main::GAME_WIDTH + 310 + 55);
}

void AI::setAIParams() {
    GameView* view = mPhysx ? mPhysx->gameView() : nullptr;
    const int level = view ? int(view->mCurrentGameLevel) : 0;
    GameEngine* engine = view ? view->gameEngine() : nullptr;
    // The level goes on unclamped because the overload clamps it itself; the star lookup needs its
    // own clamp.
    setAIParams(level, engine ? engine->getLevelNumberOfStars(std::clamp(level, 0, 14)) : 0);
}

void AI::setAIParams(int L, int s) {
    // Points of an earlier level would otherwise stay set and add launches.
    std::fill(std::begin(mFlyingTargetLauchPoints), std::end(mFlyingTargetLauchPoints), false);
    L = std::clamp(L, 0, 14);
    // The last level has fixed values: stars are ignored and no random number is drawn.
    if (L == 14) {
        mConfigNumberOfAttackingCarts = 36;
        mMinimunCartSpeed = -3;
        mConfigCartMaxSpeed = -7;
        mMinimunCartDefence = 4;
        mConfigCartMaxDefence = 8;
        mConfigAgressionLevel = 55;
        for (int k : {5, 10, 15, 20, 25, 30}) mFlyingTargetLauchPoints[k] = true;
        return;
    }
    s = std::clamp(s, 0, 3);
    // Example for L = 7 and s = 2: 29 carts, speeds from -2.0 to -6.125, defence from 9 / 4 = 2 to
    // 5 + 7 / 5 = 6 (integer divisions), and aggression 49.
    mConfigNumberOfAttackingCarts = 20 + L + s;
    mMinimunCartSpeed = -1.8 - 0.1 * s;
    mConfigCartMaxSpeed = -5 - 2.0 * (L + s) / 16;
    mMinimunCartDefence = (L + s) / 4;
    mConfigCartMaxDefence = 5 + L / 5;
    mConfigAgressionLevel = 40 + L + std::min(s, 2);
    const bool first = random() > 0.5;
    const int carts = mConfigNumberOfAttackingCarts;
    static constexpr int three[2][3] = {{9, 16, 22}, {10, 17, 23}};
    static constexpr int two[2][2] = {{9, 16}, {10, 18}};
    // Each point lies below the smallest cart count of its branch (23 < 30, 18 < 25, 13 < 20), so
    // it is reached before the level is won.
    if (carts >= 30) {
        for (int k : three[first ? 0 : 1]) mFlyingTargetLauchPoints[k] = true;
    } else if (carts >= 25) {
        for (int k : two[first ? 0 : 1]) mFlyingTargetLauchPoints[k] = true;
    } else {
        mFlyingTargetLauchPoints[first ? 11 : 13] = true;
    }
}

// Defence and speed are taken at launch, so later changes by updateParams() affect only carts
// launched afterwards. The limit on the number of carts is the caller's to check.
void AI::launchCart(int k) {
    PhysxCart* c = cart(k);
    c->setXPosition(mCartStartPosition);
    c->setDefence(mCurrentDefence);
    c->setMotorSpeed(mCurrentCartSpeed);
    ++mCartsLaunched;
    running(k) = true;
}

void AI::parkCart(int k) {
    PhysxCart* c = cart(k);
    c->setXPosition(parkPosition(k));
    c->setMotorSpeed(0);
    running(k) = false;
}

void AI::parkWithResetCart(int k) {
    PhysxCart* c = cart(k);
    c->setXPosition(parkPosition(k));
    c->setYPosition(mCartY);
    c->setAngle(0);
    c->setMotorSpeed(0);
    running(k) = false;
}

void AI::parkAllCarts() {
    for (int k = 1; k <= 3; ++k) {
        cart(k)->resetWheelAngle();
        parkCart(k);
    }
}

// Call after setAIParams(), because the starting speed, defence and target position are taken from
// its results.
void AI::prepare() {
    parkAllCarts();
    if (mFlyingTarget) {
        mFlyingTarget->mRandom = mRandom;
        mFlyingTarget->initialize();
    }
    mFlyingTargetHit = mFlyingTargetHitTheBase = false;
    mTarget1Hit = mTarget2Hit = mTarget3Hit = false;
    mCartsLaunched = mCartsDestroyed = 0;
    mCurrentDefence = mMinimunCartDefence;
    mCurrentCartSpeed = mMinimunCartSpeed;
    const double d = mCartStartPosition - BASE_LINE_X;
    // The target lies the aggression percentage of the way from start to base line. With start
    // 1385 and aggression 40, d is 1150 and the target is 235 + 1150 - 460 = 925.
    mTargetCartX = BASE_LINE_X + d - mConfigAgressionLevel * d / 100;
    // Starting the average on the target lets the first reported position alone decide between
    // easier and harder.
    mAverageCartX = mTargetCartX;
    mEvaluationCount = 0;
    mEvaluatedDistance = 0;
    mEvaluationCompleted = false;
    mFramesLastCartEvent = 0;
    // parkCart() leaves height and angle alone, so this second pass restores them for carts that
    // were knocked about.
    for (int k = 1; k <= 3; ++k) parkWithResetCart(k);
}

void AI::startAttack() {
    launchCart(1);
    parkCart(2);
    parkCart(3);
}

// Carts halt where they stand instead of being parked, and pending hits are dropped so that they
// are not counted later.
void AI::stopAI() {
    for (int k = 1; k <= 3; ++k) {
        cart(k)->setMotorSpeed(0);
        running(k) = false;
    }
    mTarget1Hit = mTarget2Hit = mTarget3Hit = false;
    mFlyingTargetHit = mFlyingTargetHitTheBase = false;
    if (mFlyingTarget) mFlyingTarget->park();
}

void AI::explosionAt(double x, double y, bool base) {
    if (mPhysx) {
        if (base)
            addEffect<ExplosionBase>(*mPhysx, x, y);
        else
            addEffect<ExplosionCart>(*mPhysx, x, y);
    }
    if (SoundManager* s = gameSounds(mApp)) s->playExplosion();
}

void AI::handleHit(int k, bool& flag) {
    if (!flag) return;
    // Restarts the pause before runChecks() may launch another cart.
    mFramesLastCartEvent = 0;
    flag = false;
    cartTargetHit(k);
    ++mCartsDestroyed;
    // The blast position comes from mPhysx, since cartTargetHit() has already moved the cart away.
    const double x = k == 1 ? mPhysx->mCart1ExplosionX : k == 2 ? mPhysx->mCart2ExplosionX : mPhysx->mCart3ExplosionX;
    const double y = k == 1 ? mPhysx->mCart1ExplosionY : k == 2 ? mPhysx->mCart2ExplosionY : mPhysx->mCart3ExplosionY;
    explosionAt(x, y, false);
    // The count rises by one per hit, so each launch point fires once, exactly when that many
    // carts are destroyed.
    if (mCartsDestroyed >= 0 && mCartsDestroyed < LAUNCH_POINTS && mFlyingTargetLauchPoints[mCartsDestroyed] &&
        mFlyingTarget)
        mFlyingTarget->launch();
}

void AI::runChecks() {
    handleHit(1, mTarget1Hit);
    handleHit(2, mTarget2Hit);
    handleHit(3, mTarget3Hit);
    if (mFlyingTargetHit) {
        if (mFlyingTarget) mFlyingTarget->park();
        mFlyingTargetHit = false;
        explosionAt(mPhysx->mFlyingTargetExplosionX, mPhysx->mFlyingTargetExplosionY, false);
    }
    // Winning is tested before losing: if the last cart falls in the same call in which the base
    // is hit, the level is won.
    if (mCartsDestroyed >= mConfigNumberOfAttackingCarts) {
        gameOverWon();
        return;
    }
    // Read after the hits are handled, so a cart just parked or relaunched is judged by its new
    // place and not by where it was destroyed.
    mCart1CurrentPos = mCart1->getXPosition();
    mCart2CurrentPos = mCart2->getXPosition();
    mCart3CurrentPos = mCart3->getXPosition();
    if (mFlyingTargetHitTheBase) {
        // False suppresses the fixed base explosion, because the next line shows one where the
        // flying target struck.
        gameOverLost(false);
        explosionAt(mPhysx->mFlyingTargetExplosionX, mPhysx->mFlyingTargetExplosionY, true);
        return;
    }
    if (mCart1CurrentPos < BASE_LINE_X || mCart2CurrentPos < BASE_LINE_X || mCart3CurrentPos < BASE_LINE_X) {
        gameOverLost();
        return;
    }
    ++mFramesLastCartEvent;
    if (mFramesLastCartEvent < 5) return;
    if (mCart1Running && mCart2Running && mCart3Running) return;
    // Until the spacing is known, cartTargetHit() relaunches cart 1 itself and the other two stay
    // parked.
    if (!mEvaluationCompleted) return;
    if (mCartsLaunched >= mConfigNumberOfAttackingCarts) return;
    // With no cart under way there is no spacing to keep, so cart 1 goes at once.
    if (!mCart1Running && !mCart2Running && !mCart3Running) {
        launchCart(1);
        return;
    }
    // The highest x belongs to the running cart farthest from the base; the next may start only
    // once that one has passed the trigger. With start 1385 and distance 300, it must be below
    // 1085.
    mHighestCartX = 0;
    const double pos[3] = {mCart1CurrentPos, mCart2CurrentPos, mCart3CurrentPos};
    for (int k = 1; k <= 3; ++k)
        if (running(k)) mHighestCartX = std::max(mHighestCartX, pos[k - 1]);
    if (mHighestCartX < mCartLaunchTriggerX) {
        for (int k = 1; k <= 3; ++k) {
            if (!running(k)) {
                launchCart(k);
                // At most one cart per call, otherwise two idle carts would start on top of each
                // other.
                break;
            }
        }
        mFramesLastCartEvent = 0;
    }
}

void AI::cartTargetHit(int k) {
    PhysxCart* c = cart(k);
    if (k == 1 && !mEvaluationCompleted) {
        ++mEvaluationCount;
        // The position must be read before launchCart() puts the cart back at the start.
        mEvaluatedDistance += mCartStartPosition - c->getXPosition();
        if (mEvaluationCount >= 3) {
            mEvaluationCompleted = true;
            // Travelled distances of 400, 500 and 600 give a spacing of 500; quick hits are held
            // to at least 150.
            mCartDistance = std::max(mEvaluatedDistance / 3, 150.0);
            mCartLaunchTriggerX = mCartStartPosition - mCartDistance;
        }
        c->resetWheelAngle();
        launchCart(1);
        return;
    }
    if (k == 1) {
        updateParams(c->getXPosition());
        c->resetWheelAngle();
    } else {
        c->resetWheelAngle();
        updateParams(c->getXPosition());
    }
    parkCart(k);
}

void AI::cart1TargetHit() { cartTargetHit(1); }
void AI::cart2TargetHit() { cartTargetHit(2); }
void AI::cart3TargetHit() { cartTargetHit(3); }

// Adding makes the negative speed slower. The step of 0.8 may pass the minimum by less than 0.4:
// with minimum -2, a speed of -2.5 becomes -1.7. False tells updateParams() to try defence
// instead.
bool AI::decreaseSpeed() {
    if (mCurrentCartSpeed < mMinimunCartSpeed - 0.4) {
        mCurrentCartSpeed += 0.8;
        return true;
    }
    return false;
}

// The last step may pass the maximum by less than 0.5: with maximum -5, -4.8 becomes -5.3.
bool AI::increaseSpeed() {
    if (mCurrentCartSpeed > mConfigCartMaxSpeed) {
        mCurrentCartSpeed -= 0.5;
        return true;
    }
    return false;
}

bool AI::decreaseDefence() {
    if (mCurrentDefence > mMinimunCartDefence) {
        --mCurrentDefence;
        return true;
    }
    return false;
}

bool AI::increaseDefence() {
    if (mCurrentDefence < mConfigCartMaxDefence) {
        ++mCurrentDefence;
        return true;
    }
    return false;
}

void AI::updateParams(double x) {
    // The newest position weighs half and older ones fade. With average and target 925, a cart
    // destroyed at 725 gives 825, nearer the base than wanted, so the game gets easier.
    mAverageCartX = (mAverageCartX + x) / 2;
    const int coin = int(random() * 2);
    if (mAverageCartX < mTargetCartX) {
        debugTrace("Make game easier ");
        // The coin picks which setting changes first; the other is changed only when the first is
        // at its limit.
        if (coin == 0) {
            if (!decreaseSpeed()) decreaseDefence();
        } else {
            if (!decreaseDefence()) decreaseSpeed();
        }
        // A wider spacing moves the trigger towards the base, so the next cart comes later. The
        // trigger must be recomputed whenever the distance changes.
        if (mCartDistance < 800) {
            mCartDistance += 10;
            mCartLaunchTriggerX = mCartStartPosition - mCartDistance;
        }
    } else {
        debugTrace("Make game harder");
        if (coin == 0) {
            if (!increaseSpeed()) increaseDefence();
        } else {
            if (!increaseDefence()) increaseSpeed();
        }
        if (mCartDistance > 150) {
            mCartDistance -= 10;
            mCartLaunchTriggerX = mCartStartPosition - mCartDistance;
        }
    }
}

// Carts are parked far beyond the base line, and the result is passed on only as a flag in mPhysx.
void AI::gameOverLost(bool withBaseExplostion) {
    if (withBaseExplostion) explosionAt(210, 690, true);
    parkAllCarts();
    if (mFlyingTarget) mFlyingTarget->park();
    if (mPhysx) mPhysx->mGameOverLost = true;
}

void AI::gameOverWon() {
    parkAllCarts();
    if (mFlyingTarget) mFlyingTarget->park();
    if (mPhysx) mPhysx->mGameOverWon = true;
}
