/*
 * Shows one line of text with the frame count and the process's memory, refreshed about once a
 * second. Being added to the stage attaches the text field and starts the frame listener, which
 * passes the clock to onFrame.
 */
#include "utils/MyStats.h"

#include <cmath>
#include <cstdio>

#include "AppSettings.h"
#include "platform/System.h"
#include "platform/Time.h"
#include "utils/AssetFactory.h"

MyStats::MyStats() {
    AssetFactory::registerFonts();
    statsText = std::make_shared<pf::TextField>();
    AppSettings::mTextFormat.size = 15;
    AppSettings::mTextFormat.color = 0xCC0000;
    statsText->defaultTextFormat = AppSettings::mTextFormat;
    statsText->autoSize = pf::AutoSize::Left;
    statsText->selectable = false;
    statsText->mouseEnabled = false;
    mouseEnabled = false;
    mOnAdded.set([this](pf::Event&) {
        if (!statsText->parent()) addChild(statsText);
        pf::Stage::instance().addEventListener(pf::Event::ENTER_FRAME, mOnFrame);
    });
    mOnFrame.set([this](pf::Event&) { onFrame(unsigned(pf::getTimer())); });
    addEventListener(pf::Event::ADDED_TO_STAGE, mOnAdded);
}

void MyStats::updateCoordinates(double nx, double ny) {
    x = float(nx);
    y = float(ny);
}

std::string MyStats::formatNumber(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}

void MyStats::onFrame(unsigned timeMs) {
    timer = timeMs;
    if (timer > timerPrev + 1000) {
        timerPrev = timer;
        // Rounded to one decimal: 100,000,000 bytes give 95.4.
        mem = std::round(double(pf::sys::processMemoryBytes()) * 9.54e-7 * 10) / 10;
        if (mem > memMax) memMax = mem;
        statsText->setText(std::to_string(fps) + " " + formatNumber(mem) + "/" + formatNumber(memMax));
        fps = 0;
    }
    // Counted after the reset, so the frame that refreshes the text is the first of the next
    // count.
    ++fps;
}
