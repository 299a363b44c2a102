#pragma once
// The grab rule every sling shares: a press takes the bird only while it is
// loaded (shown, armed by a reload, not already held).
#include <gtest/gtest.h>

template <class Sling>
void expectGrabOnlyWhenLoaded(Sling& s) {
    auto press = [&s] { s.birdClick(s.mBirdInSling->x, s.mBirdInSling->y); };
    press();  // never reloaded
    EXPECT_FALSE(s.dragging());
    s.reloadBird();
    ASSERT_TRUE(s.loaded());
    s.mBirdInSling->visible = false;  // armed but not shown
    press();
    EXPECT_FALSE(s.dragging());
    s.mBirdInSling->visible = true;
    press();
    ASSERT_TRUE(s.dragging());
    EXPECT_FALSE(s.loaded());
    // A second press while the bird is held takes no new grab.
    const double dx = s.mDeltaX;
    s.birdClick(s.mBirdInSling->x + 7, s.mBirdInSling->y + 7);
    EXPECT_EQ(s.mDeltaX, dx);
    s.birdRelease();
    EXPECT_FALSE(s.dragging());
    press();  // fired: nothing until the next reload
    EXPECT_FALSE(s.dragging());
    s.reloadBird();
    s.deactivateSling();
    press();
    EXPECT_FALSE(s.dragging());
    EXPECT_FALSE(s.loaded());
}
