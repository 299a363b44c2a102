/*
 * Feeds pointer phases straight into the application and checks which display objects receive
 * which mouse events, and in what order. The fixture puts two fresh squares on the stage, parks
 * the pointer away from them and collects their events in one log, which tests read through
 * take(). Application and stage are single instances that outlive a test, so the stage is emptied
 * before and after. The later tests go on to button states, frame events and dragging.
 */
#include <gtest/gtest.h>

#include "platform/Application.h"
#include "platform/Display.h"

using namespace pf;

namespace {
// Two overlapping squares on the stage: A at 0..100, B above it at 50..150; log of events.
class Input : public ::testing::Test {
protected:
    std::shared_ptr<Sprite> a = square("A", 0), b = square("B", 50);
    std::vector<std::string> log;
    Listener onA, onB, onStage;

    static std::shared_ptr<Sprite> square(const char* name, float at) {
        auto s = std::make_shared<Sprite>();
        s->name = name;
        s->graphics.beginFill(0x808080);
        s->graphics.drawRect(0, 0, 100, 100);
        s->x = s->y = at;
        return s;
    }
    void SetUp() override {
        Stage& st = Stage::instance();
        st.removeChildren();
        st.addChild(a);
        st.addChild(b);
        onA.set([this](Event& e) { log.push_back("A:" + e.type); });
        onB.set([this](Event& e) { log.push_back("B:" + e.type); });
        for (const char* t : {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::MOUSE_OUT, MouseEvent::CLICK}) {
            a->addEventListener(t, onA);
            b->addEventListener(t, onB);
        }
        // A fresh pointer far away.
        app().injectPointer(PointerPhase::Move, 1000, 1000);
        log.clear();
    }
    void TearDown() override { Stage::instance().removeChildren(); }
    static Application& app() { return Application::instance(); }
    // Hands over the log and empties it, so a comparison sees only the events since the last one.
    std::vector<std::string> take() { auto l = log; log.clear(); return l; }
};
using V = std::vector<std::string>;
}  // namespace

TEST_F(Input, ClickNeedsPressAndReleaseOnTheSameObject) {
    app().injectPointer(PointerPhase::Down, 20, 20);   // A
    app().injectPointer(PointerPhase::Up, 120, 120);   // B
    // No Move comes between press and release, so the Up itself has to give A its out before B
    // gets the up. Pressed on A, released on B: no click.
    EXPECT_EQ(take(), (V{"A:mouseDown", "A:mouseOut", "B:mouseUp"}));
    app().injectPointer(PointerPhase::Down, 20, 20);
    app().injectPointer(PointerPhase::Up, 25, 25);
    // The pointer still rests on B from the release before, hence B's out ahead of the press on A.
    EXPECT_EQ(take(), (V{"B:mouseOut", "A:mouseDown", "A:mouseUp", "A:click"}));
}

TEST_F(Input, MovingOntoAnObjectAboveGivesOutOnTheOneBelow) {
    app().injectPointer(PointerPhase::Move, 20, 20);
    app().injectPointer(PointerPhase::Move, 70, 70);   // B lies above A here
    app().injectPointer(PointerPhase::Move, 500, 500);
    EXPECT_EQ(take(), (V{"A:mouseOut", "B:mouseOut"}));
}

TEST_F(Input, EventsBubbleToTheStageAndSkipObjectsThatTakeNoPointer) {
    std::vector<std::string> stageLog;
    onStage.set([&](Event& e) {
        // target is the object that was hit, not the stage that listens. The cast holds because
        // this listener is added for mouseDown only.
        auto& me = static_cast<MouseEvent&>(e);
        stageLog.push_back(static_cast<DisplayObject*>(me.target)->name + ":" + e.type);
    });
    Stage::instance().name = "stage";
    Stage::instance().addEventListener(MouseEvent::MOUSE_DOWN, onStage);
    b->mouseEnabled = false;  // the pointer passes through B onto A
    app().injectPointer(PointerPhase::Down, 70, 70);
    app().injectPointer(PointerPhase::Up, 70, 70);
    app().injectPointer(PointerPhase::Down, 300, 300);  // nothing there: the stage itself
    app().injectPointer(PointerPhase::Up, 300, 300);
    EXPECT_EQ(stageLog, (V{"A:mouseDown", "stage:mouseDown"}));
    // The stage outlives this test but stageLog, which the listener writes to, does not, so the
    // listener comes off here.
    Stage::instance().removeEventListener(MouseEvent::MOUSE_DOWN, onStage);
    // Hidden objects take nothing either.
    a->visible = false;
    take();
    app().injectPointer(PointerPhase::Down, 20, 20);
    EXPECT_EQ(take(), V{});
}

TEST_F(Input, ButtonShowsDownWhileHeldAndIgnoresThePointerWhenDisabled) {
    auto face = square("face", 0);
    face->x = face->y = 0;
    auto btn = std::make_shared<SimpleButton>(face, nullptr, square("down", 0), face);
    btn->x = 300;
    Stage::instance().addChild(btn);
    int clicks = 0;
    Listener onClick([&](Event&) { ++clicks; });
    btn->addEventListener(MouseEvent::CLICK, onClick);
    app().injectPointer(PointerPhase::Down, 320, 20);
    EXPECT_EQ(btn->state(), SimpleButton::State::Down);
    app().injectPointer(PointerPhase::Move, 600, 20);  // held, but off the button
    // Leaving while held shows Up but keeps the press: coming back to 330 shows Down without a new
    // press, and the release there still counts as a click.
    EXPECT_EQ(btn->state(), SimpleButton::State::Up);
    app().injectPointer(PointerPhase::Move, 330, 20);
    EXPECT_EQ(btn->state(), SimpleButton::State::Down);
    app().injectPointer(PointerPhase::Up, 330, 20);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(btn->state(), SimpleButton::State::Up);
    btn->enabled = false;
    app().injectPointer(PointerPhase::Down, 320, 20);
    EXPECT_EQ(btn->state(), SimpleButton::State::Up);
    app().injectPointer(PointerPhase::Up, 320, 20);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Input, EnterFrameReachesObjectsOffStageAndDragFollowsThePointer) {
    auto offStage = std::make_shared<Shape>();
    int frames = 0;
    Listener tick([&](Event&) { ++frames; });
    offStage->addEventListener(Event::ENTER_FRAME, tick);
    offStage->addEventListener(Event::ENTER_FRAME, tick);  // once only
    EXPECT_TRUE(enterFrameListened());
    // 50 ms, which is three frames at 60 a second; a listener registered twice would count 6.
    app().runFor(1000.0 / 60 * 3);
    EXPECT_EQ(frames, 3);
    offStage->removeEventListener(Event::ENTER_FRAME, tick);
    EXPECT_FALSE(enterFrameListened()) << "the frame loop may sleep";
    offStage->addEventListener(Event::ENTER_FRAME, tick);
    // Only the shape goes here. tick itself lives on, so the check below shows that a destroyed
    // object's registration no longer counts.
    offStage.reset();
    EXPECT_FALSE(enterFrameListened()) << "a dead listener keeps no frames running";
    app().runFor(1000.0 / 60);
    EXPECT_EQ(frames, 3);

    app().injectPointer(PointerPhase::Down, 10, 10);
    // The grab point is kept: pressed at (10, 10) with A at (0, 0), a move to (40, 15) puts A at
    // (30, 5), not at the pointer.
    a->startDrag();
    app().injectPointer(PointerPhase::Move, 40, 15);
    EXPECT_FLOAT_EQ(a->x, 30);
    EXPECT_FLOAT_EQ(a->y, 5);
    a->stopDrag();
    app().injectPointer(PointerPhase::Move, 80, 80);
    EXPECT_FLOAT_EQ(a->x, 30);
    app().injectPointer(PointerPhase::Up, 80, 80);
}
