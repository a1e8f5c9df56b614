#pragma once

#include "app/Prelude.h"
#include "engine/ui/UiComponent.h"

#include <vector>

namespace Engine {
class ScrollSnap;
class Sprite;
class Text;
} // namespace Engine
namespace pairwork {
class GetPairworkDetailReply;
}
namespace pairwork_enum {
enum PairworkTaskType : int;
}

namespace Verant::Pomlet {

class ISoundHandler;
class PairWorkAccountLayoutData;
class PairWorkMissionGuideItem;
class PairWorkMissionTabItem;
class Q7Button;
class Q7Image;

/// The steps of a pair's work as the main screen and the mission screen show them: a numbered tab for each step with
/// both owners' marks, and the chosen step's title, kind and guide pages in a carousel that turns by itself, by swipe,
/// by its arrows and by its dots. Its pages are built once a set-up and only moved in and out of the carousel.
class PairWorkMissionView : public UiComponent {
public:
    /// After the player moved the pages, or while the player holds them.
    static constexpr float MissionGuideAutoScrollTime = 10.0f;
    /// After a turn by itself, a new step, the arrows or a dot.
    static constexpr float MissionGuideAutoScrollTimeLong = 11.0f;

    struct MissionIcon {
        ::pairwork_enum::PairworkTaskType type{};
        Ref<Sprite> icon;
        void Describe(Fields& fields);
    };

    void Initialize(ISoundHandler& sound, Callback<> onTabLock);
    /// Builds the tabs and pages of every step; steps after `myNowMission` are locked. A term without steps shows
    /// neither.
    void CreateMissionTabs(Ref<const ::pairwork::GetPairworkDetailReply> detail,
                           Ref<const PairWorkAccountLayoutData> seniorData,
                           Ref<const PairWorkAccountLayoutData> rookieData, int selectMission, int myNowMission);
    /// Shows the pages of a step.
    void CreateMissionGuides(int missionNo);
    void OnTapSelectMissionTab(int number);
    /// The turning by itself, once a frame; `markButtonMove` marks its moves as a button's.
    void UpdateAutoScroll(float deltaSeconds, bool markButtonMove);
    void ResetAutoScroll() { scrollUpdateTime = 0; }

    float ScrollUpdateTime() const { return scrollUpdateTime; }
    const std::vector<Ref<PairWorkMissionTabItem>>& Tabs() const { return missionTabList; }
    Ref<ScrollSnap> Carousel() const { return guideCarousel; }

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;

private:
    void TakeBackPages();
    void Turn(int step);

    std::vector<MissionIcon> missionTypeIconList;
    Ref<Q7Image> missionTypeIcon;
    Ref<Text> missionTypeText;
    Ref<PairWorkMissionTabItem> missionTabItem;
    Ref<Node> missionTabContent;
    Ref<ScrollSnap> guideCarousel;
    Ref<PairWorkMissionGuideItem> missionGuideItem;
    Ref<Node> paginationToggle;
    Ref<Q7Button> leftButton;
    Ref<Q7Button> rightButton;

    ISoundHandler* soundHandler = nullptr;
    Callback<> onTabLock;
    Ref<const ::pairwork::GetPairworkDetailReply> detail;
    std::vector<Ref<PairWorkMissionTabItem>> missionTabList;
    std::vector<std::vector<Ref<PairWorkMissionGuideItem>>> missionGuideItemList;
    std::vector<Ref<Node>> paginationToggleList;
    float scrollUpdateTime = 0;
    int currentItemIndex = 0;
    Vec2 defaultpaginationTogglePosition{};
    float toggleWidth = 0;
};

} // namespace Verant::Pomlet
