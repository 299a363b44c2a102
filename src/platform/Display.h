#pragma once
// The retained-mode display tree: containers, shapes, bitmaps, text fields and
// image buttons, with transforms, colour transforms, bounds and hit testing.
// Coordinates of the Stage are screen pixels; everything else is local.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Events.h"
#include "platform/Geometry.h"

namespace pf {

class DisplayObjectContainer;
class Stage;
class RenderTarget;

// 32-bit ARGB pixels, not premultiplied (0xAARRGGBB). Shared by every Bitmap
// that holds it: a change of pixels shows in all of them.
//
// Memory: copies share their pixels until one of them writes (copy on write); a
// bitmap of one colour holds no pixels until something is drawn into it or they
// are asked for, and one made with deferred() gets them from its source then.
// pixels() (writable) makes them this bitmap's own: take it afresh after copying
// or filling the whole bitmap, never keep it across those.
class BitmapData {
public:
    BitmapData(int width, int height, bool transparent = true, uint32_t fillArgb = 0xFFFFFFFF);
    BitmapData(const BitmapData& o);             // a new identity with the same pixels
    BitmapData& operator=(const BitmapData& o);  // copies pixels, keeps this identity
    // A picture of the given size whose pixels come from source (width * height
    // values, row by row) the first time they are needed, on any thread; copies
    // share one result. Sources given the same key are made once.
    using PixelSource = std::function<std::vector<uint32_t>()>;
    static std::shared_ptr<BitmapData> deferred(int width, int height, bool transparent, PixelSource source);
    // Makes the pixels of every deferred picture still alive that has none yet (for a worker
    // thread), except those waiting for a colour transform: they are made when first needed.
    static void makeDeferredPixels(const std::function<bool()>& keepGoing);
    // What makes the pixels of these pictures that are still to be made; makeAhead then
    // makes them, on any thread and threads - 1 more (the first screen's while the window
    // is made ready), to wait for their first use.
    struct Pending;
    static std::vector<std::shared_ptr<Pending>> waitingSources(const std::vector<const BitmapData*>& pictures);
    static void makeAhead(const std::vector<std::shared_ptr<Pending>>& sources, int threads);

    int width() const { return mWidth; }
    int height() const { return mHeight; }
    bool transparent() const { return mTransparent; }
    Rectangle rect() const { return {0, 0, float(mWidth), float(mHeight)}; }

    uint32_t getPixel32(int x, int y) const;            // 0 outside
    uint32_t getPixel(int x, int y) const { return getPixel32(x, y) & 0xFFFFFF; }
    void setPixel32(int x, int y, uint32_t argb);        // ignored outside
    void setPixel(int x, int y, uint32_t rgb);           // keeps alpha 0xFF
    void fillRect(const Rectangle& r, uint32_t argb);    // clipped to the bitmap
    void colorTransform(const Rectangle& r, const ColorTransform& ct);
    // Sets every pixel's colour to rgb, keeping its alpha (a picture not made yet gets it when
    // made; copies of one picture given one colour share the result).
    void recolor(uint32_t rgb);
    // Copies a rectangle of src to destPoint; mergeAlpha blends (source-over) instead of replacing.
    void copyPixels(const BitmapData& src, const Rectangle& srcRect, Point destPoint, bool mergeAlpha = false);
    // Draws a display object (and its subtree) into this bitmap, source-over, in software.
    // The matrix maps the object's local space into the bitmap; the object's own
    // transform is ignored (as its parent would apply it), its children's are not.
    void draw(const class DisplayObject& source, const Matrix* matrix = nullptr,
              const ColorTransform* ct = nullptr, bool smoothing = true);
    // Draws another bitmap transformed by the matrix, source-over.
    void drawBitmap(const BitmapData& src, const Matrix& m, float alpha = 1.f, const ColorTransform* ct = nullptr,
                    bool smoothing = true);
    std::shared_ptr<BitmapData> clone() const;

    uint32_t* pixels();
    const uint32_t* pixels() const;
    // For renderers: true (with the colour) while every pixel is one colour and none are held.
    bool uniform(uint32_t& argb) const;
    // Call after writing through pixels(): bumps version() so textures re-upload.
    void markChanged() { ++mVersion; mPartialFrom = mVersion; mChangedArea = {}; }
    // Only this area changed: renderers upload just that part.
    void markChanged(const Rectangle& area);
    uint64_t version() const { return mVersion; }
    // For renderers holding a copy made at version v: true with the area that may
    // differ since then, false when everything must be copied again.
    bool changedSince(uint64_t v, Rectangle& area) const;
    // For renderers: their copy is current; start collecting changes afresh.
    void acknowledgeCopy() const { mPartialFrom = mVersion; mChangedArea = {}; }
    // Identity for renderer caches: serial() is never reused; lifeToken() expires with this object.
    uint64_t serial() const { return mSerial; }
    std::weak_ptr<void> lifeToken() const { return mLife; }
    // For renderers: nonzero while the pixels are their source's result, unwritten; copies
    // with the same key show the same pixels, which never change under that key.
    uint64_t sourceKey() const;
    // For renderers that keep a copy: lets go of pixels that the source can make again
    // (they are made anew when next needed).
    void releasePixels() const;

private:
    int mWidth, mHeight;
    bool mTransparent;
    // Null: no pixels held; then mPending makes them, or every pixel is mFill.
    mutable std::shared_ptr<std::vector<uint32_t>> mPixels;
    mutable std::shared_ptr<Pending> mPending;
    uint32_t mFill = 0;
    uint64_t mVersion = 1;
    mutable uint64_t mPartialFrom = 1;   // changes since this version are all inside mChangedArea
    mutable Rectangle mChangedArea;
    uint64_t mSerial;
    std::shared_ptr<char> mLife;
    void materialise() const;
    uint32_t* own();
    bool whole(const Rectangle& r) const;
};

// Vector drawing commands, replayed by the renderer. Anti-aliased; outlines are
// centred on the edge; corner sizes of rounded rectangles are ellipse diameters.
class Graphics {
public:
    void clear();
    void beginFill(uint32_t rgb, float alpha = 1.f);
    void endFill();
    void lineStyle(float thickness, uint32_t rgb = 0, float alpha = 1.f);  // thickness <= 0: no outline
    void lineStyle();                                                       // no outline
    void moveTo(float x, float y);
    void lineTo(float x, float y);
    void drawRect(float x, float y, float w, float h);
    void drawRoundRect(float x, float y, float w, float h, float ellipseWidth, float ellipseHeight = -1);
    void drawCircle(float x, float y, float radius);
    void drawEllipse(float x, float y, float w, float h);
    // Bounds of everything drawn, outlines included (outer half of the stroke).
    Rectangle bounds() const;
    bool empty() const { return mCommands.empty(); }
    // Whether the local point lies on a filled or stroked part.
    bool hitTest(float x, float y) const;
    uint64_t version() const { return mVersion; }

    struct Style { bool fill = false; uint32_t fillRgb = 0; float fillAlpha = 1; float lineThickness = 0; uint32_t lineRgb = 0; float lineAlpha = 1; };
    enum class Kind { Path, Rect, RoundRect, Ellipse };
    struct Command {
        Kind kind;
        Style style;
        float x = 0, y = 0, w = 0, h = 0, ew = 0, eh = 0;  // shapes; for ellipses x,y is the top-left of the box
        std::vector<std::vector<Point>> subpaths;           // Path: polylines from moveTo/lineTo
    };
    const std::vector<Command>& commands() const { return mCommands; }

    // Renderer cache: the graphics rasterised at some device scale.
    struct RasterCache {
        std::shared_ptr<BitmapData> bitmap;
        uint64_t version = 0;
        float sx = 0, sy = 0;    // device scale it was made for
        float ox = 0, oy = 0;    // local position of the bitmap's top-left, in device units
    };
    mutable RasterCache rasterCache;

private:
    std::vector<Command> mCommands;
    Style mStyle;
    bool mPathOpen = false;
    Point mPen;
    // Unique across all graphics: a version names one drawing, so frames can be compared by it.
    uint64_t mVersion = nextVersion();
    static uint64_t nextVersion();
    Command& currentPath();
};

class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject();
    ~DisplayObject() override;

    std::string name;
    float x = 0, y = 0;
    float scaleX = 1, scaleY = 1;
    float rotation = 0;  // degrees, clockwise
    float alpha = 1;
    bool visible = true;
    bool mouseEnabled = true;  // false: the pointer passes through this object
    ColorTransform colorTransform;

    DisplayObjectContainer* parent() const { return mParent; }
    Stage* stage() const;
    DisplayObject* root() const;  // top-most ancestor

    Matrix localMatrix() const;           // local to parent
    Matrix concatenatedMatrix() const;    // local to stage
    Point localToGlobal(Point p) const;
    Point globalToLocal(Point p) const;

    // Bounds in the target's space (nullptr: the parent's), transforms included, hidden children excluded.
    Rectangle getBounds(const DisplayObject* targetSpace = nullptr) const;
    // Bounds of the content in local coordinates.
    virtual Rectangle localBounds() const;
    float width() const;   // of getBounds(parent)
    float height() const;
    void setWidth(float w);  // sets scaleX
    void setHeight(float h);
    // Stage point against this object; shapeFlag tests the painted pixels/shapes instead of the box.
    bool hitTestPoint(float stageX, float stageY, bool shapeFlag = false) const;
    // Whether this visible object (or a child) is hit at a local point; used for pointer targeting.
    virtual bool hitLocal(float lx, float ly) const;

    // Follows the primary pointer (or another, by id) until stopDrag (lockCenter: origin
    // jumps to the pointer). One object is dragged at a time.
    void startDrag(bool lockCenter = false, std::optional<Rectangle> bounds = std::nullopt, int pointerId = 0);
    void stopDrag();

    // Renders into a target with the accumulated transform, alpha and colour transform.
    virtual void render(RenderTarget& target, const Matrix& m, float alpha, const ColorTransform& ct) const;

    // Deepest object under a local point that takes the pointer (mouseEnabled,
    // visible, enabled buttons), or nullptr.
    virtual DisplayObject* pointerTarget(float lx, float ly);
    // Interactive objects (containers, text fields, buttons) take the pointer themselves;
    // a hit on any other object counts for its container.
    virtual bool interactive() const { return false; }

protected:
    friend class DisplayObjectContainer;
    DisplayObjectContainer* mParent = nullptr;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

class DisplayObjectContainer : public DisplayObject {
public:
    ~DisplayObjectContainer() override;
    bool mouseChildren = true;

    // Adding a child that has a parent re-parents it; adding it to its own parent moves it to the top.
    DisplayObjectPtr addChild(DisplayObjectPtr child);
    DisplayObjectPtr addChildAt(DisplayObjectPtr child, int index);  // index clamped to 0..numChildren
    DisplayObjectPtr removeChild(const DisplayObjectPtr& child);     // no-op when not a child
    DisplayObjectPtr removeChild(DisplayObject* child);
    DisplayObjectPtr removeChildAt(int index);
    void removeChildren();
    DisplayObjectPtr getChildAt(int index) const;
    DisplayObjectPtr getChildByName(const std::string& name) const;
    int getChildIndex(const DisplayObject* child) const;  // -1 when not a child
    void setChildIndex(const DisplayObject* child, int index);
    int numChildren() const { return int(mChildren.size()); }
    bool contains(const DisplayObject* obj) const;  // itself or any descendant
    const std::vector<DisplayObjectPtr>& children() const { return mChildren; }

    Rectangle localBounds() const override;
    bool hitLocal(float lx, float ly) const override;
    DisplayObject* pointerTarget(float lx, float ly) override;
    bool interactive() const override { return true; }
    void render(RenderTarget& target, const Matrix& m, float alpha, const ColorTransform& ct) const override;

protected:
    std::vector<DisplayObjectPtr> mChildren;
};

// A container with its own vector graphics drawn below its children.
class Sprite : public DisplayObjectContainer {
public:
    Graphics graphics;
    bool buttonMode = false;
    Rectangle localBounds() const override;
    bool hitLocal(float lx, float ly) const override;
    DisplayObject* pointerTarget(float lx, float ly) override;
    void render(RenderTarget& target, const Matrix& m, float alpha, const ColorTransform& ct) const override;
};
using SpritePtr = std::shared_ptr<Sprite>;

class Shape : public DisplayObject {
public:
    Graphics graphics;
    Rectangle localBounds() const override;
    bool hitLocal(float lx, float ly) const override;
    void render(RenderTarget& target, const Matrix& m, float alpha, const ColorTransform& ct) const override;
};

class Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr, bool smoothing = false);
    std::shared_ptr<BitmapData> bitmapData;
    bool smoothing = false;
    Rectangle localBounds() const override;
    bool hitLocal(float lx, float ly) const override;  // box of the bitmap
    void render(RenderTarget& target, const Matrix& m, float alpha, const ColorTransform& ct) const override;
};
using BitmapPtr = std::shared_ptr<Bitmap>;

enum class TextAlign { Left, Center, Right };
enum class AutoSize { None, Left, Center, Right };

struct TextFormat {
    std::string font = "MainAppFont";  // name registered with registerFont
    float size = 12;
    uint32_t color = 0;
    TextAlign align = TextAlign::Left;
    float leading = 0;  // extra space between lines
    bool bold = false;
};

// Registers font bytes under a name; the bytes must outlive the program.
void registerFont(const std::string& name, const uint8_t* data, size_t size);
bool hasFont(const std::string& name);

class TextField : public DisplayObject {
public:
    TextField();
    TextFormat defaultTextFormat;
    AutoSize autoSize = AutoSize::None;
    bool multiline = false;
    bool wordWrap = false;
    bool selectable = false;  // never editable
    bool embedFonts = true;
    bool antiAlias = true;

    void setText(const std::string& utf8);
    const std::string& text() const { return mText; }
    void setTextFormat(const TextFormat& f);  // applies to the whole text
    // Box size (text is clipped to it when autoSize is None).
    void setBoxSize(float w, float h);
    float boxWidth() const;
    float boxHeight() const;
    float textWidth() const;   // of the widest line, in local units
    float textHeight() const;

    Rectangle localBounds() const override;
    bool hitLocal(float lx, float ly) const override;
    DisplayObject* pointerTarget(float lx, float ly) override;
    bool interactive() const override { return true; }
    void render(RenderTarget& target, const Matrix& m, float alpha, const ColorTransform& ct) const override;

    // Internal: the rasterised text, rebuilt when text or format change.
    std::shared_ptr<BitmapData> rasterised() const;

    // Internal: the text rasterised at a device scale (for crisp scaled text); scale is
    // adjusted to a whole font pixel size and returned.
    std::shared_ptr<BitmapData> rasterisedAt(float& scale) const;

private:
    std::string mText;
    float mBoxW = 100, mBoxH = 100;
    mutable std::shared_ptr<BitmapData> mCache;
    mutable std::shared_ptr<BitmapData> mDeviceCache;
    mutable float mDeviceScale = 0;
    mutable bool mDirty = true;
    mutable float mTextW = 0, mTextH = 0;
    mutable std::vector<std::string> mLines;
    mutable std::vector<float> mLineWidths;
    mutable std::shared_ptr<void> mLastKey;  // what the layout was made from
    void layout() const;
    void relayout();  // measures now; autoSize moves x as the box grows or shrinks
};

// Four-state image button. Shows downState while the primary pointer is held on
// it, overState while hovering, upState otherwise; hitTestState is the hit area.
// A disabled button ignores the pointer. Its click comes on release over it.
class SimpleButton : public DisplayObject {
public:
    SimpleButton(DisplayObjectPtr up = nullptr, DisplayObjectPtr over = nullptr, DisplayObjectPtr down = nullptr,
                 DisplayObjectPtr hit = nullptr);
    DisplayObjectPtr upState, overState, downState, hitTestState;
    bool enabled = true;
    bool useHandCursor = true;

    enum class State { Up, Over, Down };
    State state() const { return mState; }
    void setState(State s) { mState = s; }  // driven by the input layer
    const DisplayObject* currentFace() const;

    Rectangle localBounds() const override;
    bool hitLocal(float lx, float ly) const override;
    DisplayObject* pointerTarget(float lx, float ly) override;
    bool interactive() const override { return true; }
    void render(RenderTarget& target, const Matrix& m, float alpha, const ColorTransform& ct) const override;

private:
    State mState = State::Up;
};
using SimpleButtonPtr = std::shared_ptr<SimpleButton>;

// The root of the display tree. Its coordinates are screen pixels.
// Pointer and key events that reach no listener on an object still reach the
// stage's own listeners (pointer events bubble to the stage).
class Stage : public DisplayObjectContainer {
public:
    static Stage& instance();
    int stageWidth = 1280, stageHeight = 800;  // the drawable size in pixels
    uint32_t color = 0xFFFFFF;
    float frameRate = 60;
    DisplayObject* focus = nullptr;
};

// Anything that can receive rendering: the window renderer or a software bitmap.
class RenderTarget {
public:
    virtual ~RenderTarget() = default;
    // Draws a bitmap as a quad through the matrix (bitmap pixel space to target).
    virtual void drawBitmap(const BitmapData& bmp, const Matrix& m, float alpha, const ColorTransform& ct,
                            bool smoothing) = 0;
    // Draws vector graphics through the matrix.
    virtual void drawGraphics(const Graphics& g, const Matrix& m, float alpha, const ColorTransform& ct) = 0;
};

// Sends ENTER_FRAME to every live display object with a listener for it (on stage or not).
void dispatchEnterFrame();
// Whether any live display object listens for ENTER_FRAME.
bool enterFrameListened();
// The object being dragged with the pointer (startDrag), or nullptr; and its update.
DisplayObject* draggedObject();
void updateDrag(float stageX, float stageY, int pointerId = 0);

}  // namespace pf
