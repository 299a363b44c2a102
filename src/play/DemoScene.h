#pragma once
// A small scene built from the platform layer alone, driven by the scenario
// runner until a game plugs in: shapes, text in several scripts, a tinted image
// and a button that counts its clicks.
#include <memory>

#include "play/ScenarioRunner.h"

namespace play {

class DemoScene : public ScenarioGame {
public:
    void start() override;
    nlohmann::json state() override;
    pf::Matrix designToScreen() override;

    int clicks() const { return mClicks; }

private:
    std::shared_ptr<pf::Sprite> mRoot;
    std::shared_ptr<pf::SimpleButton> mButton;
    std::shared_ptr<pf::Shape> mSpinner;
    std::shared_ptr<pf::TextField> mCounter;
    pf::Listener mOnClick, mOnFrame, mOnResize, mOnKey;
    int mClicks = 0;
    int mBackKeys = 0;
    void layout();
};

// The demo's picture: an SVG star with a gradient, as text.
extern const char* const kDemoSvg;

}  // namespace play
