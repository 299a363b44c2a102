#include "platform/Display.h"

namespace pf {

void registerFont(const std::string&, const uint8_t*, size_t) {}
bool hasFont(const std::string&) { return false; }

TextField::TextField() {}
void TextField::setText(const std::string& utf8) { if (utf8 != mText) { mText = utf8; mDirty = true; } }
void TextField::setTextFormat(const TextFormat& f) { defaultTextFormat = f; mDirty = true; }
void TextField::setBoxSize(float w, float h) { mBoxW = w; mBoxH = h; mDirty = true; }
float TextField::boxWidth() const { layout(); return mBoxW; }
float TextField::boxHeight() const { layout(); return mBoxH; }
float TextField::textWidth() const { layout(); return mTextW; }
float TextField::textHeight() const { layout(); return mTextH; }
Rectangle TextField::localBounds() const { layout(); return {0, 0, mBoxW, mBoxH}; }
bool TextField::hitLocal(float lx, float ly) const { return visible && localBounds().contains(lx, ly); }
void TextField::render(RenderTarget&, const Matrix&, float, const ColorTransform&) const {}
std::shared_ptr<BitmapData> TextField::rasterised() const { layout(); return mCache; }
void TextField::layout() const {
    if (!mDirty) return;
    mDirty = false;
    mTextW = defaultTextFormat.size * 0.55f * float(mText.size());
    mTextH = defaultTextFormat.size * 1.2f;
}

}  // namespace pf
