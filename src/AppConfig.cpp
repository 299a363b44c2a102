/*
 * Fills the shared AppSettings members with the values of one build, then describes and opens its
 * six topics. Construction writes the flags and colours; config() adds the run-time modes. For the
 * topic screen, the system language picks a title language, bundleSteps turns that into an ordered
 * list of setters and lines, and applyBundleSteps replays the list on the view. A button click
 * comes back as a line number, which topicLine maps to a game type and mode for onButtonClick. The
 * line numbers in bundleSteps, topicLine and the click handlers therefore have to agree.
 */
#include "AppConfig.h"

#include "AppSettings.h"
#include "platform/System.h"
#include "utils/AssetFactory.h"
#include "utils/GameEngine.h"

#include "views/SelectionView.h"

AppConfig::AppConfig() { applyBuildValues(); }

// Assigns only static members of AppSettings, so the values outlive the AppConfig object. The
// order matters where one colour is read to set another.
void AppConfig::applyBuildValues() {
    // 1: play modes offered by the play-mode dialog.
    AppSettings::WITH_SELECTION_BUTTON_FOR_TRAINER = true;
    AppSettings::WITH_SELECTION_BUTTON_FOR_ZELKOR = true;
    AppSettings::WITH_SELECTION_BUTTON_FOR_GRAVITY = false;
    AppSettings::WITH_SELECTION_BUTTON_FOR_TRICK_SHOT = false;
    AppSettings::WITH_SELECTION_BUTTON_FOR_AIR_SHOT = false;
    AppSettings::WITH_SELECTION_BUTTON_FOR_BRIVANE = true;

    // 2: the recogniser comes from the embedded block.
    AppSettings::IS_IOS = false;
    AppSettings::ENABLE_RUSSIAN_TRANSLATION = true;

    // 3-4
    AppSettings::activateCustomBitmapBackground(CustomBackground());
    AppSettings::UNIQUE_SHARED_OBJECT_SUFFIX = "_49";

    // 5 and the colours that follow from it.
    AppSettings::setBackgroundAndMainButtonColors(0xFEFAEC, 0x07689F, 0xFF7E67);
    // These lines read colours that setBackgroundAndMainButtonColors has just written, so they
    // must stay below it. Moved above, they would copy whatever the members held before, and the
    // call would then overwrite them.
    AppSettings::DESIGN_BUTTON_BORDER_COLOR = AppSettings::DESIGN_BUTTON_COLOR;
    AppSettings::DESIGN_SPLIT_BUTTON_COLOR = AppSettings::DESIGN_BUTTON_COLOR;
    AppSettings::DESIGN_SPLIT_BUTTON_BORDER_COLOR = AppSettings::DESIGN_BUTTON_COLOR;
    AppSettings::DESIGN_MULTIAPP_BUTTON_COLOR = AppSettings::DESIGN_BUTTON_COLOR;
    AppSettings::DESIGN_NEW_SLING_COLOR = AppSettings::DESIGN_BUTTON_COLOR;
    AppSettings::DESIGN_BUTTON_DOWN_BORDER_COLOR = AppSettings::DESIGN_BUTTON_DOWN_COLOR;
    AppSettings::DESIGN_BUTTON_TEXT_COLOR = AppSettings::DESIGN_MAIN_BG_COLOR;

    // 6
    AppSettings::enableColorTranformOfMainViewButtons(1, 1, 1, -60, -30, -30);
    AppSettings::enableColorTranformOfSkyBackground(1, 1, 1, -50, -20, -20);

    // 7: the play-mode dialog's buttons.
    AppSettings::DESIGN_AUXILIARY_BUTTON_TEXT_COLOR = 0x939393;
    // Written as a literal instead of through setAuxiliaryButtonColor, so a change of the main
    // background colour does not carry over to it.
    AppSettings::DESIGN_AUXILIARY_BUTTON_COLOR = 0xFFFFFF;
    // Passes the border colour by value: 0x07689F at this point. A later change of
    // DESIGN_BUTTON_BORDER_COLOR would not reach the auxiliary buttons.
    AppSettings::enableCustomAuxiliaryButtonBorderColor(AppSettings::DESIGN_BUTTON_BORDER_COLOR);
    AppSettings::DESIGN_AUXILIARY_BUTTON_DOWN_COLOR = 0xFECEA8;

    // 8-12
    AppSettings::DESIGN_MULTIAPP_BUTTON_USE_REGULAR_BUTTON_BORDER_SETTINGS = false;
    AppSettings::DESIGN_REVERT_BACK_BUTTON_COLORS_IN_NOTEPAD = true;
    AppSettings::DESIGN_INFO_VIEW_COPYRIGHT_TEXT_COLOR = 0xFFFFFF;
    AppSettings::DESIGN_INFO_VIEW_USE_BUTTON_BORDER = false;
    AppSettings::DESIGN_INFO_VIEW_BORDER_THICKNESS = 8;
    AppSettings::DESIGN_RAM_PAINT_COLOR = 0x07689F;
    AppSettings::DESIGN_ENABLE_MAIN_VIEW_BUTTONS_BG = true;
    AppSettings::DESIGN_ENABLE_MAIN_VIEW_BUTTONS_BG_COLOR = 0xFFFFFF;
    AppSettings::DESIGN_ERROR_AND_WARNING_COLOR = 0xC43034;
}

void AppConfig::config() {
    // Random progress, progress on return and screenshots stay confined to debug builds; bundle
    // mode below is switched on in both kinds.
    if (pf::sys::isDebugBuild()) {
        AppSettings::INCREMENT_PROGRESS_ON_RETURN_TO_MAIN = true;
        AppSettings::enableScreenShots();
        AppSettings::GENERATE_RANDOM_PROGRESS = true;
    }
    AppSettings::enableBundleMode();
}

pf::BitmapPtr AppConfig::CustomBackground() { return AssetFactory::getImage("CustomBackground"); }

AppConfig::TitleLanguage AppConfig::titleLanguage(const std::string& languageCode) {
    // German is tested first and so wins a conflict: with FORCE_GERMAN_TRANSLATION set, "ru" still
    // gives German. A regional code such as "de-AT" does not equal "de" and falls through unless a
    // language is forced.
    if ((languageCode == "de" && AppSettings::ENABLE_GERMAN_TRANSLATION) || AppSettings::FORCE_GERMAN_TRANSLATION)
        return TitleLanguage::German;
    if ((languageCode == "ru" && AppSettings::ENABLE_RUSSIAN_TRANSLATION) || AppSettings::FORCE_RUSSIAN_TRANSLATION)
        return TitleLanguage::Russian;
    return TitleLanguage::English;
}

std::vector<AppConfig::BundleStep> AppConfig::bundleSteps(TitleLanguage language) {
    using K = BundleStep::Kind;
    // The steps are only collected here, no view is touched. A setter has to stand before the
    // lines it is meant for, because the list is replayed from front to back.
    std::vector<BundleStep> steps;
    auto set = [&](K kind, double v) {
        BundleStep s;
        s.kind = kind;
        s.value = v;
        steps.push_back(s);
    };
    auto line = [&](int k, const char* title) {
        BundleStep s;
        s.title = title;
        for (int i = 0; i < 4; ++i) s.suffixes[i] = 4 * k - 3 + i;
        steps.push_back(s);
    };
    set(K::VSpace, 10);
    set(K::Height, 70);
    set(K::MainWidth, 1000);
    set(K::SideWidth, 200);
    set(K::TitleFontSize, 40);
    set(K::StarCountFontSize, 35);

    switch (language) {
        case TitleLanguage::English:
            line(1, "Add fractions with like denominators");
            line(2, "Add fractions with unlike denominators");
            set(K::TitleFontSize, 31);
            line(3, "Add fractions and mixed numbers with like denominators");
            line(4, "Add fractions and mixed numbers with unlike denominators");
            set(K::TitleFontSize, 40);
            line(5, "Add fractions with denominators of 10 and 100");
            line(6, "Write fractions in lowest terms");
            break;
        case TitleLanguage::German:
            line(1, "Gleichnamige Brüche addieren");
            line(2, "Brüche mit ungleichen Nennern addieren");
            set(K::TitleFontSize, 30);
            line(3, "Gleichnamige Brüche und gemischte Zahlen addieren");
            line(4, "Brüche und gemischte Zahlen mit ungleichen Nennern addieren");
            set(K::TitleFontSize, 40);
            line(5, "Brüche mit Nennern von 10 oder 100 addieren");
            line(6, "Brüche vollständig kürzen");
            break;
        case TitleLanguage::Russian:
            set(K::TitleFontSize, 34);
            line(1, "Сложение дробей с одинаковыми знаменателями");
            line(2, "Сложение дробей с разными знаменателями");
            set(K::Height, 100);
            line(3, "Сложение дробей и смешанных чисел\nс одинаковыми знаменателями");
            line(4, "Сложение дробей и смешанных чисел\nс разными знаменателями");
            set(K::Height, 70);
            set(K::TitleFontSize, 38);
            line(5, "Сложение дробей со знаменателями 10 и 100");
            set(K::TitleFontSize, 40);
            line(6, "Сокращение дробей");
            break;
    }
    return steps;
}

void AppConfig::addBundleButtons(SelectionView& view) {
    applyBundleSteps(view, bundleSteps(titleLanguage(pf::sys::languageCode())));
}

AppConfig::TopicLine AppConfig::topicLine(int line) {
    using A = AppSettings;
    using G = GameEngine;
    switch (line) {
        case 1: return {A::GAME_TYPE_038_GRADE_5_ADD_SUBTRACT_FRACTIONS, G::MODE_038_ADD_FRAC_WITH_LIKE_DENOM};
        case 2: return {A::GAME_TYPE_038_GRADE_5_ADD_SUBTRACT_FRACTIONS, G::MODE_038_ADD_FRAC_WITH_UNLIKE_DENOM};
        case 3: return {A::GAME_TYPE_041_GRADE_6_FRACTIONS_MIXED_NUMBERS, G::MODE_041_ADD_FRAC_WITH_LIKE_DENOM};
        case 4: return {A::GAME_TYPE_041_GRADE_6_FRACTIONS_MIXED_NUMBERS, G::MODE_041_ADD_FRAC_WITH_UNLIKE_DENOM};
        case 5: return {A::GAME_TYPE_035_GRADE_4_FRACTIONS, G::MODE_035_ADD_FRAC_WITH_DENOM_10_100};
        case 6: return {A::GAME_TYPE_041_GRADE_6_FRACTIONS_MIXED_NUMBERS, G::MODE_041_WRITE_FRAC_LOWEST_TERMS};
        default: return {0, -1};
    }
}

void AppConfig::activateLine(int line) {
    TopicLine t = topicLine(line);
    // A negative mode is topicLine's mark for an unknown line; such a click ends here and starts
    // nothing.
    if (t.gameMode < 0) return;
    // No notation switch; fraction answers on the fraction boards.
    onButtonClick(t.gameType, t.gameMode, false, false, false, true);
}

void AppConfig::onBundleBtn1Click() { activateLine(1); }
void AppConfig::onBundleBtn2Click() { activateLine(2); }
void AppConfig::onBundleBtn3Click() { activateLine(3); }
void AppConfig::onBundleBtn4Click() { activateLine(4); }
void AppConfig::onBundleBtn5Click() { activateLine(5); }
void AppConfig::onBundleBtn6Click() { activateLine(6); }
