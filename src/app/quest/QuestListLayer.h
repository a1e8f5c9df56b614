#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/quest/QuestData.h"
#include "framework/list/IListItem.h"
#include "framework/list/LayoutGroupList.h"
#include "framework/list/LayoutGroupScrollRect.h"

#include "enum/quest_enum.pb.h"

#include <functional>
#include <vector>

namespace Engine {
class Graphic;
class RectTransform;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class BeginnerQuestList;
class GaugeBar;
class PomletToggle;
class Q7Button;
class Q7Image;
class QuestLimitedTimeContainer;
class TextBalloon;

/// What every quest row hands back to the handler.
struct QuestRowActions {
    /// Claims a cleared quest; the action runs once its reward has been shown.
    Callback<void(const std::string& questId, Callback<>)> onClear;
    /// Opens a quiz quest's question; the action runs once it has been answered and claimed.
    Callback<void(Ref<QuestData>, Callback<>)> onClickQuestionnaire;
    Callback<void(const ::common::ItemWithQty&)> onClickReward;
};

/// One quest in the list: what it asks, a gauge of its count, its first reward and one button, which claims the reward
/// of a cleared quest or opens the question of a quiz.
class QuestListLayoutItem : public UiComponent, public Trellis::IListItem {
public:
    using Element = std::function<Ref<QuestData>(int index)>;

    static constexpr Color BUTTON_DISABLED_COLOR{0.83f, 0.83f, 0.83f, 1};
    static constexpr Color BUTTON_ENABLED_COLOR{0, 191 / 255.0f, 162 / 255.0f, 1};

    void Initialize(Element getElement, QuestRowActions actions);
    bool UpdateData(int index) override;
    void UpdateData(const Ref<QuestData>& quest);
    /// Marks the row as taken at once, before the list is fetched again.
    void ShowRewardClear();

    const Ref<QuestData>& Quest() const { return questData; }

    void Describe(Fields& fields) override;

protected:
    void OnDisable() override;
    void OnEnable() override;
    /// The remaining time of a limited-time or club quest, once a second.
    void Tick();

private:
    void OnCompleteButton();

    Ref<Q7Image> rewardImage;
    Ref<Node> gpSprite;
    Ref<Node> vereraSprite;
    Ref<Q7Button> rewardButton;
    Ref<Text> amountText;
    Ref<Text> desc;
    Ref<Text> titleText;
    Ref<Q7Button> completeButton;
    Ref<Engine::Graphic> completeButtonGraphic;
    Ref<Text> completeButtonText;
    Ref<Node> completeObject;
    Ref<Node> rewardedObject;
    Ref<GaugeBar> progressBar;
    Ref<Text> progressText;
    Ref<Node> disableAnimator;
    Ref<Node> remainingTimeObject;
    Ref<Text> remainingTimeText;
    Ref<Node> voxbject;
    Ref<Node> tagParent;

    Element getElement;
    QuestRowActions actions;
    Ref<QuestData> questData;
    ScopedSubscription timer;
    ScopedSubscription gaugeLater;
};

/// The mission list's column, which keeps room above its rows for the limited-time group that scrolls with them, as
/// tall as the group is while it opens and closes.
class QuestLayoutGroupList final : public Trellis::LayoutGroupList {
public:
    void Describe(Fields& fields) override;

protected:
    void LateUpdate() override;

private:
    Ref<RectTransform> limitedTimeQuestTransform;
    /// The word that the tab has no missions, kept in the middle of the room under the group.
    Ref<RectTransform> emptyMessage;
    /// The group's height last made room for.
    int limitedTimeQuestHeight = 0;
};

/// The recycling list of one tab's quests.
class QuestListLayout : public Trellis::LayoutGroupScrollRect {
public:
    void Setup(QuestRowActions actions);
    /// The limited-time group above the rows closed: the view follows the rows up by its height, never past the top.
    void OnLimitedTimeQuestClose(float height);
    /// Shows these quests; with `sameTab` only the rows in view are bound again, otherwise the list starts afresh.
    void UpdateSource(std::vector<Ref<QuestData>> quests, bool sameTab);
    int Count() const { return static_cast<int>(source.size()); }
    /// The row that shows a quest, if it is in view.
    Ref<QuestListLayoutItem> RowOf(const std::string& questId) const;

    void Describe(Fields& fields) override;

protected:
    void OnChangeEffectiveScroll(bool effective) override;

private:
    Ref<QuestListLayoutItem> cell;
    std::vector<Ref<QuestData>> source;
    QuestRowActions actions;
    bool bound = false;
};

/// The quest screen: the daily quests, the missions with their limited-time group, and the beginner course, each on a
/// tab, under the player's picture and the record and hidden-shop buttons. A passive view: every act goes back to the
/// quest handler through the callbacks of `Setup`.
class QuestListLayer : public AbstractSubLayer {
public:
    struct Callbacks {
        /// The player chose a tab: fetch its quests and call `UpdateList`.
        Callback<void(::quest_enum::QuestCategory)> requestQuestData;
        Callback<> onClose;
        QuestRowActions rows;
        Callback<> onMypageButtonTapped;
        Callback<> onYamiShopButtonTapped;
    };

    void Setup(const std::string& homThumbUrl, ::quest_enum::QuestCategory category, Callbacks callbacks,
               bool useMission, bool isBeginner);
    /// Shows one tab's quests.
    void UpdateList(::quest_enum::QuestCategory category, const std::vector<Ref<QuestData>>& daily,
                    const std::vector<Ref<QuestData>>& missions, const Ref<LimitedTimeQuestData>& limited);
    void UpdateBadge(bool daily, bool mission, bool beginner);
    void ShowLimitedTimeQuestBalloon(const std::string& text);
    void SetYamiShopButtunActive(bool active);

    ::quest_enum::QuestCategory CurrentCategory() const { return currentCategory; }
    BeginnerQuestList& Beginner() const { return *beginnerQuestList; }
    QuestListLayout& List() const { return *listLayout; }
    QuestLimitedTimeContainer& Limited() const { return *limitedTimeQuestContainer; }

    void Describe(Fields& fields) override;

protected:
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;
    void OnBack(BackReason reason) override;

private:
    void OnTab(::quest_enum::QuestCategory category, bool on);
    /// Moves the marker under the chosen tab, sliding or at once.
    void OnChangeTab(const Ref<PomletToggle>& tab, bool isOn, bool isAnimation);
    Task<> PlaceMarkerNextFrame(Ref<PomletToggle> tab);
    /// Where the marker stands under a tab: its offset from the group's left edge, and its width.
    Vec2 MarkerPlace(PomletToggle& tab);
    void ShowArea(::quest_enum::QuestCategory category);
    void OnClickClose();

    Ref<RectTransform> background;
    Ref<QuestListLayout> listLayout;
    Ref<QuestLimitedTimeContainer> limitedTimeQuestContainer;
    Ref<Node> questListArea;
    Ref<Node> emptyMessage;
    Ref<Q7Button> closeButton;
    Ref<Q7Button> mypageButton;
    Ref<Q7Button> yamiShopButton;
    Ref<Node> dailyBadge;
    Ref<Node> missionBadge;
    Ref<Node> beginnerBadge;
    /// Announces the limited-time quests for a moment, then goes.
    Ref<TextBalloon> limitedQuestBalloon;
    Ref<RectTransform> tabGroup;
    Ref<RectTransform> selectTab;
    Ref<PomletToggle> dailyTab;
    Ref<PomletToggle> missionTab;
    Ref<PomletToggle> beginnerTab;
    Ref<class Q7RawImage> homIcon;
    Ref<BeginnerQuestList> beginnerQuestList;

    Callbacks callbacks;
    ::quest_enum::QuestCategory currentCategory = ::quest_enum::DAILY;
    ::quest_enum::QuestCategory shownCategory = ::quest_enum::EVENT;
};

} // namespace Verant::Pomlet
