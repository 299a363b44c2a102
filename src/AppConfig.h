#pragma once
// The configuration of this build: six fraction topics answered on the
// fraction boards, in the trainer, Zelkor and Brivane play modes; its colours,
// store-name suffix "_49" and custom background.
#include <string>
#include <vector>

#include "games/IAppConfig.h"
#include "games/RangeAndTypeButtonRenderer.h"
#include "platform/Display.h"

class AppConfig : public RangeAndTypeButtonRenderer, public IAppConfig {
public:
    AppConfig();
    // What the constructor writes: this build's flags, colours and store suffix.
    static void applyBuildValues();

    void config() override;
    void addBundleButtons(SelectionView& view) override;
    void onBundleBtn1Click() override;
    void onBundleBtn2Click() override;
    void onBundleBtn3Click() override;
    void onBundleBtn4Click() override;
    void onBundleBtn5Click() override;
    void onBundleBtn6Click() override;
    void onBundleBtn7Click() override {}
    void onBundleBtn8Click() override {}
    void onBundleBtn9Click() override {}
    void onBundleBtn10Click() override {}
    void onBundleBtn11Click() override {}
    void onBundleBtn12Click() override {}
    void onBundleBtn13Click() override {}
    void onBundleBtn14Click() override {}
    void onBundleBtn15Click() override {}
    void onBundleBtn16Click() override {}
    void onBundleBtn17Click() override {}
    void onBundleBtn18Click() override {}
    void onBundleBtn19Click() override {}
    void onBundleBtn20Click() override {}
    void renderRangeButtonText(pf::Sprite& face, int range) override {
        RangeAndTypeButtonRenderer::renderRangeButtonText(face, range);
    }
    void renderTypeButtonText(pf::Sprite& face, int type) override {
        RangeAndTypeButtonRenderer::renderTypeButtonText(face, type);
    }

    // The build's custom background picture, a new copy each call.
    static pf::BitmapPtr CustomBackground();

    enum class TitleLanguage { English, German, Russian };
    // German for exactly "de" (when enabled) or when forced, then Russian likewise, else English.
    static TitleLanguage titleLanguage(const std::string& languageCode);

    // One step of building the topic lines: a setter of the screen or a line.
    struct BundleStep {
        enum class Kind { VSpace, Height, MainWidth, SideWidth, TitleFontSize, StarCountFontSize, Line };
        Kind kind = Kind::Line;
        double value = 0;  // the setter's argument
        std::string title; // Line
        int suffixes[4] = {0, 0, 0, 0};  // Line: trainer, Zelkor, gravity shot, trick shot
    };
    static std::vector<BundleStep> bundleSteps(TitleLanguage language);

    // Applies the steps to anything with the topic screen's builders.
    template <class View>
    static void applyBundleSteps(View& view, const std::vector<BundleStep>& steps) {
        for (const BundleStep& s : steps) {
            switch (s.kind) {
                case BundleStep::Kind::VSpace: view.setButtonVSpace(s.value); break;
                case BundleStep::Kind::Height: view.setButtonHeight(s.value); break;
                case BundleStep::Kind::MainWidth: view.setMainButtonWidth(s.value); break;
                case BundleStep::Kind::SideWidth: view.setSideButtonWidth(s.value); break;
                case BundleStep::Kind::TitleFontSize: view.setTitleFontSize(s.value); break;
                case BundleStep::Kind::StarCountFontSize: view.setStarCountFontSize(s.value); break;
                case BundleStep::Kind::Line:
                    view.addDialogButtonNextLine(s.title, s.suffixes[0], s.suffixes[1], s.suffixes[2], s.suffixes[3]);
                    break;
            }
        }
    }

    // Game type and mode id of topic line 1..6 ({0, -1} for other lines).
    struct TopicLine {
        int gameType;
        int gameMode;
    };
    static TopicLine topicLine(int line);

private:
    void activateLine(int line);
};
