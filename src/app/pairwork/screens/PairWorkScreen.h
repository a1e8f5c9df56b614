#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/pairwork/model/PairWorkDefine.h"

#include <vector>

namespace Engine {
class ScrollView;
class Text;
class Texture;
} // namespace Engine

namespace Verant::Pomlet {

class ISoundHandler;
class PairWorkAccountLayoutData;
class PairWorkInfo;
class PairWorkMissionView;
class Q7Button;
class Q7RawImage;

/// What the main pair-work screen and the mission screen of one pair share: views by state and by role, the term,
/// the reload buttons with their lock, the help, both owners' thumbnails and the mission view of the steps. A screen
/// calls no server; each control raises a callback of the handler, and one that the view was not given does nothing.
class PairWorkScreen : public AbstractSubLayer {
public:
    using InviteStatus = PairWorkDefine::InviteStatus;
    using RelationType = PairWorkDefine::RelationType;
    using OnMission = Callback<void(std::string, int)>;

    static constexpr float DefaultScrollHeightOfs = -30;
    static constexpr float ReLoadDisableTime = 3.0f;

    struct ViewInfo {
        InviteStatus status = InviteStatus::InviteBefore;
        bool isScrollOn = true;
        int layoutGroupBottomSize = 200;
        std::vector<Ref<Node>> list;
        std::vector<Ref<Node>> seniorList;
        std::vector<Ref<Node>> rookieList;
        void Describe(Fields& fields);
    };

    struct RelationViewInfo {
        RelationType type = RelationType::Senior;
        std::vector<Ref<Node>> list;
        void Describe(Fields& fields);
    };

    /// Both owners of a pair, each with the avatar, the creature, the name and a way to the profile.
    struct ThumbnailParts {
        Ref<Q7RawImage> seniorThumbnail1;
        Ref<Q7RawImage> seniorThumbnail2;
        Ref<Text> seniorName;
        Ref<Q7Button> seniorProfileButton;
        Ref<Q7RawImage> rookieThumbnail1;
        Ref<Q7RawImage> rookieThumbnail2;
        Ref<Text> rookieName;
        Ref<Q7Button> rookieProfileButton;
        void Describe(Fields& fields);
        void SetData(const PairWorkAccountLayoutData* senior, const PairWorkAccountLayoutData* rookie,
                     const Ref<Texture>& defaultTexture) const;
    };

    struct ReloadButton {
        Ref<Q7Button> button;
        Ref<Node> disableObj;
        void Describe(Fields& fields);
    };

    /// The callbacks of the mission and clear views.
    struct MissionCallbacks {
        Callback<> onTabLock;
        Callback<> onOpenPairCancelPopup;
        Callback<> onPicMove;
        Callback<void(std::string)> onProfile;
        Callback<void(bool)> onClose;
        Callback<> onHelp;
        OnMission onCheckNeedOpenMissionClearLayer;
        OnMission onSetProgress;
    };

    void Initialize(ISoundHandler& sound, Ref<PairWorkInfo> info, Callback<> onReLoad);
    void SetupMission(Ref<PairWorkInfo> info, MissionCallbacks callbacks);
    void SetupMissionClear(Ref<PairWorkInfo> info, MissionCallbacks callbacks);
    /// Shows the objects of that role, and hides the others'.
    void ChangeViewRelationType(RelationType type);

    InviteStatus CurrentInviteStatus() const { return currentInviteStatus; }
    bool IsReloadLocked() const { return reloadDisableTime > 0; }
    Ref<PairWorkMissionView> MissionView() const { return missionView; }

    void Describe(Fields& fields) override;

protected:
    enum class Hook { ReloadOnly, Mission, MissionClear, None };

    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;
    void OnBack(BackReason reason) override;
    bool UseCurtain() const override { return true; }
    void Update() override;

    void CommonSetUp(InviteStatus status, RelationType relation, Hook hook, Callback<void(bool)> onClose,
                     Callback<> onHelp);
    void SetupTermText(const PairWorkInfo& info);
    /// Raises the close callback once, with whether the player left by the close button or the back key.
    void RaiseClose(bool byPlayer);

    ISoundHandler* soundHandler = nullptr;
    Ref<PairWorkInfo> pairWorkInfo;
    Ref<Texture> defaultTexture;
    Ref<const PairWorkAccountLayoutData> seniorData;
    Ref<const PairWorkAccountLayoutData> rookieData;
    Callback<void(std::string)> onProfile;

private:
    void ChangeViewInviteStatus(InviteStatus status, RelationType relation);
    void OnReloadTapped(const ReloadButton& reload);
    void WireThumbnails(const ThumbnailParts& parts);

    Ref<ScrollView> viewScrollRect;
    std::vector<ViewInfo> viewInfoList;
    std::vector<RelationViewInfo> relationViewInfoList;
    Ref<Q7Button> closeButton;
    std::vector<Ref<Q7Button>> helpButtonList;
    Ref<Node> bg;
    Ref<Node> scrollBg;
    Ref<Node> footerOwner;
    Ref<Node> footer;
    Ref<Node> layoutGroup;
    std::vector<ReloadButton> reloadButtons;
    std::vector<Ref<Node>> jstObjects;
    std::vector<Ref<Text>> startDayTexts;
    std::vector<Ref<Text>> startTimeTexts;
    std::vector<Ref<Text>> endDayTexts;
    std::vector<Ref<Text>> endTimeTexts;
    Ref<PairWorkMissionView> missionView;
    ThumbnailParts missionThumbnail;
    ThumbnailParts missionClearThumbnail;
    Ref<Q7Button> pairCancelButton;
    Ref<Q7Button> picMoveButton;

    InviteStatus currentInviteStatus = InviteStatus::InviteBefore;
    RelationType currentRelationType = RelationType::Senior;
    Hook hook = Hook::None;
    float reloadDisableTime = 0;
    Callback<> onReLoad;
    Callback<void(bool)> onClose;
    Callback<> onHelp;
    MissionCallbacks missionCallbacks;
};

} // namespace Verant::Pomlet
