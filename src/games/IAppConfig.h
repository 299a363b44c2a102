#pragma once
// What every part of the game sees of the per-build configuration.
namespace pf {
class Sprite;
}
class SelectionView;

class IAppConfig {
public:
    virtual ~IAppConfig() = default;
    virtual void config() = 0;
    // Adds this build's topic lines to the topic selection screen.
    virtual void addBundleButtons(SelectionView& view) = 0;
    virtual void onBundleBtn1Click() = 0;
    virtual void onBundleBtn2Click() = 0;
    virtual void onBundleBtn3Click() = 0;
    virtual void onBundleBtn4Click() = 0;
    virtual void onBundleBtn5Click() = 0;
    virtual void onBundleBtn6Click() = 0;
    virtual void onBundleBtn7Click() = 0;
    virtual void onBundleBtn8Click() = 0;
    virtual void onBundleBtn9Click() = 0;
    virtual void onBundleBtn10Click() = 0;
    virtual void onBundleBtn11Click() = 0;
    virtual void onBundleBtn12Click() = 0;
    virtual void onBundleBtn13Click() = 0;
    virtual void onBundleBtn14Click() = 0;
    virtual void onBundleBtn15Click() = 0;
    virtual void onBundleBtn16Click() = 0;
    virtual void onBundleBtn17Click() = 0;
    virtual void onBundleBtn18Click() = 0;
    virtual void onBundleBtn19Click() = 0;
    virtual void onBundleBtn20Click() = 0;
    // Draws the mode's face of range button `range` (1..6) or task-type button `type` (1..4)
    // into a face that already holds its rounded rectangle.
    virtual void renderRangeButtonText(pf::Sprite& face, int range) = 0;
    virtual void renderTypeButtonText(pf::Sprite& face, int type) = 0;
    // Whether topic line `line` offers the play mode of storage-suffix slot
    // `suffixSlot` (0 trainer ... 5 Brivane, 6 drag-and-drop) among the modes the
    // build offers; a build whose lines all offer them keeps this.
    virtual bool offersPlayMode(int line, int suffixSlot) {
        (void)line;
        (void)suffixSlot;
        return true;
    }

    // onBundleBtn1Click ... onBundleBtn20Click by line number; other numbers do nothing.
    void onBundleBtnClick(int line) {
        switch (line) {
            case 1: onBundleBtn1Click(); break;
            case 2: onBundleBtn2Click(); break;
            case 3: onBundleBtn3Click(); break;
            case 4: onBundleBtn4Click(); break;
            case 5: onBundleBtn5Click(); break;
            case 6: onBundleBtn6Click(); break;
            case 7: onBundleBtn7Click(); break;
            case 8: onBundleBtn8Click(); break;
            case 9: onBundleBtn9Click(); break;
            case 10: onBundleBtn10Click(); break;
            case 11: onBundleBtn11Click(); break;
            case 12: onBundleBtn12Click(); break;
            case 13: onBundleBtn13Click(); break;
            case 14: onBundleBtn14Click(); break;
            case 15: onBundleBtn15Click(); break;
            case 16: onBundleBtn16Click(); break;
            case 17: onBundleBtn17Click(); break;
            case 18: onBundleBtn18Click(); break;
            case 19: onBundleBtn19Click(); break;
            case 20: onBundleBtn20Click(); break;
            default: break;
        }
    }
};
