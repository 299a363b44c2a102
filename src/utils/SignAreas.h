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
    SignBox box() const { return {left, top, right, bottom}; }
    void setBox(const SignBox& b) { left = b.left; top = b.top; right = b.right; bottom = b.bottom; }
};

class SignAreas {
public:
    static constexpr double PADDING = 12;
    static constexpr int NO_AREA_FOUND = 9999;
    static constexpr int NO_SLOT = 999;
    static constexpr int POOL_SIZE = 8;
    static constexpr int MAX_HIGHLIGHTED_AREAS = 8;  // from 9 areas on, no highlight shows
    static constexpr double WIPE_WIDTH = 1280 / 1.6;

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
    int mAreaHitCounter = 0;
    int mAreaToDelete = NO_AREA_FOUND;
    double mHitVectorMinX = 0, mHitVectorMaxX = 0, mHitVectorMinY = 0, mHitVectorMaxY = 0;
    SignBox mHitArea;
    std::optional<double> mAbsoluteMinX, mAbsoluteMaxX;
    int mSpritePoolIndex = 0;
    std::array<bool, POOL_SIZE> mSlotVisible{};
    std::array<SignBox, POOL_SIZE> mSlotBox{};

    void showSlot(int slot, const SignBox& box);
    void hideSlot(int slot);
    void widenBare(double x, double y);
    bool crossOut();
    void merge(int hit);
};
