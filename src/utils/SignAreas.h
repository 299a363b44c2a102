#pragma once
// Sorts the strokes of one input board into sign areas, one per written sign:
// a finished stroke joins the sign it touches, links the signs it connects,
// starts a new sign, crosses one sign out, or wipes the board. The list of
// areas is the recogniser's request. This is the grouping logic alone; the
// board's display layer (RAM, FractionRAM) carries out what it asks for.
#include <array>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

struct SignBox {
    double left = 0, top = 0, right = 0, bottom = 0;
    double width() const { return right - left; }
    void widen(const SignBox& o);
    bool operator==(const SignBox&) const = default;
};

struct SignArea {
    std::vector<std::vector<double>> strokes;  // each x0, y0, x1, y1, ...
    double left = 0, top = 0, right = 0, bottom = 0;
    int highlight = 999;
    unsigned serial = 0;  // tells areas apart while the list moves
    SignBox box() const { return {left, top, right, bottom}; }
    void setBox(const SignBox& b) { left = b.left; top = b.top; right = b.right; bottom = b.bottom; }
};

class SignAreas {
public:
    // What the last finished stroke did to the list.
    enum class StrokeEvent { NONE, NEW, JOINED, CROSSED_OUT, WIPED, IGNORED };
    struct LastStroke {
        StrokeEvent event = StrokeEvent::NONE;
        int touched = 0;  // signs the stroke met (more than one were linked into one)
        unsigned serial = 0;  // counts strokes over all boards, so the latest can be told
    };
    static const char* eventName(StrokeEvent e);

    static constexpr double PADDING = 12;
    static constexpr int NO_AREA_FOUND = 9999;
    static constexpr int NO_SLOT = 999;
    static constexpr int POOL_SIZE = 8;
    static constexpr int MAX_HIGHLIGHTED_AREAS = 8;  // from 9 areas on, no highlight shows
    static constexpr double WIPE_WIDTH = 1280 / 1.6;
    // A stroke that touches one sign is a part of it, not a wipe or a
    // cross-out, when it meets the sign's ink only near stroke ends (within
    // this share of the sign's size) or is a crossbar: at most this flat,
    // within this band above and below the sign, overhanging it by at most
    // this much in all. It is a cross-out only when it crosses the sign or,
    // crossing nothing, goes round it less than this many half turns.
    // A stroke across a board of narrow signs (a lone 1: all of them at most
    // LEANING_NARROW of their height wide) is the next sign leaning on them,
    // not a wipe, when it reaches back left of them by at most LEANING_BACK
    // of their height and lies mostly right of them.
    static constexpr double LEANING_NARROW = 0.25, LEANING_BACK = 0.15;
    static constexpr double PART_END_MARGIN = 0.12;
    static constexpr double PART_BAR_HEIGHT = 0.35;
    static constexpr double PART_BAR_BAND = 0.2;
    static constexpr double PART_BAR_OVERHANG = 0.8;
    static constexpr double PART_ENCLOSING_HALF_TURNS = 1.25;
    // The second stroke of the sign last written, while that sign is one
    // stroke, is its part when it is
    // - close to it (overhanging its ink by at most PART_SECOND_OVERHANG of its
    //   size on any side, PART_SECOND_TOTAL in all) and one of the two is bent
    //   (path at least PART_BENT times the distance of its ends), a bent second
    //   stroke crossing a straight first one at most once;
    // - hanging below a bent first stroke: overhanging it at most PART_STEM_SIDE
    //   above and to the sides, PART_STEM_BELOW below;
    // - meeting its area only within PART_END_SHARE of its path from one of its
    //   ends, crossing nothing: running on from the sign's end.
    static constexpr double PART_BENT = 1.5;
    static constexpr double PART_SECOND_OVERHANG = 1.0;
    static constexpr double PART_SECOND_TOTAL = 1.25;
    static constexpr double PART_STEM_SIDE = 0.45;
    static constexpr double PART_STEM_BELOW = 2.0;
    static constexpr double PART_END_SHARE = 0.25;

    virtual ~SignAreas() = default;

    std::vector<SignArea> mAreas;

    void startNewVector(double x, double y);
    void updateVector(double x, double y);
    // End of the stroke; true means the list is to be sent now.
    bool saveNewArea();
    // Empties the list and the stroke buffer and hides every highlight.
    void reset();

    int getCurrentArea(double x, double y) const;
    // The request: the areas as the recogniser reads them.
    nlohmann::json toMessage() const;

    // Read by tests.
    const std::vector<double>& strokeBuffer() const { return mCurVector; }
    std::optional<double> outerLeft() const { return mAbsoluteMinX; }
    std::optional<double> outerRight() const { return mAbsoluteMaxX; }
    bool highlightVisible(int slot) const { return mSlotVisible[slot]; }
    SignBox highlightBox(int slot) const { return mSlotBox[slot]; }
    int nextSlot() const { return mSpritePoolIndex; }
    const LastStroke& lastStroke() const { return mLastStroke; }

protected:
    // What the grouping asks of its board and screen.
    virtual void resetBoard() { reset(); }
    virtual void resetPartial(const SignBox& /*rect*/) {}
    virtual void deactivateBoardResetButton() {}
    virtual void hideIncorrectAnswer() {}
    virtual void trace(const char* /*message*/) {}
    // Highlight boxes: draw slot over box on top of the others, or take it from view.
    virtual void drawHighlight(int /*slot*/, const SignBox& /*box*/) {}
    virtual void hideHighlight(int /*slot*/) {}

private:
    std::vector<double> mCurVector;
    int mCurrentArea = NO_AREA_FOUND;
    SignBox mCurrentBox;
    bool mCheckForSingleAreaDeletion = false;
    bool mStartedOutside = false;
    unsigned mSerials = 0, mLastSerial = 0;
    int mAreaHitCounter = 0;
    int mAreaToDelete = NO_AREA_FOUND;
    double mHitVectorMinX = 0, mHitVectorMaxX = 0, mHitVectorMinY = 0, mHitVectorMaxY = 0;
    SignBox mHitArea;
    std::optional<double> mAbsoluteMinX, mAbsoluteMaxX;
    int mSpritePoolIndex = 0;
    std::array<bool, POOL_SIZE> mSlotVisible{};
    std::array<SignBox, POOL_SIZE> mSlotBox{};
    LastStroke mLastStroke;

    void noteStroke(StrokeEvent e);

    void showSlot(int slot, const SignBox& box);
    void hideSlot(int slot);
    void widenBare(double x, double y);
    bool crossOut();
    // Whether the finished stroke is a part of the one sign it touched
    // (judged for the wipe rule or for the cross-out rule).
    bool belongsToSign(bool wipe) const;
    bool leansOnSigns() const;
    void merge(int hit);
};
