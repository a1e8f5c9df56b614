/*
 * Runs the home island's main menu: it names tapped commands to the scene, keeps the badges in
 * step with the notices, and hosts the event strip, the lent buttons and two small animations.
 * `Setup` must come first, as it stores the notice model and the callbacks that the rest reads.
 * From then on each raised or withdrawn notice passes through `UpdateNotice`, while `UpdateBadge`
 * works out the whole state afresh. Both consult the same table of kinds that hide one another,
 * and both leave the badges alone during the tutorial.
 */
#include "app/home/PotHeader.h"

#include "activemenu/activemenu.pb.h"
#include "app/core/UserPrefs.h"
#include "app/home/PotActiveButton.h"
#include "app/home/PotMainEventHeader.h"
#include "app/model/notices/IUserNoticeModel.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/async/Wait.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(PotHeader);

namespace {

/// The beginner balloon waits this long after the header opens before it plays, once.
constexpr double BeginnerBalloonDelaySeconds = 5;
constexpr const char* BeginnerBalloonState = "Open";
constexpr float PresentFlightSeconds = 0.5f;
constexpr float PresentEndScale = 0.1f;

} // namespace

// The lookup goes one level deep, so a parent must list its indirect children too: QuestClear
// names Quest itself, although MissionClear, which it also hides, names it as well.
const std::map<NoticeType, std::vector<NoticeType>> PotHeader::kExclusiveGroups{
    {NoticeType::QuestClear, {NoticeType::MissionClear, NoticeType::Quest}},
    {NoticeType::MissionClear, {NoticeType::Quest}},
    {NoticeType::DuroYellRecieve, {NoticeType::DuroYellSend}},
};

void PotHeader::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(contentRoot, menuColumn, eventHeader, activeMenuRoot, activeButton);
    // Both may be null: without `presentRoot` no present flies, and without the balloon none
    // plays.
    OPTIONAL_FIELDS(presentRoot, beginnerBalloon);
}

const std::vector<Ref<PotHeader::MenuButton>>& PotHeader::ButtonEffects()
{
    if (!buttonsFound) {
        buttonsFound = true;
        // Inactive buttons count too, because `ShowBeginnerQuestButtons` turns some off and must
        // find them again to turn them on.
        buttonEffects = contentRoot->GetAllInChildren<MenuButton>(Search::IncludeInactive);
    }
    return buttonEffects;
}

void PotHeader::Setup(const IUserNoticeModel& notices, Callback<void(Pot::MainMenuType)> action,
                      Callback<void(bool)> onSwitchUI, UserPrefs& prefs)
{
    notice = &notices;
    switchUI = std::move(onSwitchUI);
    localData = &prefs;
    onMenu = std::move(action);
    // Dropped before new ones are added, or a second `Setup` would handle every notice twice.
    noticeSubscriptions.Clear();
    noticeSubscriptions.Add(notices.AddSubject().Subscribe(this, [this](NoticeType key) { UpdateNotice(true, key); }));
    noticeSubscriptions.Add(
        notices.RemoveSubject().Subscribe(this, [this](NoticeType key) { UpdateNotice(false, key); }));
    for (const Ref<MenuButton>& entry : ButtonEffects()) {
        const Pot::MainMenuType type = entry->Type();
        // The callback is read at the tap, and an empty one makes the tap do nothing.
        entry->Button().OnClick(this, [this, type] { onMenu ? onMenu(type) : void(); });
    }
    // Three things must hold: the header has a balloon, the saved setting is true or was never
    // saved, and the first quests' notice is held. The task is not awaited, so `Setup` does not
    // wait out the delay.
    if (beginnerBalloon && prefs.GetValue<bool>(LocalSaveKey::BeginnerBalloonNeeded, true) &&
        notices.Exists(NoticeType::BeginnerQuest))
        PlayBeginnerBalloon().Forget();
    ShowBeginnerQuestButtons();
    UpdateBadge();
}

void PotHeader::ShowBeginnerQuestButtons()
{
    // The first quests' way in is there only while the course is open, from the player's first day on; the shop's
    // while its event runs, or, in its place, the one that tells why the shop cannot be used.
    const auto shown = [this](NoticeType key) { return notice && notice->Exists(key); };
    for (const Ref<MenuButton>& entry : ButtonEffects()) {
        if (entry->Type() == Pot::MainMenuType::BeginnerQuest)
            entry->GetNode().SetActive(shown(NoticeType::BeginnerQuest));
        else if (entry->Type() == Pot::MainMenuType::MyShopDisable)
            entry->GetNode().SetActive(shown(NoticeType::MyShopDisable));
        else if (entry->Type() == Pot::MainMenuType::MyShopEvent)
            entry->GetNode().SetActive(shown(NoticeType::MyShopEvent) && !shown(NoticeType::MyShopDisable));
    }
}

void PotHeader::AddMenuScreenBounds(std::vector<Rect>& taken) const
{
    // Hidden menus take up no room, so nothing is added; boxes already in `taken` are kept.
    if (!contentRoot || !contentRoot->IsActiveInHierarchy())
        return;
    for (const Ref<Node>& child : contentRoot->Children()) {
        if (!child->IsActiveInHierarchy())
            continue;
        // Only direct children are looked at. The column and the group of lent buttons count as
        // one box each, and any other child counts only if it is a button itself.
        if (child == menuColumn || child == activeMenuRoot || child->Get<Q7Button>())
            if (const Ref<RectTransform> rect = child->Get<RectTransform>())
                taken.push_back(rect->ScreenBounds());
    }
}

void PotHeader::ShowMenus(bool show)
{
    menusShown = show;
    // Two independent reasons can hide the menus, so each setter works out both. If
    // `ShowMenus(false)` comes while a record is open, closing the record gives false and true,
    // and the menus stay hidden.
    contentRoot->SetActive(menusShown && !recordOpen);
}

void PotHeader::StepAsideForRecord(bool open)
{
    recordOpen = open;
    contentRoot->SetActive(menusShown && !recordOpen);
}

void PotHeader::UpdateBadge()
{
    if (!notice || isTutorial)
        return;
    // Every badge is first set from its own notice, and the hidden ones are turned off after that;
    // the other order would light them again.
    for (const Ref<MenuButton>& entry : ButtonEffects())
        entry->SetBadgeActive(notice->Exists(entry->BadgeKey()));
    const NoticeCheck exists = [this](NoticeType key) { return notice->Exists(key); };
    // With QuestClear, MissionClear and Quest all held, the set comes to MissionClear and Quest,
    // and only QuestClear stays lit of the three.
    for (const NoticeType hidden : GetExclusiveChildBadges(exists, NoticeType::Unknown))
        if (const Ref<MenuButton> entry = GetButton(hidden))
            entry->SetBadgeActive(false);
}

void PotHeader::UpdateNotice(bool add, NoticeType key)
{
    // Done before the tutorial check, as these buttons come and go in the tutorial too. One call
    // covers all three, since MyShopDisable also decides whether the MyShopEvent button shows.
    if (key == NoticeType::BeginnerQuest || key == NoticeType::MyShopEvent || key == NoticeType::MyShopDisable)
        ShowBeginnerQuestButtons();
    if (isTutorial)
        return;
    // Here the buttons themselves are asked, where `UpdateBadge` asks the model.
    const NoticeCheck shown = [this](NoticeType kind) { return IsShowButton(kind); };
    // A kind under a higher badge that shows stays hidden.
    if (HasExclusiveParentBadge(shown, key))
        return;
    // When MissionClear is raised while Quest shows, Quest goes dark here before MissionClear is
    // lit below.
    for (const NoticeType child : GetExclusiveChildBadges(shown, key))
        if (const Ref<MenuButton> entry = GetButton(child))
            entry->SetBadgeActive(false);
    if (const Ref<MenuButton> entry = GetButton(key))
        entry->SetBadgeActive(add);
}

Ref<PotHeader::MenuButton> PotHeader::GetButton(NoticeType key)
{
    for (const Ref<MenuButton>& entry : ButtonEffects())
        if (entry->BadgeKey() == key)
            return entry;
    return nullptr;
}

bool PotHeader::IsShowButton(NoticeType key)
{
    const Ref<MenuButton> entry = GetButton(key);
    // A kind without a button counts as not shown.
    return entry && entry->IsActive();
}

void PotHeader::SetActiveBadge(NoticeType key)
{
    if (const Ref<MenuButton> entry = GetButton(key))
        entry->SetBadgeActive(true);
}

void PotHeader::SetTutorial()
{
    isTutorial = true;
    for (const Ref<MenuButton>& entry : ButtonEffects())
        entry->SetBadgeActive(false);
}

void PotHeader::EndTutorial()
{
    // Cleared before the refresh, because `UpdateBadge` returns at once while the flag is set.
    isTutorial = false;
    UpdateBadge();
}

std::set<NoticeType> PotHeader::GetExclusiveChildBadges(const NoticeCheck& check, NoticeType parent)
{
    std::set<NoticeType> hidden;
    const auto collect = [&](const std::vector<NoticeType>& children) {
        for (const NoticeType child : children)
            if (check(child))
                hidden.insert(child);
    };
    // For `Unknown`, a group counts only if its parent passes the check. A named parent is not
    // checked itself, so the caller can ask about one that is only now being raised.
    if (parent == NoticeType::Unknown) {
        for (const auto& [groupParent, children] : kExclusiveGroups)
            if (check(groupParent))
                collect(children);
    } else if (const auto group = kExclusiveGroups.find(parent); group != kExclusiveGroups.end())
        collect(group->second);
    return hidden;
}

bool PotHeader::HasExclusiveParentBadge(const NoticeCheck& check, NoticeType child)
{
    // All groups are searched, as a kind can have several parents: Quest is hidden by QuestClear
    // or by MissionClear.
    for (const auto& [parent, children] : kExclusiveGroups)
        if (std::ranges::find(children, child) != children.end() && check(parent))
            return true;
    return false;
}

void PotHeader::SetupEvent(const ::eventmenu::GetEventMenuListReply* list,
                           Callback<void(const ::eventmenu::EventMenuItem&)> onEventItem)
{
    // The open strip hides the GP tab's step-up balloon beside it; the menu column stays where it is.
    eventHeader->Setup(list, std::move(onEventItem), {this, [this](bool show) {
                                                          if (switchUI)
                                                              switchUI(show);
                                                      }});
}

void PotHeader::SetupActiveMenu(const std::vector<::activemenu::ActiveMenuList>& list,
                                Callback<void(const ::activemenu::ActiveMenuList&)> onActiveMenu)
{
    // Only the copies are destroyed; `activeButton` is the pattern for the next ones.
    for (const Ref<PotActiveButton>& shown : activeButtons)
        shown->GetNode().Destroy();
    activeButtons.clear();
    for (const ::activemenu::ActiveMenuList& entry : list) {
        const Ref<PotActiveButton> button = Instantiate(activeButton, activeMenuRoot);
        button->GetNode().SetActive(true);
        button->SetIconUrl(entry.thumb_url());
        button->SetName(entry.button_label());
        // 0 tells the button to show no time, for entries whose end is not meant to be seen.
        button->SetEndTime(entry.is_view_end_time() ? entry.end_date() : 0);
        button->ShowNewBadge(entry.is_new());
        // The entry and the callback are captured by value, so a tap still works after the
        // caller's list has changed or gone.
        button->Button().OnClick(this, [onActiveMenu, entry] {
            if (onActiveMenu)
                onActiveMenu(entry);
        });
        activeButtons.push_back(button);
    }
    activeMenuRoot->SetActive(!activeButtons.empty());
}

void PotHeader::UpdateEvent(const ::eventmenu::GetEventMenuListReply* list)
{
    eventHeader->UpdateList(list);
}

void PotHeader::CloseEvent()
{
    // Read before `Close`, so that `switchUI` is called only if the strip really was open.
    const bool wasOpen = eventHeader->IsOpen();
    eventHeader->Close();
    // A strip closed by the hub gives the balloon back too, or it would stay hidden until the next tap.
    if (wasOpen && switchUI)
        switchUI(true);
}

void PotHeader::PlayMiniPomletPresentGet(Vec2 screen)
{
    if (!presentRoot)
        return;
    Node& present = presentRoot->GetNode();
    // A flight still under way is stopped first, or its tweens would work against the new ones.
    Tweens::Kill(present);
    // Taken on the first flight only. A finished flight leaves the scale at 0.1, and a later one
    // would otherwise start from that.
    if (!presentStartScale)
        presentStartScale = present.LocalScale();
    present.SetLocalScale(*presentStartScale);
    presentRoot->SetScreenPosition(screen);
    present.SetActive(true);
    // The slide and the shrink last the same half second, so the present is hidden just as it
    // reaches its smallest size.
    Tweens::Slide(present, Vec2(0), PresentFlightSeconds, Ease::InCubic).OnComplete(this, [this] {
        presentRoot->GetNode().SetActive(false);
    });
    Tweens::Scale(present, Vec3(PresentEndScale, PresentEndScale, 1), PresentFlightSeconds, Ease::InCubic);
}

Task<> PotHeader::PlayBeginnerBalloon()
{
    co_await Delay(BeginnerBalloonDelaySeconds);
    // Checked again after each wait, because the balloon may have gone in the meantime.
    if (!beginnerBalloon)
        co_return;
    beginnerBalloon->GetNode().SetActive(true);
    beginnerBalloon->Play(BeginnerBalloonState);
    // The progress is first read a frame after `Play`, not in the same frame.
    co_await NextFrame();
    // A progress of 1 means that the state has played through once. A balloon that is gone ends
    // the wait as well, which would otherwise never finish.
    co_await WaitUntil(this, [this] { return !beginnerBalloon || beginnerBalloon->NormalizedTime() >= 1; });
    if (beginnerBalloon)
        beginnerBalloon->GetNode().Destroy();
}

} // namespace Verant::Pomlet
