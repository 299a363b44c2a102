/*
 * Checks the display list from pixels up to whole trees: bitmap data, vector shapes, parents and
 * children, events, and drawing a tree into a bitmap. Shapes give the bounds and the hit areas,
 * containers combine these through their transforms, and BitmapData::draw renders the result into
 * pixels. Expected values are worked out by hand from small coordinates. The event test also
 * covers listeners that change or destroy their dispatcher while it is calling them.
 */
#include <gtest/gtest.h>

#include "platform/Display.h"
#include "platform/Raster.h"

using namespace pf;

namespace {
// The tolerance absorbs float rounding from rotations and outlines.
void expectRect(const Rectangle& r, float x, float y, float w, float h, float tol = 0.01f) {
    EXPECT_NEAR(r.x, x, tol);
    EXPECT_NEAR(r.y, y, tol);
    EXPECT_NEAR(r.width, w, tol);
    EXPECT_NEAR(r.height, h, tol);
}
}  // namespace

TEST(BitmapData, PixelsAreSharedByEveryBitmapUntilCloned) {
    auto data = std::make_shared<BitmapData>(4, 4, true, 0);
    Bitmap a(data), b(data);
    uint64_t v = data->version();
    data->setPixel32(1, 2, 0x80FF0000);
    EXPECT_GT(data->version(), v);
    EXPECT_EQ(a.bitmapData->getPixel32(1, 2), 0x80FF0000u);
    EXPECT_EQ(b.bitmapData->getPixel32(1, 2), 0x80FF0000u);
    auto copy = data->clone();
    copy->setPixel32(1, 2, 0xFF00FF00);
    EXPECT_EQ(data->getPixel32(1, 2), 0x80FF0000u);
    EXPECT_NE(copy->serial(), data->serial());
    // Outside reads give 0, outside writes change nothing.
    EXPECT_EQ(data->getPixel32(-1, 0), 0u);
    // Valid x values are 0 to 3, so 4 is the first one outside.
    data->setPixel32(4, 0, 0xFFFFFFFF);
    // Opaque bitmaps keep alpha 0xFF whatever is written.
    BitmapData opaque(2, 2, false, 0);
    opaque.setPixel32(0, 0, 0x00123456);
    EXPECT_EQ(opaque.getPixel32(0, 0), 0xFF123456u);
}

TEST(BitmapData, FillRectIsClippedAndColorTransformUsesMultipliersAndOffsets) {
    BitmapData b(10, 10, true, 0);
    // The rectangle runs from -5 up to but not including 3, so pixel 2 is filled and pixel 3 is
    // not.
    b.fillRect({-5, -5, 8, 8}, 0xFF204060);
    EXPECT_EQ(b.getPixel32(2, 2), 0xFF204060u);
    EXPECT_EQ(b.getPixel32(3, 3), 0u);
    ColorTransform ct;
    ct.redMultiplier = 2;
    ct.greenMultiplier = 0.5f;
    ct.blueOffset = 100;
    ct.alphaMultiplier = 0.5f;
    b.colorTransform({0, 0, 1, 1}, ct);
    // Half of 255 is 127.5, which rounds up to 0x80.
    EXPECT_EQ(b.getPixel32(0, 0), 0x804020C4u);  // a 255*.5, r 32*2, g 64*.5, b 96+100
    EXPECT_EQ(b.getPixel32(1, 0), 0xFF204060u);  // outside the rectangle
    ColorTransform clamp;
    // Red 0x20 plus 300 is 332 and must stop at 255, not wrap round to 76.
    clamp.redOffset = 300;
    b.colorTransform({1, 0, 1, 1}, clamp);
    EXPECT_EQ(b.getPixel32(1, 0) & 0x00FF0000u, 0x00FF0000u);
    // setColor: every pixel becomes that colour, alpha kept.
    ColorTransform tint;
    tint.setColor(0x00897B);
    EXPECT_EQ(applyColorTransform(0x7F123456, tint), 0x7F00897Bu);
}

TEST(Graphics, BoundsIncludeTheOuterHalfOfTheOutline) {
    struct Case { const char* what; void (*draw)(Graphics&); Rectangle want; };
    // Half the line width is added on each side: a line of 10 turns 100 x 50 at 0, 0 into 110 x 60
    // at -5, -5. Moving the pen without drawing a line adds no bounds.
    const Case cases[] = {
        {"rect with outline", [](Graphics& g) { g.lineStyle(10); g.beginFill(0xFF0000); g.drawRect(0, 0, 100, 50); }, {-5, -5, 110, 60}},
        {"rect without outline", [](Graphics& g) { g.beginFill(0xFF0000); g.drawRect(0, 0, 100, 50); }, {0, 0, 100, 50}},
        {"round rect", [](Graphics& g) { g.lineStyle(4); g.drawRoundRect(10, 10, 80, 40, 20); }, {8, 8, 84, 44}},
        {"circle", [](Graphics& g) { g.lineStyle(2); g.beginFill(0); g.drawCircle(50, 50, 10); }, {39, 39, 22, 22}},
        {"path", [](Graphics& g) { g.lineStyle(6); g.moveTo(0, 0); g.lineTo(100, 20); }, {-3, -3, 106, 26}},
        {"style only, nothing drawn", [](Graphics& g) { g.lineStyle(6); g.moveTo(5, 5); }, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Shape s;
        c.draw(s.graphics);
        expectRect(s.getBounds(), c.want.x, c.want.y, c.want.width, c.want.height);
    }
}

TEST(Graphics, HitTestFollowsTheShapeNotItsBox) {
    Graphics g;
    g.beginFill(0xFF0000);
    g.drawCircle(0, 0, 10);
    EXPECT_TRUE(g.hitTest(0, 0));
    EXPECT_TRUE(g.hitTest(9, 0));
    // This point is about 12.7 from the centre, beyond the radius of 10.
    EXPECT_FALSE(g.hitTest(9, 9));  // in the box, outside the circle
    Graphics ring;
    // A line of 4 on radius 10 covers distances from 8 to 12, so 11.5 hits and 12.5 misses.
    ring.lineStyle(4);
    ring.drawCircle(0, 0, 10);  // outline only: the centre is empty
    EXPECT_FALSE(ring.hitTest(0, 0));
    EXPECT_TRUE(ring.hitTest(11.5f, 0));
    EXPECT_FALSE(ring.hitTest(12.5f, 0));
}

TEST(DisplayTree, ChildrenOrderReparentingAndRemoval) {
    auto a = std::make_shared<Sprite>(), b = std::make_shared<Sprite>();
    auto c1 = std::make_shared<Shape>(), c2 = std::make_shared<Shape>(), c3 = std::make_shared<Shape>();
    a->addChild(c1);
    a->addChild(c2);
    // The order is now c3, c1, c2. Adding c3 again below takes it out first, which gives c1, c2,
    // c3 with no duplicate.
    a->addChildAt(c3, 0);
    EXPECT_EQ(a->getChildIndex(c3.get()), 0);
    EXPECT_EQ(a->getChildIndex(c2.get()), 2);
    a->addChild(c3);  // re-adding moves it to the top
    EXPECT_EQ(a->getChildIndex(c3.get()), 2);
    b->addChild(c1);  // re-parenting
    EXPECT_EQ(c1->parent(), b.get());
    EXPECT_EQ(a->numChildren(), 2);
    EXPECT_EQ(a->removeChild(c1.get()), nullptr);  // not a child any more
    // Only c2 and c3 are left in a, so index 99 becomes 2, the end of the list.
    a->addChildAt(c1, 99);  // clamped
    EXPECT_EQ(a->getChildIndex(c1.get()), 2);
    b->addChild(a);
    EXPECT_TRUE(b->contains(c2.get()));
    // b already holds a, so accepting this would close a loop that walks through the tree could
    // not leave.
    a->addChild(b);  // a container cannot hold its own ancestor
    EXPECT_EQ(b->parent(), nullptr);
    a->removeChildren();
    EXPECT_EQ(c2->parent(), nullptr);
    EXPECT_EQ(a->numChildren(), 0);
}

TEST(DisplayTree, BoundsAndHitTestingRespectTransformsAndVisibility) {
    auto parent = std::make_shared<Sprite>();
    auto box = std::make_shared<Sprite>();
    box->graphics.beginFill(0xFF0000);
    box->graphics.drawRect(0, 0, 100, 20);
    parent->addChild(box);
    parent->x = 200;
    parent->y = 100;
    // With y pointing down, a turn by 90 degrees takes x, y to -y, x, so 100 x 20 now spans x from
    // -20 to 0 and y from 0 to 100.
    box->rotation = 90;  // now 20 wide, 100 tall, left of the origin
    expectRect(box->getBounds(), -20, 0, 20, 100);
    expectRect(box->getBounds(parent.get()), -20, 0, 20, 100);
    EXPECT_TRUE(box->hitTestPoint(190, 150, true));
    EXPECT_FALSE(box->hitTestPoint(250, 110, true));  // where it was before turning
    // Taking off the parent's 200, 100 gives -10, 50, and turning that back gives 50, 10 inside
    // the box.
    Point l = box->globalToLocal({190, 150});
    EXPECT_NEAR(l.x, 50, 1e-3);
    EXPECT_NEAR(l.y, 10, 1e-3);
    // width() includes the object's own scale, so 20 becomes 40. The bounds below are asked for in
    // the parent's own space, where its scale does not count.
    parent->scaleX = 2;
    EXPECT_NEAR(parent->width(), 40, 1e-3);
    // Hidden children leave the bounds and take no hits.
    auto other = std::make_shared<Shape>();
    other->graphics.beginFill(0);
    other->graphics.drawRect(500, 500, 10, 10);
    parent->addChild(other);
    EXPECT_NEAR(parent->getBounds(parent.get()).bottom(), 510, 1e-3);
    other->visible = false;
    EXPECT_NEAR(parent->getBounds(parent.get()).bottom(), 100, 1e-3);
    Point p = parent->localToGlobal({505, 505});
    EXPECT_FALSE(parent->hitTestPoint(p.x, p.y, true));
}

TEST(Events, ListenersAreIdentitiesAddedOnceAndGoneWithTheirObject) {
    EventDispatcher d;
    int calls = 0;
    Listener l([&](Event&) { ++calls; });
    d.addEventListener("x", l);
    // Adding the same listener twice must keep one entry, so one event gives one call.
    d.addEventListener("x", l);
    Event e("x");
    d.dispatchEvent(e);
    EXPECT_EQ(calls, 1);
    {
        Listener temp([&](Event&) { calls += 100; });
        d.addEventListener("x", temp);
    }
    // The temporary listener left the dispatcher when its scope ended, so only the first one runs
    // and the count rises by 1, not by 101.
    d.dispatchEvent(e);
    EXPECT_EQ(calls, 2);
    // Removed during dispatch: does not run; added during dispatch: waits for the next event.
    Listener second([&](Event&) { calls += 10; });
    Listener late([&](Event&) { calls += 1000; });
    Listener first([&](Event&) {
        d.removeEventListener("x", second);
        d.addEventListener("x", late);
    });
    d.removeEventListener("x", l);
    d.addEventListener("x", first);
    d.addEventListener("x", second);
    calls = 0;
    // The first listener takes out the second before its turn, and the late one must wait, so the
    // count stays 0. The next event reaches the late one and gives 1000.
    d.dispatchEvent(e);
    EXPECT_EQ(calls, 0);
    d.dispatchEvent(e);
    EXPECT_EQ(calls, 1000);
    {
        auto dying = std::make_unique<EventDispatcher>();
        Listener killer([&](Event&) { dying.reset(); });
        Listener after([&](Event&) { calls = -1; });
        dying->addEventListener("x", killer);
        dying->addEventListener("x", after);
        // The dispatch must not touch the freed dispatcher after this listener returns, and the
        // listener after it must not run, which would set calls to -1.
        dying->dispatchEvent(e);  // the dispatcher dies inside its own dispatch
        EXPECT_EQ(dying, nullptr);
        EXPECT_EQ(calls, 1000);
    }
}

TEST(BitmapData, DrawRendersASubtreeWithChildTransforms) {
    auto root = std::make_shared<Sprite>();
    root->x = 1000;  // the source's own transform is ignored
    auto red = std::make_shared<Shape>();
    red->graphics.beginFill(0xFF0000);
    red->graphics.drawRect(0, 0, 10, 10);
    red->x = 5;
    auto hidden = std::make_shared<Shape>();
    hidden->graphics.beginFill(0x00FF00);
    hidden->graphics.drawRect(0, 0, 40, 40);
    hidden->visible = false;
    auto pix = std::make_shared<BitmapData>(2, 2, true, 0xFF0000FF);
    auto bmp = std::make_shared<Bitmap>(pix);
    bmp->x = 30;
    bmp->y = 30;
    bmp->alpha = 0.5f;
    root->addChild(red);
    root->addChild(hidden);
    root->addChild(bmp);
    BitmapData out(40, 40, true, 0);
    // The matrix adds 2 to the child's 5, so the red square covers x from 7 up to 17: pixel 8 is
    // red and pixel 6 is empty.
    Matrix m = Matrix::translation(2, 0);
    out.draw(*root, &m);
    EXPECT_EQ(out.getPixel32(8, 5), 0xFFFF0000u);   // red square moved by 5 + 2
    EXPECT_EQ(out.getPixel32(6, 5), 0u);
    EXPECT_EQ(out.getPixel32(1, 20), 0u);           // the hidden child stays out
    uint32_t b = out.getPixel32(32, 30);
    EXPECT_NEAR(int(b >> 24), 128, 1);
    // The colour reads as full blue although alpha is half, so getPixel32 gives colours that are
    // not multiplied by alpha.
    EXPECT_EQ(b & 0xFFFFFF, 0x0000FFu);
    // Anti-aliased edge: a half-covered pixel gets about half the alpha.
    BitmapData edge(4, 4, true, 0);
    Shape half;
    half.graphics.beginFill(0xFFFFFF);
    half.graphics.drawRect(0, 0, 1.5f, 4);
    edge.draw(half);
    EXPECT_NEAR(int(edge.getPixel32(1, 1) >> 24), 128, 2);
}
