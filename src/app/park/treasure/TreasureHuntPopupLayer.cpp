/*
 * Shows one riddle of the hunt at a time and, on a second card, the words for a cleared hunt.
 * Setup stores the hunt and the player's status, then UpdateMystery redraws the riddle card from
 * them for the number it is given; the tabs come back to that same method with their own numbers.
 * Setup has to come first, as UpdateMystery returns at once without the stored messages. The hint
 * balloon runs apart from the riddle, guarded by one flag. The clear card is filled once by its
 * own Setup and reports back through a callback as it closes.
 */
#include "app/park/treasure/TreasureHuntPopupLayer.h"

#include "app/core/TimeUtility.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/OthersText.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "engine/animation/Tweens.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "treasurehunt/treasurehunt.pb.h"

#include <algorithm>

namespace Verant::Pomlet::Park {

REGISTER_COMPONENT(TreasureHuntPopupLayer);
REGISTER_COMPONENT(TreasureHuntClearPopupLayer);

namespace {

/// Turns the footprints of the sign, which point the way, about the screen's axis.
void TurnFootprints(const Ref<RectTransform>& icon, int degrees)
{
    // An unset icon is passed over, so a card may go without footprints.
    if (icon)
        icon->GetNode().SetLocalEuler({0, 0, static_cast<float>(degrees)});
}

} // namespace

void TreasureHuntPopupLayer::MysteryTabInfo::Describe(Fields& fields)
{
    FIELDS(questionNo, toggle, toggleBackground);
}

// Defined here, where the protobuf types are complete: the header just forward-declares them, and
// a unique_ptr cannot delete an incomplete type.
TreasureHuntPopupLayer::TreasureHuntPopupLayer() = default;
TreasureHuntPopupLayer::~TreasureHuntPopupLayer() = default;

void TreasureHuntPopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, balloonButton, hintBalloon, ribbonImage, titleImageObject, descriptionText, mysteryTitleText,
           periodText, mysteryBodyText, mysteryImage, footprintIcon, tabParentObject, tabParentBackgroundObject,
           clearObject, mysteryTabInfos, mysteryTabDefaultColor, mysteryTabSeloctColor);
}

void TreasureHuntPopupLayer::Setup(const ::treasurehunt::TreasureHuntSetting& huntSetting,
                                   const ::treasurehunt::TreasureHuntUserStatusInfo& status, bool nextMistery)
{
    // Both messages are copied, because the tabs read them long after Setup has returned. They and
    // the flag below must be in place before UpdateMystery, which reads all three.
    setting = std::make_unique<::treasurehunt::TreasureHuntSetting>(huntSetting);
    info = std::make_unique<::treasurehunt::TreasureHuntUserStatusInfo>(status);
    isNextMistery = nextMistery;
    UpdateMystery(info->question_no());
    // Brings the balloon back to hidden and idle, whatever an earlier fade was doing. Were the
    // flag left up, ShowBalloon would return at once on the next press.
    Tweens::Kill(hintBalloon.Get());
    hintBalloon->GetNode().SetActive(false);
    playingBalloonAnimation = false;

    // At question 1 there is nothing to go back to, so the row and its background stay hidden;
    // from question 2 on they show.
    const bool solvedAny = info->question_no() > 1;
    tabParentObject->SetActive(solvedAny);
    tabParentBackgroundObject->SetActive(solvedAny);
    // Cleared ahead of the early return and before any new handler is added, so that a repeated
    // Setup does not pile up subscriptions on the same toggles.
    tabEvents.clear();
    if (!solvedAny)
        return;
    for (std::size_t index = 0; index < mysteryTabInfos.size(); ++index) {
        MysteryTabInfo& tab = mysteryTabInfos[index];
        // Goes by the tab's place in the list: at question 3 the places 0, 1 and 2 show and the
        // rest hide. The handler and the chosen tab go by questionNo instead, so the list must run
        // in order from question 1 for the two to agree.
        const bool reached = static_cast<int>(index) < info->question_no();
        tab.toggle->GetNode().SetActive(reached);
        if (reached)
            RegistMysteryTabEvent(tab);
        // The tab of the riddle the player is on starts chosen, without a sound or a second showing.
        if (tab.questionNo == info->question_no()) {
            tab.toggle->SetInteractable(false);
            tab.toggle->SetIsOnWithoutNotify(true);
            tab.toggle->SetInteractable(true);
        }
    }
}

void TreasureHuntPopupLayer::RegistMysteryTabEvent(MysteryTabInfo& tab)
{
    // The number is captured by value, so the handler does not lean on the tab reference. A report
    // of off is ignored; the tab that turns on does the redrawing.
    tabEvents.emplace_back(tab.toggle->OnValueChanged(this, [this, questionNo = tab.questionNo](bool on) {
        if (on)
            UpdateMystery(questionNo);
    }));
}

void TreasureHuntPopupLayer::UpdateMystery(int questionNo)
{
    if (!setting || !info)
        return;
    const auto& questions = setting->question_list();
    const auto found = std::ranges::find_if(
        questions, [questionNo](const auto& question) { return question.question_no() == questionNo; });
    if (found == questions.end())
        return;
    const ::treasurehunt::TreasureHuntQuestionInfo& question = *found;
    // Recorded once the question is known to exist; ColorTabs at the end reads it to pick the
    // highlighted tab.
    shownQuestionNo = questionNo;

    ribbonImage->SetTextureAsync(setting->number_image_url());
    mysteryBodyText->GetNode().SetActive(!question.question_text().empty());
    mysteryBodyText->SetText(question.question_text());
    const bool pictured = !question.question_image_url().empty();
    // The riddle's picture stands in a room of its own, which keeps its place while it loads.
    if (const Ref<Node> room = mysteryImage->GetNode().Parent())
        room->SetActive(pictured);
    if (pictured)
        mysteryImage->SetTextureAsync(question.question_image_url(), 0, true);
    TurnFootprints(footprintIcon, question.footprints_deg());

    // The announcement belongs to the player's current riddle alone. Opened on riddle 3 after a
    // find, the tab of riddle 2 shows its own title and text, and going back to 3 announces it
    // again, as the flag holds until the next Setup.
    const bool justReached = isNextMistery && questionNo == info->question_no();
    if (justReached) {
        // The title and the term keep whatever text they had in this branch; both are hidden
        // below.
        descriptionText->SetText(Localize("おめでとう。正解だ。\nそれでは次のナゾを出題しよう。"));
    } else {
        descriptionText->SetText(question.begenning_text());
        mysteryTitleText->SetText(question.title());
        periodText->SetText(Localize("期間：{0}まで", TimeUtility::ToPomletDateTimeString(setting->end_time())));
    }
    mysteryTitleText->GetNode().SetActive(!justReached);
    // A hunt without an end has no term to tell.
    periodText->GetNode().SetActive(!justReached && setting->end_time() != 0);
    titleImageObject->SetActive(!justReached);

    // On riddle 3 of a hunt not yet cleared, the mark shows for 1 and 2 but not for 3. Once the
    // status is CLEARED it shows for 3 as well.
    clearObject->SetActive(info->status() == ::treasurehunt_enum::TreasureHuntStatus::CLEARED ||
                           questionNo < info->question_no());
    ColorTabs();
}

void TreasureHuntPopupLayer::ColorTabs()
{
    for (const MysteryTabInfo& tab : mysteryTabInfos)
        tab.toggleBackground->SetColor(tab.questionNo == shownQuestionNo ? mysteryTabSeloctColor
                                                                         : mysteryTabDefaultColor);
}

void TreasureHuntPopupLayer::ShowBalloon()
{
    // One button both shows and hides the balloon, by whether its node is active. Presses during a
    // fade are dropped, so two fades do not pull at the same alpha.
    if (playingBalloonAnimation)
        return;
    playingBalloonAnimation = true;
    const Ref<CanvasGroup> balloon = hintBalloon;
    if (!balloon->GetNode().IsActiveSelf()) {
        // Made transparent before it is activated, or it could flash at its old strength before
        // the fade begins.
        balloon->SetAlpha(0);
        balloon->GetNode().SetActive(true);
        Tweens::Fade(balloon, 1, BalloonFadeSeconds).OnComplete(this, [this] { playingBalloonAnimation = false; });
        return;
    }
    // The node is switched off after the fade, since an inactive one would vanish at once. Its
    // active state also tells the next press which way to go.
    Tweens::Fade(balloon, 0, BalloonFadeSeconds).OnComplete(this, [this, balloon] {
        balloon->GetNode().SetActive(false);
        playingBalloonAnimation = false;
    });
}

Task<> TreasureHuntPopupLayer::OnOpen()
{
    // The buttons are wired before the base opening is awaited, so they do not have to wait for it
    // to finish.
    closeButton->SetOnClick(this, [this] { Close(); });
    balloonButton->SetOnClick(this, [this] { ShowBalloon(); });
    co_await AbstractSubLayer::OnOpen();
}

void TreasureHuntClearPopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, receiveButton, ribbonImage, homImage, pomletImage, nameText, bodyText, footprintIcon);
}

void TreasureHuntClearPopupLayer::Setup(const ::treasurehunt::TreasureHuntSetting& setting, const std::string& homName,
                                        const std::string& homThumbnailUrl, const std::string& pomletName,
                                        const std::string& pomletThumbnailUrl, Callback<> close)
{
    // Kept for OnClose. Everything else is read out of the arguments here, so the setting need not
    // outlive this call.
    onClose = std::move(close);
    bodyText->SetText(setting.clear_text());
    ribbonImage->SetTextureAsync(setting.number_image_url());
    homImage->SetTextureAsync(homThumbnailUrl);
    pomletImage->SetTextureAsync(pomletThumbnailUrl);
    nameText->SetText(Localize("{0}＆{1}", OthersText(homName), OthersText(pomletName)));
    TurnFootprints(footprintIcon, setting.clear_footprints_deg());
}

Task<> TreasureHuntClearPopupLayer::OnOpen()
{
    // Both buttons merely close; the callback runs in OnClose, so either one leads to the same
    // result.
    closeButton->SetOnClick(this, [this] { Close(); });
    receiveButton->SetOnClick(this, [this] { Close(); });
    co_await AbstractSubLayer::OnOpen();
}

Task<> TreasureHuntClearPopupLayer::OnClose(CloseMode mode)
{
    // The reward's flight starts from the closing, however the card is closed but by force.
    if (mode != CloseMode::Force && onClose)
        onClose();
    // Awaited after the callback has returned, so what the callback sets going is not held up by
    // the base closing.
    co_await AbstractSubLayer::OnClose(mode);
}

} // namespace Verant::Pomlet::Park
