// Draws the range and task-type faces of the drawn rows of every mode id into
// one PNG, to check the stacked fractions and raised dots by eye.
//
//     face-sheet OUT.png [notation] [first-mode last-mode]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "AppSettings.h"
#include "games/RangeAndTypeButtonRenderer.h"
#include "platform/Display.h"
#include "platform/Image.h"
#include "utils/AssetFactory.h"
#include "utils/ToolArguments.h"
#include "utils/GameModes.h"

namespace {

// Draws type faces in the notation picked on the command line. The mode comes from the global
// AppSettings::GAME_MODE, so the caller has to set that before asking for a face; range faces keep
// the base class's drawing.
class NotationRenderer : public RangeAndTypeButtonRenderer {
public:
    int notation = 1;
    void renderTypeButtonText(pf::Sprite& face, int type) override {
        applyFace(face, typeFace(AppSettings::GAME_MODE, type, notation));
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: face-sheet OUT.png [notation 1|2] [first-mode last-mode]\n");
        return 2;
    }
    AssetFactory::registerFonts();
    NotationRenderer renderer;
    // These values hold for arguments left out. The default range stops at id 282, so modes with a
    // higher id appear only when a range is given.
    long long notation = 1, firstMode = 0, lastMode = 282;
    std::string error;
    // The mode range is parsed only when both ends are there (argc > 4). A lone first-mode passes
    // this check unread and is refused just below.
    if ((argc > 2 && !tool_args::wholeNumber("notation", argv[2], 1, 2, notation, error)) ||
        (argc > 4 && (!tool_args::wholeNumber("first-mode", argv[3], 0, 1000, firstMode, error) ||
                      !tool_args::wholeNumber("last-mode", argv[4], 0, 1000, lastMode, error)))) {
        std::fprintf(stderr, "face-sheet: %s\n", error.c_str());
        return 2;
    }
    // With the program name counted, a full command line has argc 5. Four means a first mode
    // without a last one.
    if (argc == 4 || argc > 5) {
        std::fprintf(stderr, "face-sheet: give both first-mode and last-mode, and nothing after them\n");
        return 2;
    }
    renderer.notation = int(notation);

    pf::Sprite sheet;
    float y = 10;
    for (const GameModeInfo& m : allGameModes()) {
        // Both ends of the range are included.
        if (m.id < firstMode || m.id > lastMode) continue;
        const auto& entry = RangeAndTypeButtonRenderer::catalogueEntry(m.id);
        using Kind = RangeAndTypeButtonRenderer::RowDeclaration::Kind;
        bool drawnRanges = entry.ranges.kind == Kind::Drawn, drawnTypes = entry.types.kind == Kind::Drawn;
        // Leaves before y moves on, so modes without a drawn row take no space on the sheet.
        if (!drawnRanges && !drawnTypes) continue;
        // The drawing code reads the mode from this global, so it has to change before the faces
        // of the row are made.
        AppSettings::GAME_MODE = m.id;
        float x = 10;
        auto label = std::make_shared<pf::Sprite>();
        // The text colour is a global as well: black for the mode number on the white sheet, then
        // set back to the light colour before the first face is drawn. Swapping the order would
        // give the faces black text.
        AppSettings::DESIGN_BUTTON_TEXT_COLOR = 0x000000;
        AppSettings::drawTextOnSprite(*label, std::to_string(m.id), 0, 20, 30);
        label->x = x;
        label->y = y;
        sheet.addChild(label);
        AppSettings::DESIGN_BUTTON_TEXT_COLOR = 0xFFF8EE;
        x += 70;
        // Puts a face at the current spot and moves x on by its width plus 12. It shares x with
        // the loop by reference, so range and type faces run on in one line.
        auto place = [&](const pf::SpritePtr& face) {
            face->x = x;
            face->y = y;
            sheet.addChild(face);
            x += face->width() + 12;
        };
        if (drawnRanges) {
            // A width of 0 in the catalogue means the row names none, and 138 is used. The global
            // must be set before the button is rendered.
            AppSettings::RANGE_BUTTON_WIDTH = entry.ranges.width != 0 ? entry.ranges.width : 138;
            for (int b = entry.ranges.firstButton; b <= entry.ranges.lastButton; ++b) {
                // Button 1 is drawn with a different second argument from the rest, so a row that
                // starts at 1 shows both looks. The text goes on afterwards, over the finished
                // button.
                auto face = AppSettings::renderDefaultRangeButton(b, b == 1 ? 2 : 1);
                renderer.renderRangeButtonText(*face, b);
                place(face);
            }
        }
        // Added even when there are no range faces, so a row with types alone starts them at 10 +
        // 70 + 20 = 100.
        x += 20;
        if (drawnTypes) {
            AppSettings::TYPE_BUTTON_WIDTH = entry.types.width != 0 ? entry.types.width : 172;
            for (int b = entry.types.firstButton; b <= entry.types.lastButton; ++b) {
                auto face = AppSettings::renderDefaultTypeButton(b, 1);
                renderer.renderTypeButtonText(*face, b);
                place(face);
            }
        }
        // Rows have a fixed pitch of 100, whatever the height of their faces.
        y += 100;
    }
    // By now y is the start of the row after the last, so three drawn rows give 310 and a picture
    // 320 high. The width is fixed.
    pf::BitmapData bmp(1300, int(y) + 10, false, 0xFFFFFFFF);
    bmp.draw(sheet);
    if (pf::writePng(bmp, argv[1])) return 0;
    // Without a PNG encoder: a plain PPM beside it.
    std::string ppm = std::string(argv[1]) + ".ppm";
    FILE* f = std::fopen(ppm.c_str(), "wb");
    if (!f) return 1;
    // The binary PPM header: width, height and the highest channel value, followed by three bytes
    // for each pixel.
    std::fprintf(f, "P6 %d %d 255\n", bmp.width(), bmp.height());
    for (int i = 0; i < bmp.width() * bmp.height(); ++i) {
        uint32_t p = bmp.pixels()[i];
        // Pixels are held as 0xAARRGGBB. Each shift brings one channel to the low byte and the
        // cast cuts off the rest, so 0xFFFFF8EE is written as FF F8 EE; PPM has no place for
        // alpha.
        unsigned char rgb[3] = {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)};
        std::fwrite(rgb, 1, 3, f);
    }
    std::fclose(f);
    std::fprintf(stderr, "PNG encoding unavailable; wrote %s\n", ppm.c_str());
    // The fallback counts as success, so a caller has to read the message to learn which file was
    // written.
    return 0;
}
