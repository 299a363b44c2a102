/*
 * Builds a fixed scene of shapes, texts, pictures, a spinning square and a button that counts
 * clicks. start() hangs everything under mRoot in design units of 1280 x 800, and layout() scales
 * and moves mRoot alone to fit the stage, at the start and on each resize. Listeners turn the
 * square and count clicks and back keys, and state() reports the results as JSON. The listeners
 * capture this, so they may run only while the scene exists.
 */
#include "play/DemoScene.h"

#include <span>

#include "platform/Image.h"

namespace play {

// The svg delimiter is needed because url(#g) is followed by a quote, which would end a plain raw
// string.
const char* const kDemoSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200" viewBox="0 0 200 200">
  <defs>
    <linearGradient id="g" x1="0%" y1="0%" x2="100%" y2="100%">
      <stop offset="0%" stop-color="#FFD54F"/>
      <stop offset="100%" stop-color="#F57C00"/>
    </linearGradient>
  </defs>
  <polygon points="100,10 123,75 192,75 136,115 157,182 100,142 43,182 64,115 8,75 77,75"
           fill="url(#g)" stroke="#5D4037" stroke-width="6" stroke-linejoin="round"/>
  <circle cx="100" cy="105" r="18" fill="#FFFFFF"/>
</svg>)svg";

namespace {
// With autoSize Left the box grows rightwards from x, as the click counter does when it reaches
// 10. The TextField constructor turns mouseEnabled on, so it is turned off here.
std::shared_ptr<pf::TextField> text(const std::string& s, float size, uint32_t color, float x, float y) {
    auto t = std::make_shared<pf::TextField>();
    pf::TextFormat f;
    f.size = size;
    f.color = color;
    t->autoSize = pf::AutoSize::Left;
    t->setTextFormat(f);
    t->setText(s);
    t->x = x;
    t->y = y;
    t->mouseEnabled = false;
    return t;
}

std::shared_ptr<pf::Sprite> buttonFace(uint32_t fill, uint32_t border, const std::string& label) {
    auto s = std::make_shared<pf::Sprite>();
    s->graphics.lineStyle(6, border);
    s->graphics.beginFill(fill);
    s->graphics.drawRoundRect(0, 0, 240, 90, 40);
    s->graphics.endFill();
    auto t = std::make_shared<pf::TextField>();
    pf::TextFormat f;
    f.size = 44;
    f.color = 0xFFFFFF;
    f.align = pf::TextAlign::Center;
    t->setTextFormat(f);
    // The box is as wide as the face, so Center puts the label in its middle: a label 80 wide
    // starts at (240 - 80) / 2 = 80.
    t->setBoxSize(240, 60);
    t->setText(label);
    t->y = 14;
    s->addChild(t);
    return s;
}
}  // namespace

// Before start() there is no mRoot, so the base class answers.
pf::Matrix DemoScene::designToScreen() { return mRoot ? mRoot->concatenatedMatrix() : ScenarioGame::designToScreen(); }

// Needs mRoot, so start() calls it only after creating that. Using m.a for both axes keeps circles
// round.
void DemoScene::layout() {
    pf::Stage& st = pf::Stage::instance();
    pf::Matrix m = letterbox(float(st.stageWidth), float(st.stageHeight));
    mRoot->scaleX = mRoot->scaleY = m.a;
    mRoot->x = m.tx;
    mRoot->y = m.ty;
}

void DemoScene::start() {
    pf::Stage& st = pf::Stage::instance();
    st.color = 0x37474F;
    mRoot = std::make_shared<pf::Sprite>();
    mRoot->name = "demo";
    st.addChild(mRoot);
    layout();

    // The design canvas.
    auto bg = std::make_shared<pf::Shape>();
    // Added first, so it lies behind the rest; the stage colour shows in the margins around it.
    bg->graphics.beginFill(0xFAFAFA);
    bg->graphics.drawRect(0, 0, 1280, 800);
    mRoot->addChild(bg);

    // Shapes: a rounded panel with an outline, circles, an ellipse, lines and a triangle.
    auto shapes = std::make_shared<pf::Shape>();
    auto& g = shapes->graphics;
    g.lineStyle(8, 0x1565C0);
    g.beginFill(0x90CAF9);
    g.drawRoundRect(40, 40, 360, 200, 60);
    g.endFill();
    g.lineStyle(6, 0xC62828);
    g.beginFill(0xEF9A9A);
    g.drawCircle(520, 140, 90);
    g.endFill();
    g.lineStyle(4, 0x2E7D32, 0.8f);
    g.beginFill(0xA5D6A7, 0.7f);
    g.drawEllipse(640, 60, 220, 160);
    g.endFill();
    g.lineStyle(10, 0x6A1B9A);
    g.moveTo(900, 220);
    g.lineTo(960, 60);
    g.lineTo(1020, 220);
    g.lineTo(1080, 60);
    g.lineTo(1140, 220);
    g.lineStyle(2, 0x000000);
    g.moveTo(40, 270);
    g.lineTo(1240, 270);
    // Without arguments this ends the outline, so the triangle is fill only.
    g.lineStyle();
    g.beginFill(0xFFB300);
    g.moveTo(1180, 60);
    g.lineTo(1250, 220);
    g.lineTo(1150, 220);
    g.lineTo(1180, 60);
    g.endFill();
    mRoot->addChild(shapes);

    // Text in Latin with umlauts, Cyrillic and arithmetic signs.
    mRoot->addChild(text("Привет", 64, 0x263238, 60, 300));
    mRoot->addChild(text("Grüße", 64, 0xAD1457, 360, 300));
    mRoot->addChild(text("3 × 4 ÷ 2 − 1", 64, 0x1565C0, 640, 300));
    auto stretched = text("scaleX 1.5", 40, 0x4E342E, 60, 400);
    // TextField::render takes its pixel size from the vertical scale, so the glyphs are drawn at
    // their normal size and then widened.
    stretched->scaleX = 1.5f;
    mRoot->addChild(stretched);

    // The picture three times: as drawn, tinted to one colour, and darkened by multipliers.
    std::string svg = kDemoSvg;
    auto star = pf::decodeImage(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(svg.data()), svg.size()), 160, 160);
    // When decoding fails, the pictures are left out and the rest of the scene is still built.
    if (star) {
        for (int i = 0; i < 3; ++i) {
            auto b = std::make_shared<pf::Bitmap>(star, true);  // one BitmapData, three displays
            b->x = 60 + 200 * float(i);
            b->y = 480;
            if (i == 1) b->colorTransform.setColor(0x00897B);
            if (i == 2) {
                b->colorTransform.redMultiplier = 0.4f;
                b->colorTransform.greenMultiplier = 0.4f;
                b->colorTransform.blueMultiplier = 1.0f;
                b->rotation = 15;
                // Turning by 15 degrees about the top left corner swings the lower left one out by
                // 160 * sin 15 = 41. From x = 460 it would reach 419, touching the second picture,
                // which ends at 420; from 490 it stops at 449.
                b->x += 30;
            }
            mRoot->addChild(b);
        }
    }

    // A spinning square, turned each frame.
    mSpinner = std::make_shared<pf::Shape>();
    mSpinner->graphics.lineStyle(4, 0x000000);
    mSpinner->graphics.beginFill(0xFFEB3B);
    // Drawn around its own origin, so rotation turns it in place; at 2 degrees a frame a full turn
    // takes 180 frames.
    mSpinner->graphics.drawRoundRect(-50, -50, 100, 100, 20);
    mSpinner->x = 760;
    mSpinner->y = 580;
    mRoot->addChild(mSpinner);
    mOnFrame.set([this](pf::Event&) { mSpinner->rotation += 2; });
    mSpinner->addEventListener(pf::Event::ENTER_FRAME, mOnFrame);

    // A button that counts clicks.
    mButton = std::make_shared<pf::SimpleButton>(buttonFace(0x43A047, 0x1B5E20, "Tap"), nullptr,
                                                 buttonFace(0x1B5E20, 0x0D3310, "Tap"), nullptr);
    mButton->hitTestState = mButton->upState;
    mButton->name = "demoButton";
    mButton->x = 960;
    mButton->y = 520;
    mRoot->addChild(mButton);
    mCounter = text("0", 48, 0x263238, 1000, 640);
    mRoot->addChild(mCounter);
    mOnClick.set([this](pf::Event&) {
        ++mClicks;
        mCounter->setText(std::to_string(mClicks));
    });
    mButton->addEventListener(pf::MouseEvent::CLICK, mOnClick);
    mOnResize.set([this](pf::Event&) { layout(); });
    st.addEventListener(pf::Event::RESIZE, mOnResize);
    mOnKey.set([this](pf::Event& e) {
        // The cast holds because mOnKey is registered for KEY_DOWN alone.
        if (static_cast<pf::KeyboardEvent&>(e).keyCode == pf::Keys::BACK) {
            ++mBackKeys;
            e.preventDefault();
        }
    });
    st.addEventListener(pf::KeyboardEvent::KEY_DOWN, mOnKey);
}

nlohmann::json DemoScene::state() {
    // Can be called before start(): a missing square or button is reported as 0.
    return {{"view", "demo"}, {"clicks", mClicks}, {"backKeys", mBackKeys}, {"spinner", mSpinner ? mSpinner->rotation : 0.f},
            {"buttonState", mButton ? int(mButton->state()) : 0}};
}

}  // namespace play
