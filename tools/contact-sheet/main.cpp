// Draws every embedded picture, decoded exactly as the game decodes it, into
// one labelled PNG so the whole set can be reviewed at a glance.
//
//     contact-sheet OUT.png [--cell N] [--columns N] [--tint] [Name...]
//     contact-sheet --render OUT_DIR file.svg...   (one PNG per SVG, for tools/art/contact_sheet.py)
//
// --tint shows white silhouettes (the pictures the screens tint) in the button
// colour, as the game shows them.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Assets.h"
#include "platform/Display.h"
#include "platform/Image.h"
#include "utils/AssetFactory.h"
#include "utils/ToolArguments.h"

namespace {

constexpr uint32_t kGround = 0xFF9AA5B1;  // grey-blue: white silhouettes and coloured pictures both show
constexpr uint32_t kPaper = 0xFFF4F1E8;
// Holds no alpha byte, because tinting puts these 24 bits under each pixel's own alpha.
constexpr uint32_t kButtonColor = 0x07689F;

// Gives the names without folder and extension, in alphabetical order, so "images/sun.svg" becomes
// "sun". The drawing loop puts both parts back to find the file, and names typed on the command
// line follow the same form.
std::vector<std::string> pictureNames() {
    std::vector<std::string> names;
    for (const std::string& path : pf::embeddedFiles()) {
        const std::string prefix = "images/", suffix = ".svg";
        // The size test comes before the suffix comparison because path.size() - suffix.size()
        // would wrap round on a path shorter than ".svg". It also drops a bare "images/.svg",
        // whose 11 characters would leave an empty name.
        if (path.rfind(prefix, 0) == 0 && path.size() > prefix.size() + suffix.size() &&
            path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
            names.push_back(path.substr(prefix.size(), path.size() - prefix.size() - suffix.size()));
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A picture whose every visible pixel is white is drawn to be tinted.
bool isSilhouette(const pf::BitmapData& bmp) {
    // Stays false for a picture with no visible pixel, so a blank picture is not taken for a
    // silhouette.
    bool any = false;
    for (int i = 0; i < bmp.width() * bmp.height(); ++i) {
        uint32_t p = bmp.pixels()[i];
        // Pixels with an alpha below 16 of 255 are as good as invisible, so their colour has no
        // say in the decision.
        if ((p >> 24) < 16) continue;
        any = true;
        if ((p & 0xFFFFFF) != 0xFFFFFF) return false;
    }
    return any;
}

// Returns 2 when no SVG is given, 1 if at least one file failed and 0 otherwise. A failure is
// reported and the loop goes on, so one bad file does not cost the others.
int renderFiles(int argc, char** argv) {
    if (argc < 4) return 2;
    std::string dir = argv[2];
    int failed = 0;
    for (int i = 3; i < argc; ++i) {
        std::string file = argv[i];
        std::ifstream in(file, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto bmp = pf::decodeImage(bytes);
        // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole
        // name. The next line cuts at the last dot only: "art/sun.big.svg" ends as "sun.big".
        std::string base = file.substr(file.find_last_of('/') + 1);
        base = base.substr(0, base.find_last_of('.'));
        if (!bmp || !pf::writePng(*bmp, dir + "/" + base + ".png")) {
            std::fprintf(stderr, "cannot render %s\n", file.c_str());
            ++failed;
            continue;
        }
        // One line per picture on standard output, "name width height". Failures go to standard
        // error, so the two do not mix.
        std::printf("%s %d %d\n", base.c_str(), bmp->width(), bmp->height());
    }
    return failed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Looked for in the first position only; anywhere later it would be taken as a picture name.
    if (argc >= 2 && std::string(argv[1]) == "--render") return renderFiles(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: contact-sheet OUT.png [--cell N] [--columns N] [--tint] [Name...]\n"
                             "       contact-sheet --render OUT_DIR file.svg...\n");
        return 2;
    }
    std::string out = argv[1];
    int cell = 170, columns = 12;
    bool tint = false;
    std::vector<std::string> names;
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        long long v = 0;
        std::string error;
        // Must come before the number checks, which read argv[i + 1].
        if ((a == "--cell" || a == "--columns") && i + 1 >= argc) {
            std::fprintf(stderr, "contact-sheet: %s needs a value\n", a.c_str());
            return 2;
        }
        // The lower limits matter further down: a cell of at least 40 keeps cell - 8 positive for
        // the scale, and at least one column keeps the row count from dividing by zero.
        if ((a == "--cell" && !tool_args::wholeNumber(a, argv[i + 1], 40, 4096, v, error)) ||
            (a == "--columns" && !tool_args::wholeNumber(a, argv[i + 1], 1, 1000, v, error))) {
            std::fprintf(stderr, "contact-sheet: %s\n", error.c_str());
            return 2;
        }
        // The extra step of i passes over the value, which would otherwise be read as a picture
        // name in the next round.
        if (a == "--cell") cell = int(v), ++i;
        else if (a == "--columns") columns = int(v), ++i;
        else if (a == "--tint") tint = true;
        else names.push_back(a);
    }
    if (names.empty()) names = pictureNames();
    AssetFactory::registerFonts();

    const int labelH = 42, gap = 6;
    // Rounds up, so a part-filled last row gets its space: 25 pictures in 12 columns give (25 +
    // 11) / 12 = 3 rows.
    const int rows = (int(names.size()) + columns - 1) / columns;
    // Each column brings its own gap on the left and the last + gap closes the right edge; rows
    // work the same way. Twelve columns of 170 make 12 * 176 + 6 = 2118 pixels.
    pf::BitmapData sheet(columns * (cell + gap) + gap, rows * (cell + labelH + gap) + gap, false, kPaper);
    int failed = 0;
    for (size_t n = 0; n < names.size(); ++n) {
        // Fills row by row. With the default sizes picture 13 has column 1 and row 1, so it starts
        // at x = 6 + 176 = 182 and y = 6 + 218 = 224.
        const int cx = gap + int(n % columns) * (cell + gap), cy = gap + int(n / columns) * (cell + labelH + gap);
        sheet.fillRect({float(cx), float(cy), float(cell), float(cell)}, kGround);
        auto bytes = pf::embeddedFile("images/" + names[n] + ".svg");
        // A name with no embedded file gives empty bytes and is handled like a picture that fails
        // to decode: its cell keeps the plain ground and the label says so.
        auto bmp = bytes.empty() ? nullptr : pf::decodeImage(bytes);
        std::string label = names[n];
        if (!bmp) {
            label += "\n(not decoded)";
            ++failed;
        } else {
            label += "\n" + std::to_string(bmp->width()) + "x" + std::to_string(bmp->height());
            if (tint && isSilhouette(*bmp)) {
                // Only the colour is replaced. The alpha stays, which keeps the soft edges of the
                // shape, and markChanged follows because the pixels were written directly.
                for (int i = 0; i < bmp->width() * bmp->height(); ++i)
                    bmp->pixels()[i] = (bmp->pixels()[i] & 0xFF000000) | kButtonColor;
                bmp->markChanged();
            }
            // Shrinks a large picture to leave 4 pixels on each side, but does not enlarge a small
            // one. In a cell of 170 a 324x100 picture gets 162 / 324 = 0.5, and is then centred 4
            // pixels in and 60 down.
            float s = std::min(1.f, float(cell - 8) / float(std::max(bmp->width(), bmp->height())));
            pf::Matrix m;
            m.a = m.d = s;
            m.tx = cx + (cell - bmp->width() * s) / 2;
            m.ty = cy + (cell - bmp->height() * s) / 2;
            sheet.drawBitmap(*bmp, m);
        }
        pf::TextField text;
        text.defaultTextFormat.size = 12;
        text.defaultTextFormat.color = 0x222222;
        text.wordWrap = true;
        text.multiline = true;
        text.setBoxSize(float(cell), float(labelH));
        text.setText(label);
        pf::Matrix tm;
        tm.tx = float(cx);
        tm.ty = float(cy + cell);
        sheet.draw(text, &tm);
    }
    if (!pf::writePng(sheet, out)) {
        std::fprintf(stderr, "cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("%s: %zu pictures%s\n", out.c_str(), names.size(), failed ? ", some not decoded" : "");
    // The sheet is written even when pictures are missing; the exit code 1 tells a calling script
    // that some cells hold no picture.
    return failed ? 1 : 0;
}
