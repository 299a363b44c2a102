/*
 * Builds a switch face as one sprite: an optional border, a left and a right half tinted by which
 * side is selected, and a sample of the notation on each half. The two text functions pick the
 * samples by type and place them through one shared text helper. Children are added in drawing
 * order, so the samples lie over the halves.
 */
#include "renderer/ButtonRenderer.h"

#include "AppSettings.h"
#include "utils/AssetFactory.h"

namespace {
constexpr double SAMPLE_SIZE = 110;

void drawBorder(pf::Sprite& face) {
    if (!AppSettings::DESIGN_INFO_VIEW_USE_BUTTON_BORDER) return;
    face.graphics.lineStyle(float(AppSettings::DESIGN_INFO_VIEW_BORDER_THICKNESS), AppSettings::DESIGN_BUTTON_BORDER_COLOR);
    face.graphics.drawRoundRect(0, 0, 554, 121, 41, 41);
}
}  // namespace

pf::SpritePtr ButtonRenderer::renderLocalizationButton(int selectedSwitchSide, int type) {
    auto face = std::make_shared<pf::Sprite>();
    drawBorder(*face);
    auto left = AssetFactory::ImgBtnBgSelectLeft();
    auto right = AssetFactory::ImgBtnBgSelectRight();
    left->smoothing = right->smoothing = true;
    // Side 1 marks the left half and 2 the right; with another value both keep the normal colour.
    AppSettings::updateColor(left, selectedSwitchSide == 1 ? AppSettings::DESIGN_BUTTON_DOWN_COLOR : AppSettings::DESIGN_BUTTON_COLOR);
    AppSettings::updateColor(right, selectedSwitchSide == 2 ? AppSettings::DESIGN_BUTTON_DOWN_COLOR : AppSettings::DESIGN_BUTTON_COLOR);
    left->x = 0;
    // The offset is the right half's own width, so the halves meet edge to edge only while both
    // pictures are equally wide.
    right->x = right->width();
    face->addChild(left);
    face->addChild(right);
    drawLeftTextOnLocalizationButton(*face, type);
    drawRightTextOnLocalizationButton(*face, type);
    return face;
}

void ButtonRenderer::drawLeftTextOnLocalizationButton(pf::Sprite& face, int type) {
    // A type other than 1 or 2 leaves the half without a sample.
    if (type == 1 && AppSettings::SHOW_DIVISION_MATH_LOCALIZATION) drawTextOnSprite(face, "4÷2", 60, -30, SAMPLE_SIZE);
    else if (type == 1) drawTextOnSprite(face, "2×2", 63, -30, SAMPLE_SIZE);
    else if (type == 2) drawTextOnSprite(face, "2.2", 77, -30, SAMPLE_SIZE);
}

void ButtonRenderer::drawRightTextOnLocalizationButton(pf::Sprite& face, int type) {
    if (type == 1 && AppSettings::SHOW_DIVISION_MATH_LOCALIZATION) {
        drawTextOnSprite(face, "4:2", 353, -30, SAMPLE_SIZE);
    } else if (type == 1) {
        // The gap between the digits leaves room for the dot drawn into it at x 407.
        drawTextOnSprite(face, "2 2", 355, -30, SAMPLE_SIZE);
        // The raised dot: two compressed dashes on top of each other.
        drawTextOnSprite(face, "-", 407, -33, SAMPLE_SIZE, 0.42);
        drawTextOnSprite(face, "-", 407, -30, SAMPLE_SIZE, 0.42);
    } else if (type == 2) {
        drawTextOnSprite(face, "2,2", 355, -30, SAMPLE_SIZE);
    }
}

void ButtonRenderer::drawTextOnSprite(pf::Sprite& face, const std::string& text, double x, double y, double size,
                                      double scaleX) {
    auto field = std::make_shared<pf::TextField>();
    // A copy, so the size and colour set here do not reach the shared format.
    auto format = AppSettings::mTextFormat;
    format.size = float(size);
    format.color = AppSettings::DESIGN_MAIN_BG_COLOR;
    field->defaultTextFormat = format;
    field->autoSize = pf::AutoSize::Left;
    field->mouseEnabled = false;
    field->setText(text);
    field->x = float(x);
    field->y = float(y);
    field->scaleX = float(scaleX);
    face.addChild(field);
}
