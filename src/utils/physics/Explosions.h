#pragma once
// The effect animations of the physics games, each on its own 17 ms timer,
// placed on a host's layer at the event: the three-layer explosion (fire, then
// spark, then a cloud swelling and shrinking, 27 ticks) and the puff (a cloud
// growing for 10 ticks). Each removes itself from its layer at the end and
// then makes its end call, if it has one. The creator adds it to the layer and
// plays the sound. End calls that must not outlive the game go through
// PlayHost::inThisGame.
#include <functional>
#include <memory>

#include "platform/Display.h"
#include "platform/Events.h"
#include "platform/Time.h"

class EffectAnimation : public pf::Sprite {
public:
    ~EffectAnimation() override;
    int counter() const { return mCounter; }

protected:
    EffectAnimation(double x, double y, int ticks, std::function<void()> onEnd);
    // Tick n (1 .. ticks - 1) of the animation.
    virtual void step(int n) = 0;

private:
    pf::Timer mExplosionTimer;
    int mCounter = 0;
    int mTicks;
    std::function<void()> mOnEnd;
    pf::Listener mOnTick;
    void onTick();
};

// Which pictures an explosion uses: "Cart" (every hit) or "Base" (Zelkor's lost level).
enum class ExplosionLook { Cart, Base };

class Explosion : public EffectAnimation {
public:
    static constexpr int TICKS = 27;
    static constexpr double TICK_MS = 17;
    Explosion(double x, double y, ExplosionLook look, std::function<void()> onEnd = {});
    pf::DisplayObjectPtr mCloud, mFire, mSpark;

protected:
    void step(int n) override;
};

class ExplosionPff : public EffectAnimation {
public:
    static constexpr int TICKS = 10;
    ExplosionPff(double x, double y, std::function<void()> onEnd = {});
    pf::DisplayObjectPtr mExplosion;

protected:
    void step(int n) override;
};

// The named members of the family.
struct ExplosionCart : Explosion {
    ExplosionCart(double x, double y) : Explosion(x, y, ExplosionLook::Cart) {}
};
struct ExplosionBase : Explosion {
    ExplosionBase(double x, double y) : Explosion(x, y, ExplosionLook::Base) {}
};
struct ExplosionBrivane : Explosion {
    ExplosionBrivane(double x, double y) : Explosion(x, y, ExplosionLook::Cart) {}
};
struct ExplosionBaseBrivane : Explosion {
    ExplosionBaseBrivane(double x, double y, std::function<void()> onGameLost)
        : Explosion(x, y, ExplosionLook::Cart, std::move(onGameLost)) {}
};

// Adds an animation to a layer: addEffect<ExplosionCart>(layer, x, y).
template <class A, class... Args>
std::shared_ptr<A> addEffect(pf::DisplayObjectContainer& layer, Args&&... args) {
    auto a = std::make_shared<A>(std::forward<Args>(args)...);
    a->mouseEnabled = false;
    layer.addChild(a);
    return a;
}
