#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "engine/animation/Tween.h"
#include "engine/ui/layout/Arrangement.h"

namespace Engine {
class FlowLayout;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class PomletSkinDefine;
class Q7Button;

/// The title screen: the title art (or the season's), the version, and either the first-run controls, sign-up and
/// transfer login, or the returning player's tap to start; the settings button in the corner.
class TitleLayer final : public AbstractSubLayer {
public:
    /// What the title's buttons do.
    struct Callbacks {
        Callback<> onClickStart;
        Callback<> onClickSignup;
        Callback<> onClickLogin;
        Callback<> onClickSetting;
    };

    /// Fills the screen; it may be called again, as after each sign-in.
    void Setup(const std::string& version, bool hasAccount, bool tutorialCompleted, Callbacks callbacks);
    /// Shows the transfer-login button, also to a player who has an account.
    void SetActiveLoginButton(bool active);
    /// Sign-up follows `value`; start only with an account. Login and settings are left as they are.
    void SetButtonInteractable(bool value);

    void Describe(Fields& fields) override;

protected:
    /// The scene answers the back key.
    bool IgnoreBack() const override { return true; }
    Task<> OnOpen() override;

private:
    void ShowSkin();
    /// Stacks the logo's two words, or sets them side by side where the game's name is one word.
    void ArrangeLogo();

    Ref<Node> firstLoginRoot;
    Ref<RectTransform> firstLoginTapMessage;
    Ref<Q7Button> signupButton;
    Ref<Q7Button> loginButton;
    Ref<Node> notFirstLoginRoot;
    Ref<RectTransform> notFirstLoginTapMessage;
    Ref<Q7Button> startButton;
    Ref<Q7Button> settingButton;
    Ref<Text> startText;
    Ref<Text> versionText;
    Ref<RectTransform> skinParent;
    Ref<Node> skinDefault;
    Ref<PomletSkinDefine> skinDefine;
    Ref<FlowLayout> logo;
    /// The logo as the template stacks it.
    Arrangement stackedLogo;
    /// The logo's words, and the size of the second where it stands smaller under the first.
    Ref<Text> logoFirstWord;
    Ref<Text> logoSecondWord;
    float stackedSecondWordSize = 0;

    Callbacks callbacks;
    bool hasAccount = false;
    Ref<Node> skin;
    Tween tapMessageTween;
    Subscription languageChange;
};

} // namespace Verant::Pomlet
