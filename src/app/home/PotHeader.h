#pragma once

#include "app/core/MainMenuType.h"
#include "app/core/layer/AbstractSubLayer.h"
#include "app/model/notices/NoticeType.h"
#include "app/ui/widgets/Q7ButtonEffect.h"
#include "engine/core/Subscription.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace activemenu {
class ActiveMenuList;
} // namespace activemenu
namespace eventmenu {
class EventMenuItem;
class GetEventMenuListReply;
} // namespace eventmenu
namespace Engine {
class Animator;
}

namespace Verant::Pomlet {

class IUserNoticeModel;
class PotActiveButton;
class PotMainEventHeader;
class UserPrefs;

/// The home island's main menu over the island: a column of menu buttons under the status header, each with the badge
/// of its kind of notice. A tap on a button names its command to the scene. Of some kinds of notice, a higher one's
/// badge hides the lower ones'.
class PotHeader : public AbstractSubLayer {
public:
    using MenuButton = Q7ButtonEffect<Pot::MainMenuType>;
    using NoticeCheck = std::function<bool(NoticeType)>;
    /// Each kind of notice whose badge hides those of the kinds listed after it.
    static const std::map<NoticeType, std::vector<NoticeType>> kExclusiveGroups;

    void Describe(Fields& fields) override;
    /// The notices and the settings must outlive the header. `switchUI` hears false while the event strip is open.
    void Setup(const IUserNoticeModel& notices, Callback<void(Pot::MainMenuType)> onMenu, Callback<void(bool)> switchUI,
               UserPrefs& prefs);
    /// Shows or hides the buttons, as when the heart link is off.
    void ShowMenus(bool show);
    /// Takes the buttons away while a creature's record lies over the island, whose touches it takes, and brings them
    /// back after it, unless they were hidden meanwhile.
    void StepAsideForRecord(bool recordOpen);
    /// Adds the boxes of the screen that the buttons take while they show: the column of menu buttons on the right,
    /// and each button down the left under the reload button, the server's lent ones as one column.
    void AddMenuScreenBounds(std::vector<Rect>& taken) const;
    /// Every badge anew from the notices.
    void UpdateBadge();
    /// One notice raised or withdrawn.
    void UpdateNotice(bool add, NoticeType key);
    Ref<MenuButton> GetButton(NoticeType key);
    bool IsShowButton(NoticeType key);
    void SetActiveBadge(NoticeType key);
    /// Badges stay hidden in the tutorial, whatever the notices say.
    void SetTutorial();
    void EndTutorial();

    /// The kinds whose badges the given parent hides (of every group for `Unknown`), among those that pass `check`.
    static std::set<NoticeType> GetExclusiveChildBadges(const NoticeCheck& check, NoticeType parent);
    /// Whether a kind whose badge hides this one's passes `check`.
    static bool HasExclusiveParentBadge(const NoticeCheck& check, NoticeType child);

    /// The event button and its strip of banners; a tap on a banner hands its entry on. No list hides the button.
    void SetupEvent(const ::eventmenu::GetEventMenuListReply* list,
                    Callback<void(const ::eventmenu::EventMenuItem&)> onEventItem);
    void UpdateEvent(const ::eventmenu::GetEventMenuListReply* list);
    void CloseEvent();
    /// The buttons that the server lends the header for a while, in its order, in place of those shown before; a tap
    /// hands its entry on.
    void SetupActiveMenu(const std::vector<::activemenu::ActiveMenuList>& list,
                         Callback<void(const ::activemenu::ActiveMenuList&)> onActiveMenu);
    /// A present that a mini creature brought flies from that point of the screen into the header.
    void PlayMiniPomletPresentGet(Vec2 screen);

protected:
    /// The back key always goes to the scene, open event strip or not.
    bool IgnoreBack() const override { return true; }
    /// Hidden, the buttons wait beyond the right edge.
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::RIGHT_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::RIGHT_OUT; }

private:
    const std::vector<Ref<MenuButton>>& ButtonEffects();
    Task<> PlayBeginnerBalloon();
    /// The first quests' buttons show exactly while their course is open.
    void ShowBeginnerQuestButtons();

    Ref<Node> contentRoot;
    Ref<Node> menuColumn;
    Ref<RectTransform> presentRoot;
    /// The present's size before its first flight, which every flight starts from.
    std::optional<Vec3> presentStartScale;
    Ref<PotMainEventHeader> eventHeader;
    Ref<Node> activeMenuRoot;
    Ref<PotActiveButton> activeButton;
    std::vector<Ref<PotActiveButton>> activeButtons;
    Ref<Animator> beginnerBalloon;
    bool isTutorial = false;
    bool menusShown = true;
    bool recordOpen = false;
    const IUserNoticeModel* notice = nullptr;
    Callback<void(bool)> switchUI;
    UserPrefs* localData = nullptr;
    Callback<void(Pot::MainMenuType)> onMenu;
    std::vector<Ref<MenuButton>> buttonEffects;
    bool buttonsFound = false;
    SubscriptionGroup noticeSubscriptions;
};

} // namespace Verant::Pomlet
