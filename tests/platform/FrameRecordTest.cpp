/*
 * Checks that only changed parts of the screen are redrawn and that the result equals a whole
 * redraw. The first test records a tree as a list of draw operations and compares two lists to get
 * the changed boxes, without running the application. The other two run the real frame loop with a
 * virtual clock and count the drawn frames. They share the one Application and Stage, so each sets
 * the options and empties the stage before it starts.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/Application.h"
#include "platform/Display.h"
#include "platform/FrameRecord.h"
#include "platform/Time.h"

using namespace pf;

namespace {
std::shared_ptr<Bitmap> square(uint32_t argb, float x, float y, int side = 40) {
    auto b = std::make_shared<Bitmap>(std::make_shared<BitmapData>(side, side, true, argb));
    b->x = x;
    b->y = y;
    return b;
}

// A virtual clock makes the number of frames depend on the time given to runFor and not on the
// machine's speed.
AppOptions drawingEveryFrame() {
    AppOptions o;
    o.headless = true;
    o.screenWidth = 320;
    o.screenHeight = 200;
    o.audio = false;
    o.virtualClock = true;
    o.drawFrames = true;
    return o;
}

std::vector<DrawOp> record(DisplayObjectContainer& root, int w = 400, int h = 300) {
    // The recorder takes the place of a screen: the tree renders into it and leaves a list of
    // operations, which is moved out before the recorder ends.
    FrameRecorder rec(w, h);
    root.render(rec, root.localMatrix(), root.alpha, root.colorTransform);
    return std::move(rec.ops);
}

long long area(const std::vector<PixelBox>& boxes) {
    long long a = 0;
    for (auto& b : boxes) a += b.area();
    return a;
}
}  // namespace

TEST(FrameRecord, ChangedAreasCoverWhatAppearsVanishesMovesOrReorders) {
    Sprite root;
    // The first two squares overlap from 30 to 50 in both directions, so swapping their order
    // changes just that part. The third stands far away from them.
    auto a = std::static_pointer_cast<Bitmap>(root.addChild(square(0xFFFF0000, 10, 10)));
    auto b = std::static_pointer_cast<Bitmap>(root.addChild(square(0xFF00FF00, 30, 30)));
    auto far = std::static_pointer_cast<Bitmap>(root.addChild(square(0xFF0000FF, 300, 200)));
    auto before = record(root);
    ASSERT_EQ(before.size(), 3u);
    EXPECT_TRUE(changedAreas(before, record(root), 400, 300).empty()) << "an unchanged tree changes nothing";

    struct Case {
        const char* what;
        std::function<void()> change, undo;
        // The least area that the boxes must cover, without its right and lower edges. For the
        // move from x 300 to 320 it runs from 300 to 360, so it holds the old and the new place.
        PixelBox mustCover;
    };
    const Case cases[] = {
        {"moved", [&] { far->x = 320; }, [&] { far->x = 300; }, {300, 200, 360, 240}},
        {"hidden", [&] { far->visible = false; }, [&] { far->visible = true; }, {300, 200, 340, 240}},
        {"faded", [&] { a->alpha = 0.5f; }, [&] { a->alpha = 1; }, {10, 10, 50, 50}},
        {"tinted", [&] { a->colorTransform.redMultiplier = 0.5f; }, [&] { a->colorTransform = {}; }, {10, 10, 50, 50}},
        // Only the area the bitmap says changed (a stroke's dabs on a big ink layer).
        {"pixels written", [&] { b->bitmapData->fillRect({0, 0, 5, 5}, 0xFF000000); }, [] {}, {30, 30, 35, 35}},
        {"order swapped", [&] { root.setChildIndex(a.get(), 1); }, [&] { root.setChildIndex(a.get(), 0); }, {30, 30, 50, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The base is recorded anew for each case, so the written pixels, which have no undo, do
        // not count as a change in the next case.
        auto base = record(root);
        c.change();
        auto boxes = changedAreas(base, record(root), 400, 300);
        c.undo();
        ASSERT_FALSE(boxes.empty());
        for (int y = c.mustCover.y0; y < c.mustCover.y1; y += 3)
            for (int x = c.mustCover.x0; x < c.mustCover.x1; x += 3) {
                bool covered = false;
                for (auto& box : boxes) covered = covered || (x >= box.x0 && x < box.x1 && y >= box.y0 && y < box.y1);
                ASSERT_TRUE(covered) << x << "," << y;
            }
        EXPECT_LT(area(boxes), 400 * 300 / 2) << "a small change stays small";
        // Only the case with written pixels has a width of 5, and its boxes must stay below the
        // 1600 pixels of the whole square.
        if (c.mustCover.x1 - c.mustCover.x0 == 5) EXPECT_LT(area(boxes), 40 * 40) << "not the whole bitmap";
    }
    // A change of most of the screen is one whole redraw; a draw off the screen is no draw.
    auto base = record(root);
    // This square covers 390 x 300 of 400 x 300 pixels, so one box for the whole screen is
    // expected.
    auto big = std::static_pointer_cast<Bitmap>(root.addChild(square(0xFF808080, 0, 0, 390)));
    auto boxes = changedAreas(base, record(root), 400, 300);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(area(boxes), 400 * 300);
    big->x = 1000;
    // The base was taken before the big square was added, so an empty result shows that a square
    // off the screen counts as not there.
    EXPECT_TRUE(changedAreas(base, record(root), 400, 300).empty());
}

TEST(FrameRecord, StillFramesDrawNothingAndPartialRedrawsEqualWholeOnes) {
    Application& app = Application::instance();
    ASSERT_TRUE(app.init(drawingEveryFrame()));
    Stage& st = Stage::instance();
    st.removeChildren();
    st.color = 0x203040;
    auto back = st.addChild(square(0xFFE0D0C0, 0, 0, 300));
    back->rotation = 5;
    auto ink = std::make_shared<BitmapData>(320, 200, true, 0);
    auto inkView = st.addChild(std::make_shared<Bitmap>(ink, true));
    auto mover = st.addChild(square(0x80FF0000, 20, 20));
    auto shape = std::make_shared<Shape>();
    shape->graphics.beginFill(0x00FF00, 0.7f);
    shape->graphics.drawCircle(250, 150, 30);
    st.addChild(shape);

    app.runFor(1000.0 / 60);
    uint64_t drawn = app.drawnFrameCount();
    // The frame before this drew the new tree, so these ten frames find no change and the count
    // must stand still.
    app.runFor(10 * 1000.0 / 60);
    EXPECT_EQ(app.drawnFrameCount(), drawn) << "nothing changed, nothing drawn";

    for (int step = 0; step < 30; ++step) {
        SCOPED_TRACE(step);
        // Steps of 7.3 put the edges between whole pixels, where a box that is cut too tight would
        // leave traces of the old place.
        mover->x = 20 + 7.3f * float(step);
        mover->alpha = 0.3f + 0.02f * float(step);
        ink->fillRect({float(100 + step * 3), 100, 4, 4}, 0xFF000000);  // a stroke's dabs
        ink->markChanged({float(100 + step * 3), 100, 4, 4});
        // The shape grows at steps 3, 10, 17 and 24, so its recorded drawing and its bounds change
        // while the other objects move.
        if (step % 7 == 3) shape->graphics.drawRect(float(step * 5), 170, 10, 10);
        if (step == 12) st.setChildIndex(mover.get(), 0);  // under the others now
        if (step == 20) inkView->visible = false;
        app.runFor(1000.0 / 60);
        // Checked after each step, so a part that was not redrawn is reported at the step that
        // caused it and not hidden by a later redraw.
        ASSERT_EQ(app.redrawDifference(), 0);
    }
    EXPECT_GT(app.drawnFrameCount(), drawn);
    st.removeChildren();
}

TEST(FrameRecord, TheFrameLoopDrawsWhatATimerOrPointerListenerChanged) {
    Application& app = Application::instance();
    ASSERT_TRUE(app.init(drawingEveryFrame()));
    Stage& st = Stage::instance();
    st.removeChildren();
    auto box = std::static_pointer_cast<Bitmap>(st.addChild(square(0xFF336699, 10, 10)));
    app.runFor(1000.0 / 60);
    uint64_t drawn = app.drawnFrameCount();

    Timer later(50, 1);
    Listener move([&](Event&) { box->x += 40; });
    later.addEventListener(TimerEvent::TIMER, move);
    later.start();
    // Two frames last about 33 ms, less than the timer's 50 ms. Two more reach about 67 ms, so the
    // timer fires once and exactly one more frame is drawn.
    app.runFor(2 * 1000.0 / 60);
    EXPECT_EQ(app.drawnFrameCount(), drawn) << "no change yet";
    app.runFor(2 * 1000.0 / 60);
    EXPECT_EQ(app.drawnFrameCount(), drawn + 1) << "the timer moved the box";

    Listener press([&](Event&) { box->alpha = 0.5f; });
    st.addEventListener(MouseEvent::MOUSE_DOWN, press);
    // The timer moved the box from x 10 to 50, so the press lands at 55, 15, inside the box at its
    // new place.
    app.injectPointer(PointerPhase::Down, box->x + 5, 15);
    app.runFor(1000.0 / 60);
    EXPECT_EQ(app.drawnFrameCount(), drawn + 2) << "the press faded the box";
    app.injectPointer(PointerPhase::Up, box->x + 5, 15);
    EXPECT_EQ(app.redrawDifference(), 0);
    st.removeEventListener(MouseEvent::MOUSE_DOWN, press);
    // The stage outlives the test, so the box is taken off it here.
    st.removeChildren();
}
