#pragma once
// The range and task-type catalogue: for every mode id, which range and task-type
// buttons the level menu offers, how they are titled or drawn, and how large the
// task's digits are drawn. The per-build configuration derives from this class.
#include <string>
#include <vector>

namespace pf {
class Sprite;
}

class RangeAndTypeButtonRenderer {
public:
    virtual ~RangeAndTypeButtonRenderer() = default;

    // Declares the buttons and the rendering scale of mode id `range` (the name is
    // historical: it carries the mode id) and activates game type and mode. The
    // caller clears the model first (initTaskTypesAndRanges).
    void onButtonClick(int type, int range, bool showMathLocalization = false,
                       bool useDivisionMathLocalization = false, bool showDecimalLocalization = false,
                       bool useMultiBoardInput = false);

    // Draw the face of a drawn range or task-type button of the current GAME_MODE into
    // a face that already holds its rounded rectangle.
    virtual void renderRangeButtonText(pf::Sprite& face, int range);
    virtual void renderTypeButtonText(pf::Sprite& face, int type);

    // --- the catalogue as data -----------------------------------------------------------

    // How one row (ranges or task types) of a mode is declared.
    struct RowDeclaration {
        enum class Kind { None, Drawn, IntTitles, Titles };
        Kind kind = Kind::None;
        double width = 0;           // 0: keep the width of the cleared model
        int firstButton = 0;       // Drawn: buttons firstButton..lastButton are in use
        int lastButton = 0;
        std::string titleTemplate; // IntTitles: first "%" replaced by each integer
        std::vector<int> ints;     // IntTitles
        std::vector<std::string> titles;  // Titles
        double fontSize = 0;        // IntTitles and Titles
    };
    struct CatalogueEntry {
        double scale = 0;  // 0: the rendering scale is left as the caller set it
        RowDeclaration ranges;
        RowDeclaration types;
    };
    // The entry of a mode id; mode ids without one get an empty entry.
    static const CatalogueEntry& catalogueEntry(int modeId);

    // One text of a drawn face: either centred on the face, or with its top-left
    // corner at (x, y), stretched horizontally by scaleX.
    struct FaceText {
        std::string text;
        double size = 0;
        bool centred = false;
        double x = 0, y = 0;
        double scaleX = 1;
        // What the item is in a stacked fraction range or a raised-dot face, so that
        // the drawn face can be fitted to the embedded font's glyphs.
        enum class Role { Plain, FirstNumerator, FirstBar, FirstDenominator, Dots, Whole,
                          LastNumerator, LastBar, LastDenominator, RaisedDot };
        Role role = Role::Plain;
    };
    static std::vector<FaceText> rangeFace(int modeId, int button);
    // mathLocalization 1 writes × and ÷, any other value a raised dot and a colon.
    static std::vector<FaceText> typeFace(int modeId, int button, int mathLocalization);

    // The layouts were made for a font with narrower, higher-set digits than the
    // embedded one: its texts are drawn this much smaller, and the stacked fractions
    // and raised dots are then placed by the drawn glyphs (fitFace), so that every
    // part keeps clear of its neighbours and of the button's edge.
    static constexpr double FACE_TEXT_SCALE = 0.82;
    // Clear space kept inside the button's edge and between the parts of a face.
    static constexpr double FACE_MARGIN = 8;
    static constexpr double FACE_GAP = 5;
    static void applyFace(pf::Sprite& face, const std::vector<FaceText>& texts);
};
