#pragma once
// The information screen: logo, the notation switches the topic offers, the
// reset of the current topic line and mode, a notice line, the way back.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Display.h"
#include "platform/Events.h"

class Main;
class LocalizationButton;

class InfoView : public pf::Sprite {
public:
    static constexpr double mButtonRow1Y = 287;
    static constexpr double mButtonRow2Y = 448;
    static constexpr double mButtonRow3Y = 609;

    explicit InfoView(Main* app);
    ~InfoView() override;

    void activate();
    void deactivate();
    void updateOffset();
    void drawNoticeBand();

    void onBackButtonClick();
    void onResetButtonClick();
    void onBtnMathLocalizationClick();
    void onBtnDecimalLocalizationClick();
    void onKeyPress(pf::KeyboardEvent& e);

    Main* mApp;
    pf::SimpleButtonPtr mBtnBack;
    pf::SimpleButtonPtr mBtnReset;
    std::shared_ptr<LocalizationButton> mBtnMathLocalization;
    std::shared_ptr<LocalizationButton> mBtnDecimalLocalization;
    pf::SpritePtr mLogoHolder;
    std::shared_ptr<pf::TextField> mNotice;
    std::shared_ptr<pf::Shape> mNoticeBand;
    // The notice line in the language of the topic titles.
    static std::string noticeText();
    static constexpr uint32_t NOTICE_BAND_COLOR = 0x174E76;

private:
    pf::Listener mOnBack, mOnReset, mOnMath, mOnDecimal, mOnKey;
    void centre(pf::DisplayObject& obj, double y);
};
