#pragma once
// The table of everything the game carries inside itself: images, sound clips,
// the two fonts and the recogniser block. Each image request makes a new
// picture (so it may be tinted), sharing the decoded pixels until written; each
// sound request a new clip. Images are "images/<Name>.svg" (or .png), sounds
// "sounds/<Name>.wav" (or .ogg) among the embedded files.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Display.h"
#include "platform/Sound.h"

#define INKSUMS_ASSET_IMAGES(X)                                                                                  \
    X(Img0) X(Img1) X(Img2) X(Img3) X(Img4) X(Img5) X(Img6) X(Img7) X(Img8) X(Img9)                              \
    X(Img0W) X(Img1W) X(Img2W) X(Img3W) X(Img4W) X(Img5W) X(Img6W) X(Img7W) X(Img8W) X(Img9W)                    \
    X(Img0R) X(Img1R) X(Img2R) X(Img3R) X(Img4R) X(Img5R) X(Img6R) X(Img7R) X(Img8R) X(Img9R)                    \
    X(ImgQuestion) X(ImgPlus) X(ImgMinus) X(ImgMinusRed) X(ImgMinusGreen) X(ImgMultiply) X(ImgDivide)            \
    X(ImgMultiplyEN) X(ImgDivideEN) X(ImgEquals) X(ImgComma) X(ImgCommaRed) X(ImgCommaGreen) X(ImgDot)           \
    X(ImgDotRed) X(ImgDotGreen) X(ImgBracketLeft) X(ImgBracketRight)                                             \
    X(ImgFractionSeparator) X(ImgFractionSeparatorRed) X(ImgFractionSeparatorGreen)                              \
    X(ImgBtnBottom) X(ImgBtnPencilTop) X(ImgBtnCheckTop) X(ImgBtnRecreateLevel) X(ImgBtn_Clock)                  \
    X(ImgBtnSplitTop) X(ImgBtnSplitWheelTop) X(ImgBtnSplitWheel) X(BirdSplitWheel) X(ImgHint)                     \
    X(ImgBtn_BackToSelection)                                                                                    \
    X(ImgBtn_Restart) X(ImgYouWonSingleBigStar) X(ImgYouWonStars1) X(ImgYouWonStars2) X(ImgYouWonStars3)          \
    X(ImgGameLostFace) X(ImgProgressGreen) X(ImgProgressGrey)                                                    \
    X(ImgBg) X(ImgBgPromo) X(ImgBgBottom)                                                                        \
    X(ImgBtn_StartTrainer) X(ImgBtn_StartZelkor) X(ImgBtn_StartBrivane) X(ImgBtn_StartGravity)                   \
    X(ImgBtn_StartTrickShot) X(ImgBtn_StartAirShot) X(ImgBtn_StartDnD) X(ImgBtnClose) X(ImgBtnCloseTop)          \
    X(ImgBtn_Info)                                                                                               \
    X(ImgBtn_1) X(ImgBtn_2) X(ImgBtn_3) X(ImgBtn_4) X(ImgBtn_5) X(ImgBtn_6) X(ImgBtn_7) X(ImgBtn_8) X(ImgBtn_9)   \
    X(ImgBtn_10) X(ImgBtn_11) X(ImgBtn_12) X(ImgBtn_13) X(ImgBtn_14)                                             \
    X(ImgBtn_1_H) X(ImgBtn_2_H) X(ImgBtn_3_H) X(ImgBtn_4_H) X(ImgBtn_5_H) X(ImgBtn_6_H) X(ImgBtn_7_H)            \
    X(ImgBtn_8_H) X(ImgBtn_9_H) X(ImgBtn_10_H) X(ImgBtn_11_H) X(ImgBtn_12_H) X(ImgBtn_13_H) X(ImgBtn_14_H)       \
    X(ImgBtn_2_Disabled) X(ImgBtn_3_Disabled) X(ImgBtn_4_Disabled) X(ImgBtn_5_Disabled) X(ImgBtn_6_Disabled)     \
    X(ImgBtn_7_Disabled) X(ImgBtn_8_Disabled) X(ImgBtn_9_Disabled) X(ImgBtn_10_Disabled) X(ImgBtn_11_Disabled)   \
    X(ImgBtn_12_Disabled) X(ImgBtn_13_Disabled) X(ImgBtn_14_Disabled)                                            \
    X(ImgBtn_Star) X(ImgBtn_Star_H) X(ImgBtn_Star_Empty) X(ImgBtn_Star_Empty_H) X(ImgBtn_Star_Disabled)          \
    X(ImgBtn_Background) X(ImgStar) X(ImgStars_0) X(ImgStars_1) X(ImgStars_2) X(ImgStars_3)                      \
    X(ImgLogo) X(ImgBtnReset) X(ImgBtnResetTop1) X(ImgBtnResetTop2) X(ImgBtnBgSelectLeft) X(ImgBtnBgSelectRight) \
    X(ImgSlingFull) X(ImgBtnScrollUp) X(ImgBtnScrollUpTop) X(ImgBtnScrollDown) X(ImgBtnScrollDownTop)            \
    X(Bird) X(BirdInSling) X(BirdTrjectory) X(BirdTrjectory2) X(BirdTrace) X(BirdTrace2) X(ImgSling)             \
    X(ImgSlingFront) X(ImgSlingNew) X(ImgTarget) X(ImgTargetTrickShot) X(ImgFlyingTarget)                        \
    X(ImgDefence1) X(ImgDefence2) X(ImgDefence3) X(ImgDefence4) X(ImgDefence5) X(ImgDefence6) X(ImgDefence7)     \
    X(ImgDefence8) X(ImgDefence9) X(ImgDefence10) X(ImgPhysicsBrick110x12) X(ImgPhysicsWheel20) X(TrickBar)      \
    X(TrickBarBack) X(TrickBlocker) X(ImgExplosionPff) X(ImgExplosionCartCloud) X(ImgExplosionCartSpark)         \
    X(ImgExplosionCartFire) X(ImgExplosionBaseCloud) X(ImgExplosionBaseSpark) X(ImgExplosionBaseFire)            \
    X(ImgD1) X(ImgD2) X(ImgD3) X(ImgD4) X(ImgD5) X(ImgD6) X(ImgD7) X(ImgD8) X(ImgD9) X(ImgD10)                   \
    X(ImgEqual) X(ImgPlus2) X(ImgMinus2) X(ImgQuestion2)

#define INKSUMS_ASSET_SOUNDS(X)                                                                                  \
    X(SndClick) X(SndTrash) X(SndWhoosh) X(SndPoof) X(SndExplosion) X(SndPong) X(SndSplit) X(SndWon) X(SndLost)  \
    X(SndStar) X(SndSuccess) X(SndTimeWarpEnabled) X(SndTimeWarp) X(SndEndTimeWarp)                              \
    X(DeSnd1) X(DeSnd2) X(DeSnd3) X(DeSnd4) X(DeSnd5) X(DeSnd6) X(DeSnd7) X(DeSnd8) X(DeSnd9) X(DeSnd10)         \
    X(DeSndPlus) X(DeSndMinus) X(DeSndEquals) X(DeSndSuccess1) X(DeSndSuccess2) X(DeSndSuccess3)                 \
    X(DeSndSuccess4) X(DeSndSuccess5) X(DeSndSuccess6)                                                           \
    X(EnSnd1) X(EnSnd2) X(EnSnd3) X(EnSnd4) X(EnSnd5) X(EnSnd6) X(EnSnd7) X(EnSnd8) X(EnSnd9) X(EnSnd10)         \
    X(EnSndPlus) X(EnSndMinus) X(EnSndEquals) X(EnSndSuccess1) X(EnSndSuccess2) X(EnSndSuccess3)                 \
    X(EnSndSuccess4) X(EnSndSuccess5) X(EnSndSuccess6)

class AssetFactory {
public:
    AssetFactory() = delete;

    // A new picture of the named entry, with its own pixels (smoothing is the
    // caller's). A picture that is not embedded comes back as a small
    // transparent placeholder, reported once.
    static pf::BitmapPtr getImage(std::string_view name);
    static std::shared_ptr<pf::BitmapData> getImageData(std::string_view name);
    // Whether the entry's picture is embedded.
    static bool hasImage(std::string_view name);
    // A new clip of the named entry; nullptr (reported once) when not embedded or undecodable.
    static std::shared_ptr<pf::Sound> getSound(std::string_view name);

#define INKSUMS_X(name) static pf::BitmapPtr name() { return getImage(#name); }
    INKSUMS_ASSET_IMAGES(INKSUMS_X)
#undef INKSUMS_X
#define INKSUMS_X(name) static std::shared_ptr<pf::Sound> name() { return getSound(#name); }
    INKSUMS_ASSET_SOUNDS(INKSUMS_X)
#undef INKSUMS_X

    // The entries of the table, by kind.
    static const std::vector<std::string>& imageNames();
    static const std::vector<std::string>& soundNames();

    // Font names of the two font entries.
    static constexpr const char* ZelkorDigitFont = "MainAppFont";
    static constexpr const char* ZelkorDigitFontRu = "MainAppFontRu";
    // Registers the embedded font under both names (once; later calls do nothing).
    // False when the font is not embedded.
    static bool registerFonts();

    // The recogniser's compressed block, a fresh copy each request (empty when absent).
    static std::vector<uint8_t> VectorCollector();
    // From now on VectorCollector() gives this block, not the embedded one (the
    // runner plays other blocks to measure them).
    static void useVectorCollector(std::vector<uint8_t> block);
    static constexpr const char* VECTOR_COLLECTOR_PATH = "recogniser/VectorCollector.xz";
};
