#pragma once
// The complete bundle: every topic of the game, gathered into apps by school
// year and kind and offered on the side bar of the topic selection screen, in
// every play mode that this program can run. App 1's object is the one the root
// creates; it owns the objects of the other apps.
#include <memory>
#include <string>
#include <vector>

#include "games/IAppConfig.h"
#include "games/RangeAndTypeButtonRenderer.h"
#include "platform/Display.h"

class BundleConfig : public RangeAndTypeButtonRenderer, public IAppConfig {
public:
    static constexpr int MAX_APPS = 21;
    static constexpr int MAX_LINES = 20;
    // The app that holds the six fraction topics of the single-topic build.
    static constexpr int FRACTION_APP = 20;

    struct Line {
        int gameType;
        int mode;
        std::string title[3];  // English, German, Russian
    };
    struct App {
        std::string title[3];  // the side-bar button
        std::vector<Line> lines;
    };
    // App n at index n - 1.
    static const std::vector<App>& apps();

    // App 1, which writes the bundle's settings and creates apps 2 ... n.
    static std::unique_ptr<IAppConfig> create();

    explicit BundleConfig(int appNumber);
    ~BundleConfig() override;

    void config() override;
    void addBundleButtons(SelectionView& view) override;
    bool offersPlayMode(int line, int suffixSlot) override;
    void onBundleBtn1Click() override { activateLine(1); }
    void onBundleBtn2Click() override { activateLine(2); }
    void onBundleBtn3Click() override { activateLine(3); }
    void onBundleBtn4Click() override { activateLine(4); }
    void onBundleBtn5Click() override { activateLine(5); }
    void onBundleBtn6Click() override { activateLine(6); }
    void onBundleBtn7Click() override { activateLine(7); }
    void onBundleBtn8Click() override { activateLine(8); }
    void onBundleBtn9Click() override { activateLine(9); }
    void onBundleBtn10Click() override { activateLine(10); }
    void onBundleBtn11Click() override { activateLine(11); }
    void onBundleBtn12Click() override { activateLine(12); }
    void onBundleBtn13Click() override { activateLine(13); }
    void onBundleBtn14Click() override { activateLine(14); }
    void onBundleBtn15Click() override { activateLine(15); }
    void onBundleBtn16Click() override { activateLine(16); }
    void onBundleBtn17Click() override { activateLine(17); }
    void onBundleBtn18Click() override { activateLine(18); }
    void onBundleBtn19Click() override { activateLine(19); }
    void onBundleBtn20Click() override { activateLine(20); }
    void renderRangeButtonText(pf::Sprite& face, int range) override {
        RangeAndTypeButtonRenderer::renderRangeButtonText(face, range);
    }
    void renderTypeButtonText(pf::Sprite& face, int type) override {
        RangeAndTypeButtonRenderer::renderTypeButtonText(face, type);
    }

    // Whether this program runs a line in the play mode of storage-suffix slot
    // `suffixSlot` (0 trainer ... 5 Brivane, 6 drag-and-drop).
    static bool playModeRuns(const Line& line, int suffixSlot);
    // A line is shown when some play mode the bundle offers runs it.
    static bool lineRuns(const Line& line);

    // The notation switches a topic asks for, and fraction answers on the fraction boards.
    struct Notation {
        bool math = false, division = false, decimal = false, multiBoard = false;
    };
    static Notation notationOf(int gameType, int mode);

    // The lines shown now, by button number - 1, with their place in the app's table.
    struct Shown {
        const Line* line;
        int place;  // 1-based: its storage suffixes are 4 place - 3 ... 4 place
    };
    std::vector<Shown> shownLines() const;
    int appNumber() const { return mAppNumber; }

    // Line geometry for n lines, so that twenty fit the canvas.
    struct Geometry {
        double height, vSpace, titleFont, starFont;
    };
    static Geometry geometryFor(int numberOfLines);

private:
    void activateLine(int buttonNumber);

    int mAppNumber;
    std::vector<Shown> mShown;
    std::vector<std::unique_ptr<BundleConfig>> mOtherApps;  // app 1 only
};
