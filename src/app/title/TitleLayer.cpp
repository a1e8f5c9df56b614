/*
 * Drives the title screen's controls and art from what Setup is given. OnOpen binds the buttons,
 * remembers how the logo was laid out and follows language changes; Setup stores the callbacks,
 * chooses between the first-run and the returning player's controls, and can be repeated.
 * ArrangeLogo depends on the values that OnOpen remembers, and SetButtonInteractable on the
 * `hasAccount` that Setup stored.
 */
#include "app/title/TitleLayer.h"

#include "app/core/skin/PomletSkinDefine.h"
#include "app/localization/Languages.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/animation/Tweens.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Template.h"
#include "engine/text/TextLanguage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/layout/FlowLayout.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(TitleLayer);

namespace {

constexpr float TapMessageAlpha = 0.5f;
constexpr float TapMessageSeconds = 1;
constexpr const char* TapTextName = "title_txt_start";
/// Between the logo's two words where they share a line.
constexpr float LogoWordGap = 4;

} // namespace

void TitleLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(firstLoginRoot, firstLoginTapMessage, signupButton, loginButton, notFirstLoginRoot, notFirstLoginTapMessage,
           startButton, settingButton, startText, versionText, skinParent, skinDefault, logo);
    // The skin table may be absent, which is why ShowSkin tests it before use.
    OPTIONAL_FIELDS(skinDefine);
}

Task<> TitleLayer::OnOpen()
{
    // The actions are read at the click, so that a later `Setup` needs no new binding.
    settingButton->OnClick(this, [this] { callbacks.onClickSetting ? callbacks.onClickSetting() : void(); });
    // A callback that was left empty makes its button do nothing.
    startButton->OnClick(this, [this] { callbacks.onClickStart ? callbacks.onClickStart() : void(); });
    signupButton->OnClick(this, [this] { callbacks.onClickSignup ? callbacks.onClickSignup() : void(); });
    loginButton->OnClick(this, [this] { callbacks.onClickLogin ? callbacks.onClickLogin() : void(); });

    // The stacked arrangement and the second word's size must be read before the first
    // ArrangeLogo, which can overwrite both on the logo and needs them to restore it.
    stackedLogo = logo->GetArrangement();
    logoFirstWord = logo->GetNode().Find("logoFirstWord")->Get<Text>();
    logoSecondWord = logo->GetNode().Find("logoSecondWord")->Get<Text>();
    stackedSecondWordSize = logoSecondWord->FontSize();
    ArrangeLogo();
    languageChange = TextLanguage::OnChanged().Connect(this, [this] { ArrangeLogo(); });

    // Half of the bottom inset is taken from each message's y: an inset of 68 moves y by 34. The
    // shift starts from the current position, so running it twice would move the messages twice.
    const float lift = 0.5f * GetSafeAreaSize().bottom;
    for (const Ref<RectTransform>& message : {firstLoginTapMessage, notFirstLoginTapMessage})
        message->SetAnchoredPosition(message->AnchoredPosition() - Vec2{0, lift});
    co_await AbstractSubLayer::OnOpen();
}

void TitleLayer::Setup(const std::string& version, bool account, bool tutorialCompleted, Callbacks given)
{
    callbacks = std::move(given);
    hasAccount = account;
    ShowSkin();
    versionText->SetText("Ver. " + version);

    firstLoginRoot->SetActive(!hasAccount);
    loginButton->SetActive(!hasAccount);
    notFirstLoginRoot->SetActive(hasAccount);
    // Ends the fade of an earlier Setup, so that a repeated call neither stacks a second one on
    // the text nor leaves one running once there is an account.
    tapMessageTween.Kill();
    if (hasAccount) {
        startText->SetText(tutorialCompleted ? Localize("はじめる") : Localize("タップしてはじめる"));
    } else if (const Ref<Node> tapText = firstLoginTapMessage->GetNode().Find(TapTextName)) {
        tapMessageTween = Tweens::FadeGroup(tapText, TapMessageAlpha, TapMessageSeconds, Ease::InOutSine).Yoyo();
    }
    SetSwitchedOn(*startButton, hasAccount);
}

void TitleLayer::SetActiveLoginButton(bool active)
{
    loginButton->SetActive(active);
}

void TitleLayer::SetButtonInteractable(bool value)
{
    // Without an account the start button stays off even when `value` is true.
    SetSwitchedOn(*startButton, hasAccount && value);
    signupButton->SetInteractable(value);
}

void TitleLayer::ArrangeLogo()
{
    // In Chinese the game is 波姆雷特島: its last character alone on a line of its own would read as a second word.
    if (TextLanguage::Code() != Q7Define::LanguageChineseTraditional) {
        logo->SetArrangement(stackedLogo);
        logoSecondWord->SetFontSize(stackedSecondWordSize);
        return;
    }
    // One word is one size: only its colours tell the two parts apart.
    logoSecondWord->SetFontSize(logoFirstWord->FontSize());
    // Built from a copy, so `stackedLogo` stays intact for a later change back to another
    // language.
    Arrangement sideBySide = stackedLogo;
    sideBySide.kind = LayoutKind::Row;
    sideBySide.align = Align::End; // The two sizes stand on one line.
    sideBySide.gap = Vec2(LogoWordGap);
    logo->SetArrangement(sideBySide);
}

void TitleLayer::ShowSkin()
{
    if (!skinDefine)
        return;
    const std::string now = DateTime::UtcNow().Format("yyyy-MM-dd HH:mm:ss");
    const PomletSkinSetting* setting = skinDefine->GetTitleSkin(now);
    if (!setting || !setting->titleSkin)
        return;
    // Reached only with a skin to show; with none, the screen is left as it is. A skin from an
    // earlier Setup is destroyed first, so that two never lie on each other.
    skinDefault->SetActive(false);
    if (skin)
        skin->Destroy();
    skin = setting->titleSkin->Instantiate(skinParent->GetNode());
}

} // namespace Verant::Pomlet
