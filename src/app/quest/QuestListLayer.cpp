/*
 * Runs the quest screen: its tabs, the daily or mission rows with the limited-time group, and the
 * beginner list that takes their place. A tapped tab only notes its category and asks for data
 * through a callback; the rows change when UpdateList is called with the result. Rows send taps
 * out through QuestRowActions, together with a callback that marks them as taken. Setup has to
 * come before UpdateList, since it stores those callbacks and binds the list's cells.
 */
#include "app/quest/QuestListLayer.h"

#include "app/core/TimeUtility.h"
#include "app/core/extensions/AnimatorExtension.h"
#include "app/localization/LocalizeManager.h"
#include "app/quest/BeginnerQuestList.h"
#include "app/quest/QuestLimitedTimeContainer.h"
#include "app/quest/QuestPopups.h"
#include "app/quest/QuestRemainingTime.h"
#include "app/ui/header/Gauges.h"
#include "app/ui/widgets/PomletToggle.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "app/ui/widgets/TextBalloon.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/async/After.h"
#include "engine/async/Wait.h"
#include "engine/core/Format.h"
#include "engine/reactive/Streams.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/list/LayoutGroup.h"

#include "master/quest_master.pb.h"

#include <cmath>

namespace Verant::Pomlet {

REGISTER_COMPONENT(QuestListLayoutItem);
REGISTER_COMPONENT(QuestLayoutGroupList);
REGISTER_COMPONENT(QuestListLayout);
REGISTER_COMPONENT(QuestListLayer);

namespace {

// As long as the accordion's fold, so the list's slide and the closing group end together.
constexpr float ResetScrollSeconds = 0.3f;
/// How long the marker takes to slide under a newly chosen tab.
constexpr float TabMarkerSeconds = 0.1f;
constexpr double ListTickSeconds = 1;

} // namespace

// A row

void QuestListLayoutItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(rewardImage, gpSprite, vereraSprite, rewardButton, amountText, completeButton, completeButtonGraphic,
           completeButtonText, completeObject, rewardedObject, progressBar, progressText, disableAnimator,
           remainingTimeObject, remainingTimeText, voxbject, tagParent);
    OPTIONAL_FIELDS(desc, titleText);
}

void QuestListLayoutItem::Initialize(Element element, QuestRowActions rowActions)
{
    getElement = std::move(element);
    actions = std::move(rowActions);
    // Both handlers read questData at the moment of the tap, so a recycled row acts for the quest
    // it shows now.
    rewardButton->SetOnClick(this, [this] {
        if (questData && questData->RewardItemWithQty && actions.onClickReward)
            actions.onClickReward(*questData->RewardItemWithQty);
    });
    completeButton->SetOnClick(this, [this] { OnCompleteButton(); });
}

// The cases are tried in order: a cleared quest is claimed, then a questionnaire is opened, then a
// quest under way plays its hint. A questionnaire that is already cleared is therefore claimed,
// not opened again.
void QuestListLayoutItem::OnCompleteButton()
{
    if (!questData || !questData->master)
        return;
    const auto status = questData->progress.status();
    const Weak<QuestListLayoutItem> row = this;
    // Held by reference and compared as an object, not by id: if the row has been handed different
    // data meanwhile, that data decides how it looks and the late answer changes nothing.
    const Ref<QuestData> shown = questData;
    const Callback<> showTaken{this, [this, shown] {
                                   // A recycled row may show another quest by now.
                                   if (questData == shown)
                                       ShowRewardClear();
                               }};
    if (status == ::quest_enum::CLEAR) {
        if (actions.onClear)
            actions.onClear(questData->QuestId(), showTaken);
        return;
    }
    if (questData->master->task() == ::quest_enum::CHOICES) {
        if (actions.onClickQuestionnaire)
            actions.onClickQuestionnaire(questData, showTaken);
        return;
    }
    // Not yet: the hint nods again, once the last nod has ended; a tap while it nods leaves it be.
    if (status == ::quest_enum::PROGRESS) {
        const Ref<Animator> nod = disableAnimator->Get<Animator>();
        if (nod && !AnimatorExtension::IsEnd(nod))
            return;
        // Turned off first, so that turning it on is a fresh start even when the node was still
        // active after its last nod.
        disableAnimator->SetActive(false);
        disableAnimator->SetActive(true);
    }
}

// Gives false and leaves the row untouched when there is no element for the index. Rows of the
// limited-time group have no element source at all; they are filled through the other overload.
bool QuestListLayoutItem::UpdateData(int index)
{
    const Ref<QuestData> element = getElement ? getElement(index) : nullptr;
    if (!element)
        return false;
    UpdateData(element);
    return true;
}

void QuestListLayoutItem::UpdateData(const Ref<QuestData>& quest)
{
    // A recycled row that shows another quest drops the last one's "not yet".
    if (!questData || !quest || questData->QuestId() != quest->QuestId())
        disableAnimator->SetActive(false);
    questData = quest;
    // Without its master record a quest has no texts or task to show, so the widgets stay as they
    // were. OnCompleteButton asks for the same record and ignores taps until it is there.
    if (!quest->master)
        return;
    const auto& master = *quest->master;
    if (desc)
        desc->SetText(master.description());
    if (titleText)
        titleText->SetText(master.title());
    const auto status = quest->progress.status();
    rewardedObject->SetActive(status == ::quest_enum::REWARDED);
    completeObject->SetActive(status == ::quest_enum::REWARDED);
    // Only the colour changes: the button still takes taps while the quest is under way, which is
    // how the hint gets played.
    completeButtonGraphic->SetColor(status == ::quest_enum::PROGRESS ? BUTTON_DISABLED_COLOR : BUTTON_ENABLED_COLOR);
    completeButtonText->SetText(Localize("GET"));
    // A questionnaire can be acted on before it is cleared, so it overrides the disabled colour
    // and the label just set. Once cleared it reads like any other claim.
    if (status != ::quest_enum::CLEAR && master.task() == ::quest_enum::CHOICES) {
        completeButtonGraphic->SetColor(BUTTON_ENABLED_COLOR);
        completeButtonText->SetText(Localize("協力する"));
    }
    progressBar->SetValue(quest->GaugeValue, true, 0);
    // A row bound before its first layout has no width yet: the gauge is set again once it has.
    gaugeLater = After(0, this, [this] {
        // Reads the quest afresh, since the row may have been given another one in the meantime.
        if (questData)
            progressBar->SetValue(questData->GaugeValue, true, 0);
    });
    progressText->SetText(quest->GaugeText);
    // Blanked when there is no reward, or a recycled row would go on showing the last quest's
    // amount.
    amountText->SetText(quest->RewardItemWithQty ? std::to_string(quest->RewardItemWithQty->qty()) : std::string());
    if (quest->RewardItemWithQty)
        ShowRewardPicture(*rewardImage, *gpSprite, *vereraSprite, quest->RewardItemWithQty->item_id(),
                          quest->RewardItemType, false);

    // Tags: one chip a non-empty text, in order, as many as there are chips.
    const auto& tags = master.quest_tag_list();
    // Chip and tag share one index, so gaps are not closed up: with an empty first tag, a filled
    // second one and three chips, only the second chip shows.
    const auto chips = tagParent->Children();
    for (std::size_t chip = 0; chip < chips.size(); ++chip) {
        const bool shows = static_cast<int>(chip) < tags.size() && !tags[static_cast<int>(chip)].text().empty();
        chips[chip]->SetActive(shows);
        if (shows)
            if (const Ref<Text> label = chips[chip]->GetInChildren<Text>())
                label->SetText(tags[static_cast<int>(chip)].text());
    }
    // The day's all-clear quest counts down to the turn of the day until it has paid, as a limited one to its end.
    const bool countsDown = quest->IsLimitedTime || master.task() == ::quest_enum::DAILY_QUEST_CLEAR;
    // Vox keeps this object visible whatever the status, even after the reward is taken;
    // ShowRewardClear makes the same exception.
    remainingTimeObject->SetActive((countsDown && status != ::quest_enum::REWARDED) || quest->Vox);
    voxbject->SetActive(quest->Vox);
    // Fills the time at once; otherwise the row could show the last quest's time for up to a
    // second.
    Tick();
}

// Repeats what UpdateData does for a rewarded quest, so the row looks taken before a new list
// arrives. The status in questData is not changed, so the next UpdateData draws from whatever
// status it is given.
void QuestListLayoutItem::ShowRewardClear()
{
    rewardedObject->SetActive(true);
    completeObject->SetActive(true);
    if (questData && !questData->Vox)
        remainingTimeObject->SetActive(false);
}

void QuestListLayoutItem::OnEnable()
{
    // Ticks only while the row is enabled; OnDisable drops the subscription by assigning an empty
    // one.
    timer = Streams::Interval(ListTickSeconds).Subscribe(this, [this](std::int64_t) { Tick(); });
}

void QuestListLayoutItem::OnDisable()
{
    timer = {};
    // Otherwise the hint would still be active when the row is enabled again.
    disableAnimator->SetActive(false);
}

void QuestListLayoutItem::Tick()
{
    if (!questData)
        return;
    const std::int64_t end = questData->progress.end_time();
    // A daily quest counts down to the turn of the day; a club quest that has no end keeps the template's text.
    if (questData->IsLimitedTime || (questData->master && questData->master->category() == ::quest_enum::DAILY))
        remainingTimeText->SetText(
            QuestRemainingTimeText(end, TimeUtility::GetCurrentUnixTimestampMillis(), questData->IsLimitedTime));
}

// The list

void QuestLayoutGroupList::Describe(Fields& fields)
{
    Trellis::LayoutGroupList::Describe(fields);
    OPTIONAL_FIELDS(limitedTimeQuestTransform, emptyMessage);
}

// Keeps room above the rows for the limited-time group. It looks every frame because the group's
// height changes while the accordion moves; an inactive group counts as 0. A height of 300.6 with
// a spacing of 12 gives an inset of 312 and puts the empty message at -156. The base update comes
// last so that it works with the new inset in the same frame.
void QuestLayoutGroupList::LateUpdate()
{
    const int height = limitedTimeQuestTransform && limitedTimeQuestTransform->GetNode().IsActiveInHierarchy()
                           ? static_cast<int>(limitedTimeQuestTransform->Height())
                           : 0;
    if (height != limitedTimeQuestHeight) {
        limitedTimeQuestHeight = height;
        const float room = height > 0 ? std::trunc(static_cast<float>(height) + spacing) : 0;
        SetTopInset(room);
        if (emptyMessage)
            emptyMessage->SetAnchoredY(-room / 2);
    }
    Trellis::LayoutGroupList::LateUpdate();
}

void QuestListLayout::Describe(Fields& fields)
{
    Trellis::LayoutGroupScrollRect::Describe(fields);
    FIELDS(cell);
}

void QuestListLayout::Setup(QuestRowActions rowActions)
{
    actions = std::move(rowActions);
    // The cells are bound once. A later call only replaces the actions, which the binder reads
    // from the member each time it fills a cell.
    if (bound)
        return;
    bound = true;
    List().Bind(cell, this, [this](QuestListLayoutItem& item, int index) {
        // Looks into the current source at each call, so a cell follows the latest UpdateSource.
        // An index past the end gives null, and the row then keeps what it has.
        item.Initialize([this](int at) { return at < Count() ? source[static_cast<std::size_t>(at)] : nullptr; },
                        actions);
        item.UpdateData(index);
    });
}

// A refresh of the same tab, such as after a claim, keeps the scroll position; another tab starts
// from the top. The source is replaced before ForceUpdate because the cells read from it.
void QuestListLayout::UpdateSource(std::vector<Ref<QuestData>> quests, bool sameTab)
{
    source = std::move(quests);
    List().ForceUpdate(Count());
    if (!sameTab)
        ScrollRect().SetVerticalNormalizedPosition(1);
}

// An inactive cell may still hold its last quest, so a matching id is not enough. Callers must
// expect null when no active cell shows the quest.
Ref<QuestListLayoutItem> QuestListLayout::RowOf(const std::string& questId) const
{
    // The limited-time group's rows stand in the same content, but are not the list's.
    for (const Ref<QuestListLayoutItem>& row : List().ShownCells<QuestListLayoutItem>())
        if (row->Quest() && row->Quest()->QuestId() == questId && row->GetNode().IsActiveInHierarchy())
            return row;
    return nullptr;
}

// Moves the content back by the height the group gives up, so the missions below do not jump. Two
// rows free 436: from 500 the content slides to 64, while from 300 it would reach -136 and stops
// at 0, the top.
void QuestListLayout::OnLimitedTimeQuestClose(float height)
{
    const Ref<Node> content(&List().GetNode());
    const float y = RectTransform::Of(*content)->AnchoredPosition().y - height;
    Tweens::SlideY(*content, y > 0 ? y : 0, ResetScrollSeconds);
}

void QuestListLayout::OnChangeEffectiveScroll(bool effective)
{
    Trellis::LayoutGroupScrollRect::OnChangeEffectiveScroll(effective);
    if (effective)
        return;
    // A list that no longer scrolls returns to its top.
    const Ref<Node> content(&List().GetNode());
    Tweens::SlideY(*content, 0, ResetScrollSeconds, Ease::OutQuart);
}

// The screen

void QuestListLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(background, listLayout, limitedTimeQuestContainer, questListArea, emptyMessage, closeButton, mypageButton,
           yamiShopButton, dailyBadge, missionBadge, beginnerBadge, limitedQuestBalloon, tabGroup, selectTab, dailyTab,
           missionTab, beginnerTab, homIcon, beginnerQuestList);
}

void QuestListLayer::Setup(const std::string& homThumbUrl, ::quest_enum::QuestCategory category, Callbacks newCallbacks,
                           bool useMission, bool isBeginner)
{
    callbacks = std::move(newCallbacks);
    // With missions switched off the screen always starts on the daily tab.
    currentCategory = useMission ? category : ::quest_enum::DAILY;
    missionTab->GetNode().SetActive(useMission);
    beginnerTab->GetNode().SetActive(isBeginner);
    const std::pair<Ref<PomletToggle>, ::quest_enum::QuestCategory> tabs[] = {
        {dailyTab, ::quest_enum::DAILY}, {missionTab, ::quest_enum::MISSION}, {beginnerTab, ::quest_enum::BEGINNER}};
    for (const auto& [tab, tabCategory] : tabs) {
        // Set without notifying, so the starting tab is not taken for a tap that asks for data.
        tab->SetIsOnWithoutNotify(tabCategory == currentCategory);
        if (tabCategory == currentCategory)
            OnChangeTab(tab, true, false);
        tab->OnValueChanged(this, [this, tab, tabCategory](bool on) {
            OnChangeTab(tab, on, true);
            OnTab(tabCategory, on);
        });
    }
    if (!homThumbUrl.empty())
        homIcon->SetTextureAsync(homThumbUrl);
    listLayout->Setup(callbacks.rows);
    ShowArea(currentCategory);
}

void QuestListLayer::OnTab(::quest_enum::QuestCategory category, bool on)
{
    if (!on || category == currentCategory)
        return;
    // Noted before the request goes out, so a second report for the same tab asks for nothing.
    // Until UpdateList runs, shownCategory still names the tab whose rows are on screen.
    currentCategory = category;
    if (callbacks.requestQuestData)
        callbacks.requestQuestData(category);
}

// Packs two numbers into one vector: x is the distance from the group's left edge, y is the tab's
// width. A tab at -100, 200 wide, in a group that starts at -300 gives {200, 200}.
Vec2 QuestListLayer::MarkerPlace(PomletToggle& tab)
{
    const Rect bounds = RectTransform::Of(tab.GetNode())->BoundsIn(*tabGroup);
    return {bounds.x - tabGroup->LocalRect().x, bounds.width};
}

void QuestListLayer::OnChangeTab(const Ref<PomletToggle>& tab, bool isOn, bool isAnimation)
{
    // The tab being switched off reports too; only the one switched on may move the marker.
    if (!isOn)
        return;
    Tweens::Kill(&selectTab->GetNode());
    if (!isAnimation) {
        // The tabs' layout is final a frame later.
        PlaceMarkerNextFrame(tab).Forget();
        return;
    }
    const Vec2 place = MarkerPlace(*tab);
    Tweens::SlideX(selectTab->GetNode(), place.x, TabMarkerSeconds, Ease::OutQuart);
    Tweens::ResizeWidth(selectTab->GetNode(), place.y, TabMarkerSeconds, Ease::OutQuart);
}

Task<> QuestListLayer::PlaceMarkerNextFrame(Ref<PomletToggle> tab)
{
    // The wait is tied to the layer's lifetime, as the lines after it use the layer's members.
    co_await NextFrame(Lifetime());
    const Vec2 place = MarkerPlace(*tab);
    selectTab->SetAnchoredX(place.x);
    selectTab->SetWidth(place.y);
}

void QuestListLayer::ShowArea(::quest_enum::QuestCategory category)
{
    questListArea->SetActive(category != ::quest_enum::BEGINNER);
    beginnerQuestList->GetNode().SetActive(category == ::quest_enum::BEGINNER);
}

void QuestListLayer::UpdateList(::quest_enum::QuestCategory category, const std::vector<Ref<QuestData>>& daily,
                                const std::vector<Ref<QuestData>>& missions, const Ref<LimitedTimeQuestData>& limited)
{
    if (category != ::quest_enum::DAILY && category != ::quest_enum::MISSION && category != ::quest_enum::BEGINNER)
        return;
    // Compared before shownCategory is overwritten, or each update would pass for a refresh and
    // the scroll position would never be reset.
    const bool sameTab = category == shownCategory;
    shownCategory = category;
    currentCategory = category;
    ShowArea(category);
    // Only the area is switched for beginners; their list is not filled here.
    if (category == ::quest_enum::BEGINNER)
        return;
    const bool mission = category == ::quest_enum::MISSION;
    const bool withLimited = mission && limited && !limited->QuestDataList.empty();
    limitedTimeQuestContainer->GetNode().SetActive(withLimited);
    if (withLimited)
        limitedTimeQuestContainer->Setup(limited, callbacks.rows,
                                         {this, [this](float height) { listLayout->OnLimitedTimeQuestClose(height); }});
    listLayout->UpdateSource(mission ? missions : daily, sameTab);
    // Limited-time quests do not count as a mission to show.
    emptyMessage->SetActive(mission ? missions.empty() : daily.empty());
}

void QuestListLayer::UpdateBadge(bool daily, bool mission, bool beginner)
{
    dailyBadge->SetActive(daily);
    missionBadge->SetActive(mission);
    beginnerBadge->SetActive(beginner);
}

void QuestListLayer::ShowLimitedTimeQuestBalloon(const std::string& text)
{
    limitedQuestBalloon->SetText(text);
    limitedQuestBalloon->Play();
}

void QuestListLayer::SetYamiShopButtunActive(bool active)
{
    yamiShopButton->GetNode().SetActive(active);
}

Task<> QuestListLayer::OnOpen()
{
    // The lists stand in the paper, which takes them down with it to the foot of the screen.
    SafeAreaExpansion(*background);
    // Muted before the opening is awaited, so it holds during the opening too. OnClose lifts it
    // and has to name the same volume types.
    SetMute(true, {Volume::Type::CharacterSe, Volume::Type::Voice});
    co_await AbstractSubLayer::OnOpen();
    // The buttons get their handlers only after the base opening has finished.
    closeButton->SetOnClick(this, [this] { OnClickClose(); });
    mypageButton->SetOnClick(this, [this] {
        if (callbacks.onMypageButtonTapped)
            callbacks.onMypageButtonTapped();
    });
    yamiShopButton->SetOnClick(this, [this] {
        if (callbacks.onYamiShopButtonTapped)
            callbacks.onYamiShopButtonTapped();
    });
}

Task<> QuestListLayer::OnClose(CloseMode mode)
{
    SetMute(false, {Volume::Type::CharacterSe, Volume::Type::Voice});
    co_await AbstractSubLayer::OnClose(mode);
}

// Takes the same path as the close button, so callbacks.onClose is heard here as well.
void QuestListLayer::OnBack(BackReason)
{
    OnClickClose();
}

void QuestListLayer::OnClickClose()
{
    if (HasBegunClosing())
        return;
    // The callback is taken out before it runs, so it fires at most once, even if it leads back
    // here before Close has begun.
    if (callbacks.onClose)
        std::exchange(callbacks.onClose, {})();
    Close();
}

} // namespace Verant::Pomlet
