/*
 * Runs short animations that take themselves off the display when over. The base class owns timer
 * and counter and calls step for every tick but the last, while the subclasses change only scale
 * and visibility. An animation must be held by a shared_ptr, because its end handling takes a
 * shared reference to itself.
 */
#include "utils/physics/Explosions.h"

#include <vector>

#include "utils/AssetFactory.h"

namespace {

// An animation that has removed itself is kept until another one finishes, so
// that it is never destroyed inside its own timer tick.
std::vector<std::shared_ptr<pf::DisplayObject>>& finished() {
    static std::vector<std::shared_ptr<pf::DisplayObject>> list;
    return list;
}

void centre(pf::DisplayObject& layer) {
    pf::Rectangle b = layer.localBounds();
    // Puts the middle of the bounds on the parent's origin: bounds from 0 to 100 at scale 0.4 give
    // -20. It has to be redone after each scale change, or the picture would grow from its corner.
    layer.x = -(b.x + b.width / 2) * layer.scaleX;
    layer.y = -(b.y + b.height / 2) * layer.scaleY;
}

pf::DisplayObjectPtr layerPicture(const std::string& name, double scale, bool shown) {
    auto img = AssetFactory::getImage(name);
    img->smoothing = true;
    img->scaleX = img->scaleY = float(scale);
    img->visible = shown;
    centre(*img);
    return img;
}

void setScale(pf::DisplayObject& layer, double s) {
    layer.scaleX = layer.scaleY = float(s);
    centre(layer);
}

}  // namespace

EffectAnimation::EffectAnimation(double x_, double y_, int ticks, std::function<void()> onEnd)
    : mExplosionTimer(17, ticks), mTicks(ticks), mOnEnd(std::move(onEnd)) {
    x = float(x_);
    y = float(y_);
    mOnTick.set([this](pf::Event&) { onTick(); });
    mExplosionTimer.addEventListener(pf::TimerEvent::TIMER, mOnTick);
    // No tick may arrive before the subclass is fully built, since step is pure virtual at this
    // point.
    mExplosionTimer.start();
}

EffectAnimation::~EffectAnimation() { mExplosionTimer.stop(); }

void EffectAnimation::onTick() {
    // With 27 ticks, step gets 1 to 26 and tick 27 ends the animation.
    if (mCounter < mTicks - 1) {
        ++mCounter;
        step(mCounter);
        return;
    }
    // Leaving the parent may drop the last other owner while this method is still running.
    auto self = shared_from_this();
    finished().clear();
    finished().push_back(self);
    if (parent()) parent()->removeChild(this);
    if (mOnEnd) {
        // Moved out before the call, so it runs at most once and its captures are released even
        // though the animation is still kept in the list.
        auto call = std::move(mOnEnd);
        mOnEnd = nullptr;
        call();
    }
}

Explosion::Explosion(double x_, double y_, ExplosionLook look, std::function<void()> onEnd)
    : EffectAnimation(x_, y_, TICKS, std::move(onEnd)) {
    const std::string prefix = look == ExplosionLook::Base ? "ImgExplosionBase" : "ImgExplosionCart";
    mCloud = layerPicture(prefix + "Cloud", 0.4, false);
    mFire = layerPicture(prefix + "Fire", 0.4, true);
    mSpark = layerPicture(prefix + "Spark", 0.4, false);
    addChild(mCloud);
    addChild(mFire);
    addChild(mSpark);
}

void Explosion::step(int n) {
    auto grow = [](pf::DisplayObject& l, double d) { setScale(l, l.scaleX + d); };
    // Fire grows from 0.4 to 1.0 in steps 1 to 6 and shrinks back while the spark grows. The cloud
    // swells in 13 to 18, then shrinks for eight steps to 0.2.
    if (n <= 6) {
        grow(*mFire, 0.1);
    } else if (n <= 12) {
        grow(*mFire, -0.1);
        if (n == 7) mSpark->visible = true;
        grow(*mSpark, 0.1);
    } else if (n <= 18) {
        if (n == 13) {
            mFire->visible = false;
            mCloud->visible = true;
        }
        grow(*mSpark, -0.1);
        grow(*mCloud, 0.1);
    } else {
        if (n == 19) mSpark->visible = false;
        grow(*mCloud, -0.1);
    }
}

ExplosionPff::ExplosionPff(double x_, double y_, std::function<void()> onEnd)
    : EffectAnimation(x_, y_, TICKS, std::move(onEnd)) {
    mExplosion = layerPicture("ImgExplosionPff", 1, true);
    addChild(mExplosion);
    scaleX = scaleY = 0.5f;
}

void ExplosionPff::step(int) {
    // The sprite itself is scaled around its origin, so the picture needs no new centring; nine
    // steps take it from 0.5 to 0.95.
    scaleX += 0.05f;
    scaleY += 0.05f;
}
