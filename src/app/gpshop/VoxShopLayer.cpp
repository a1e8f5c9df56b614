/*
 * Builds the club's shop panel, with a tab of plans and a tab of questions, and the popup that
 * greets a new member. VoxShopLayer clones hidden template cells: Setup fills the questions and
 * passes the plans to UpdateVoxCells, which gives each plan a card and a footer button. Taps
 * travel back to the owner through the Actions callbacks, which are looked up at the moment of the
 * tap, so nothing is bought or restored here. The lists of made nodes record the clones, so that
 * the next filling can destroy them first.
 */
#include "app/gpshop/VoxShopLayer.h"

#include "app/core/ExternalUrl.h"
#include "app/core/TimeUtility.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/OthersText.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/PomletToggle.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "billing/billing.pb.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"
#include "faq/faq.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(VoxMemberShipInfo);
REGISTER_COMPONENT(VoxShopVoxItem);
REGISTER_COMPONENT(VoxShopVoxIJoinedItem);
REGISTER_COMPONENT(VoxShopFaqItem);
REGISTER_COMPONENT(VoxShopBuyButton);
REGISTER_COMPONENT(VoxShopLayer);
REGISTER_COMPONENT(VoxJoinedLayer);

namespace {

/// The store ids of the plan of a week that the stores keep for trying the club out.
constexpr const char* WeeklyTestPlans[] = {"island.pomlet.app.vox.a.tier.003.test",
                                           "island.pomlet.app.vox.i.tier.003.test"};
/// The joined popup's way into the club's area opened with the area.
const DateTime ClubAreaOpened(2023, 5, 1);

// The whole id has to match. Any other id, even one with "test" in it, gets the monthly label in
// VoxShopBuyButton::Setup.
bool IsWeeklyTestPlan(const std::string& productId)
{
    return std::ranges::any_of(WeeklyTestPlans, [&](const char* id) { return productId == id; });
}

void DestroyAll(std::vector<Ref<Node>>& nodes)
{
    for (const Ref<Node>& node : nodes)
        node->Destroy();
    nodes.clear();
}

} // namespace

void VoxMemberShipInfo::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(homNameText, memberIdText, expireTimeText, homImage, pomletImage);
}

void VoxMemberShipInfo::Setup(const std::string& homName, const std::string& memberId, DateTime expireTime,
                              const std::string& homImageUrl, const std::string& pomletImageUrl)
{
    // An empty URL starts no load, so the image keeps whatever it showed before.
    if (!homImageUrl.empty())
        homImage->SetTextureAsync(homImageUrl);
    if (!pomletImageUrl.empty())
        pomletImage->SetTextureAsync(pomletImageUrl);
    homNameText->SetText(OthersText(homName));
    memberIdText->SetText(memberId);
    expireTimeText->SetText(TimeUtility::ToPomletDateTimeString(expireTime.ToLocal()));
}

void VoxShopVoxItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(helpButton);
}

void VoxShopVoxItem::Setup(Callback<> onHelp)
{
    help = std::move(onHelp);
    helpButton->SetOnClick(this, [this] {
        if (help)
            help();
    });
}

void VoxShopVoxIJoinedItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(helpButton, voxMemberShipInfo);
}

void VoxShopVoxIJoinedItem::Setup(const std::string& homName, const std::string& memberId, DateTime renewalTime,
                                  const std::string& homImageUrl, const std::string& pomletImageUrl, Callback<> onHelp)
{
    voxMemberShipInfo->Setup(homName, memberId, renewalTime, homImageUrl, pomletImageUrl);
    help = std::move(onHelp);
    helpButton->SetOnClick(this, [this] {
        if (help)
            help();
    });
}

void VoxShopFaqItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(question, answer);
}

void VoxShopFaqItem::Setup(const std::string& questionText, const std::string& answerText)
{
    question->SetText(questionText);
    answer->SetText(answerText);
}

void VoxShopBuyButton::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(buyButton, buttonText, buttonDisableText, disableImage, isSubscribeBalloon, isSubscribeText);
}

// The plan is copied into data because the tap comes later and hands out its address. The pointer
// leads into this button, which UpdateVoxCells destroys on a rebuild, so a receiver that needs the
// plan longer has to copy it.
void VoxShopBuyButton::Setup(const SubscriptionLayoutData& plan, Callback<void(const SubscriptionLayoutData*)> onBuy,
                             bool isSubscribed)
{
    data = plan;
    buy = std::move(onBuy);
    if (isSubscribed)
        buyButton->SetOnClick(this, [this] { PlayIsSubscribedBalloon(); });
    else
        buyButton->SetOnClick(this, [this] {
            if (buy)
                buy(&data);
        });
    // An empty price leaves the label as it was. A plan without ProductInfo counts as monthly.
    if (!plan.Price.empty()) {
        const bool weekly = plan.ProductInfo && IsWeeklyTestPlan(plan.ProductInfo->product_id());
        buttonText->SetText(weekly ? Localize("V.O.X.クラブに入会 {0}/週", plan.Price)
                                   : Localize("V.O.X.クラブに入会 {0}/月", plan.Price));
    }
    // A member's tap still comes, to say that the player is one already.
    SetSwitchedOn(*buyButton, !isSubscribed, OffTap::TellsWhy, disableImage.Get());
    buttonText->GetNode().SetActive(!isSubscribed);
    buttonDisableText->GetNode().SetActive(isSubscribed);
    buttonDisableText->SetText(Localize("V.O.X.クラブに入会済み"));
}

// Here buy receives null instead of a plan, the mark of a tap on a plan already held, so onBuy
// must accept null.
void VoxShopBuyButton::Setup(Callback<void(const SubscriptionLayoutData*)> onBuy)
{
    buy = std::move(onBuy);
    buyButton->SetOnClick(this, [this] {
        if (buy)
            buy(nullptr);
    });
    buttonText->SetText(Localize("V.O.X.クラブに入会済み"));
    buttonDisableText->SetText(Localize("V.O.X.クラブに入会済み"));
    buttonText->GetNode().SetActive(false);
    buttonDisableText->GetNode().SetActive(true);
    SetSwitchedOn(*buyButton, false, OffTap::TellsWhy, disableImage.Get());
}

void VoxShopBuyButton::PlayIsSubscribedBalloon()
{
    isSubscribeText->SetText(Localize("このアカウントではV.O.X.クラブに入会できません。"));
    isSubscribeBalloon->GetNode().SetActive(true);
    isSubscribeBalloon->Play("Open");
}

void VoxShopLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, notesButton, faqButton, helpButton, settlementButton, transactionButton, guidelineButton,
           restoreButton, voxTab, faqTab, voxContent, faqContent, contents, faqRoot, faqCell, faqMore, voxRoot, voxCell,
           voxCellJoined, voxBottom, footer, buyButton, voxNotes);
}

void VoxShopLayer::OpenPage(ExternalUrlPage page)
{
    if (actions.openWebPage)
        actions.openWebPage(page, {});
}

void VoxShopLayer::ShowTab(bool club)
{
    voxContent->SetActive(club);
    faqContent->SetActive(!club);
}

Task<> VoxShopLayer::OnOpen()
{
    SafeAreaExpansionBottom(*contents);
    SafeAreaExpansionBottom(*footer);
    closeButton->SetOnClick(this, [this] { CloseWithAction(); });
    notesButton->SetOnClick(this, [this] { OpenPage(ExternalUrlPage::SubscriptionNotes); });
    faqButton->SetOnClick(this, [this] { OpenPage(ExternalUrlPage::SubscriptionFaq); });
    helpButton->SetOnClick(this, [this] { OpenPage(ExternalUrlPage::SubscriptionFaq); });
    settlementButton->SetOnClick(this, [this] { OpenPage(ExternalUrlPage::Settlement); });
    transactionButton->SetOnClick(this, [this] { OpenPage(ExternalUrlPage::Transaction); });
    guidelineButton->SetOnClick(this, [this] { OpenPage(ExternalUrlPage::SubscriptionGuideline); });
    // onRestore gets null when UpdateVoxCells found no plan fit for restoring. Otherwise the
    // pointer leads into restoreData, which the next rebuild resets.
    restoreButton->SetOnClick(this, [this] {
        if (actions.onRestore)
            actions.onRestore(restoreData ? &*restoreData : nullptr);
    });
    // A change of tab can report twice, off for one toggle and on for the other. Reacting to on
    // alone switches the contents once.
    voxTab->OnValueChanged(this, [this](bool on) {
        if (on)
            ShowTab(true);
    });
    faqTab->OnValueChanged(this, [this](bool on) {
        if (on)
            ShowTab(false);
    });
    faqCell->GetNode().SetActive(false);
    voxCell->GetNode().SetActive(false);
    voxCellJoined->GetNode().SetActive(false);
    buyButton->GetNode().SetActive(false);
    co_await AbstractSubLayer::OnOpen();
}

// A back key pressed while the panel is still moving is dropped, and so is a back that does not
// come from the key.
void VoxShopLayer::OnBack(BackReason reason)
{
    if (reason == BackReason::BackKey && IsTransitionFinished())
        CloseWithAction();
}

void VoxShopLayer::CloseWithAction()
{
    // The action is taken out before it runs, so a second tap while the panel closes does not run
    // it again. Only the close button and the back key come through here; a plain Close() leaves
    // onClose uncalled.
    if (const Callback<> close = std::exchange(actions.onClose, {}))
        close();
    Close();
}

void VoxShopLayer::Setup(const std::vector<SubscriptionLayoutData>& subscriptions,
                         Ref<const ::faq::FaqListResponse> faqReply, const Member& member, Actions newActions)
{
    actions = std::move(newActions);
    DestroyAll(madeFaq);
    if (faqReply)
        for (const ::faq::FaqInfo& entry : faqReply->faq_list()) {
            const Ref<VoxShopFaqItem> cell = Instantiate(faqCell, faqRoot);
            cell->Setup(entry.question(), entry.answer());
            cell->GetNode().SetActive(true);
            madeFaq.emplace_back(cell->GetNode());
        }
    // The new cells join the same parent, so faqMore has to be moved behind them after each
    // filling.
    faqMore->SetAsLastSibling();
    UpdateVoxCells(subscriptions, member);
    // Set without notice, the toggles do not call their handlers, so ShowTab has to be called by
    // hand to bring the contents in line.
    voxTab->SetIsOnWithoutNotify(true);
    faqTab->SetIsOnWithoutNotify(false);
    ShowTab(true);
}

// Cards, buttons and restoreData are cleared first, so the method can be run again with new plans.
// An empty list leaves no cards or buy buttons, and a visible restore button that passes null.
void VoxShopLayer::UpdateVoxCells(const std::vector<SubscriptionLayoutData>& subscriptions, const Member& member)
{
    DestroyAll(made);
    DestroyAll(madeButtons);
    restoreData.reset();
    restoreButton->GetNode().SetActive(true);
    const Callback<> bonusHelp{this, [this] { OpenPage(ExternalUrlPage::SubscriptionBonus); }};
    const Callback<void(const SubscriptionLayoutData*)> buy{this, [this](const SubscriptionLayoutData* plan) {
                                                                if (actions.onBuy)
                                                                    actions.onBuy(plan);
                                                            }};
    for (const SubscriptionLayoutData& plan : subscriptions) {
        const Ref<VoxShopBuyButton> button = Instantiate(buyButton, Ref<Node>(footer->GetNode()));
        button->GetNode().SetActive(true);
        madeButtons.emplace_back(button->GetNode());
        // Active decides the card, IsSubscribed only the button. A plan with Active false and
        // IsSubscribed true gets the ordinary card and a switched-off button whose tap plays the
        // balloon.
        if (plan.Active) {
            const Ref<VoxShopVoxIJoinedItem> card = Instantiate(voxCellJoined, voxRoot);
            card->GetNode().SetActive(true);
            card->Setup(member.homName, member.voxMemberId, member.voxContractRenewalTime, member.homImageUrl,
                        member.pomletUrl, bonusHelp);
            made.emplace_back(card->GetNode());
            // One held plan is enough to hide the restore button, wherever it stands in the list;
            // no later turn of the loop shows it again.
            restoreButton->GetNode().SetActive(false);
            button->Setup(buy);
        } else {
            const Ref<VoxShopVoxItem> card = Instantiate(voxCell, voxRoot);
            card->Setup(bonusHelp);
            card->GetNode().SetActive(true);
            made.emplace_back(card->GetNode());
            // The last fitting plan wins. Of three plans not held, with ids ending in "001", "002"
            // and "003.test", restoreData ends up with the second, because the third contains
            // "test".
            if (plan.ProductInfo && plan.ProductInfo->product_id().find("test") == std::string::npos)
                restoreData = plan;
            button->Setup(plan, buy, plan.IsSubscribed);
        }
    }
    // The order of the two calls counts: the notes end up after voxBottom, and both come after the
    // new cards.
    voxBottom->SetAsLastSibling();
    voxNotes->SetAsLastSibling();
}

void VoxJoinedLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, okButton, voxMemberShipInfo);
}

void VoxJoinedLayer::Setup(const std::string& homName, const std::string& memberId, DateTime expireTime,
                           const std::string& homImageUrl, const std::string& pomletImageUrl, Callback<> ok)
{
    onOk = std::move(ok);
    voxMemberShipInfo->Setup(homName, memberId, expireTime, homImageUrl, pomletImageUrl);
    // The comparison counts the opening moment itself as open. It is made once, at Setup, so a
    // popup already on screen does not gain the button later.
    okButton->GetNode().SetActive(DateTime::LocalNow() >= ClubAreaOpened);
}

Task<> VoxJoinedLayer::OnOpen()
{
    closeButton->SetOnClick(this, [this] { Close(); });
    // OK runs onOk and does not close the popup itself, so that is left to the owner's action.
    okButton->SetOnClick(this, [this] {
        if (onOk)
            onOk();
    });
    co_await AbstractSubLayer::OnOpen();
}

} // namespace Verant::Pomlet
