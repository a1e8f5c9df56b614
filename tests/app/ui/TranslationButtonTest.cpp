/*
 * Taps the widget's buttons and compares what its two callbacks wrote down with which button is on
 * screen, first without callbacks, then with them, then after they are replaced by empty ones.
 */
#include "support/UiTest.h"

#include "app/ui/widgets/TranslationButton.h"
#include "support/RecordingDevice.h"

namespace Verant::Pomlet {

namespace {

class TranslationButtonTest : public UiTest {
protected:
    TranslationButtonTest()
    {
        Show(
            R"(<Row anchor="center"><TranslationButton id="translate" template="UI/Pomlet/Common/TranslationButton"/></Row>)");
        button = Find<TranslationButton>("translate");
    }

    Ref<TranslationButton> button;
    std::string heard;
};

} // namespace

TEST_F(TranslationButtonTest, TheOwnerTranslatesAndTheReturnSwitchesBackFirst)
{
    // Before it is set up, the buttons only switch.
    Tap("translationButton");
    button->SetTranslationState(true);
    Tap("prevButton");
    WaitFor("translationButton");
    EXPECT_TRUE(heard.empty());

    // Each callback adds one letter, so "tp" proves both the order and that neither ran twice.
    button->Setup({this, [this] { heard += "t"; }}, {this, [this] { heard += "p"; }});
    Screenshot("translation-button");
    Tap("translationButton");
    EXPECT_EQ(heard, "t");
    button->SetTranslationState(true);
    Screenshot("translation-button-translated");
    // The callback itself changes no state, so the widget has to switch back on its own.
    Tap("prevButton");
    EXPECT_EQ(heard, "tp");
    WaitFor("translationButton");

    button->SetTranslationState(true);
    // A new Setup also drops the translated state.
    button->Setup({}, {});
    WaitFor("translationButton");

    Tap("googleLogoButton");
    EXPECT_THAT(device.browser.opened, testing::ElementsAre(std::string(TranslationButton::GoogleTranslationWebUrl)));
}

} // namespace Verant::Pomlet
