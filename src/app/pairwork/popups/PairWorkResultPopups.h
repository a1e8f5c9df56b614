#pragma once

#include "app/core/layer/ScalePopupLayer.h"
#include "app/pairwork/popups/PairWorkSelectPopupLayer.h"

#include <vector>

namespace Engine {
class Sprite;
class Text;
class Texture;
} // namespace Engine
namespace pairwork {
class PairListEntry;
class PairworkStep;
} // namespace pairwork
namespace pairwork_enum {
enum PairworkTaskType : int;
enum PostureType : int;
} // namespace pairwork_enum

namespace Verant::Pomlet {

class FriendRankSpriteHolder;
class PairWorkAccountLayoutData;
class PairWorkRewardDefine;
class Q7Button;
class Q7Image;
class Q7RawImage;

/// A step that the player has just cleared: its number, kind, title and the congratulation.
class PairWorkClearPopupLayer final : public ScalePopupLayer {
public:
    struct MissionIcon {
        ::pairwork_enum::PairworkTaskType type{};
        Ref<Sprite> icon;
        void Describe(Fields& fields);
    };

    /// `onClose` runs once the popup has gone.
    void Setup(const ::pairwork::PairworkStep& stepData, Callback<> onClose);
    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;

private:
    std::vector<MissionIcon> missionTypeIconList;
    Ref<Q7Image> missionTypeIcon;
    Ref<Engine::Text> stepNoText;
    Ref<Engine::Text> titleText;
    Ref<Engine::Text> congratsMsgText;
    Ref<Q7Button> okButton;
    Ref<Q7Button> closeButton;
    Callback<> onClose;
};

/// The whole work finished, in two pages: the rewards, then the souvenir photo to go on to.
class PairWorkFinishPopupLayer final : public PairWorkSelectPopupLayer {
public:
    void Setup(Callback<> onSelect, int completeNum, ::pairwork_enum::PostureType postureType);
    bool ShowsSecondPage() const;
    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    /// The back key does nothing here: the popup leaves by its buttons.
    void OnBack(BackReason /*reason*/) override {}

private:
    void Next();

    Ref<PairWorkRewardDefine> pairWorkRewardDefine;
    Ref<Node> firstRewardPopupCanvas;
    Ref<Node> secondRewardPopupCanvas;
    Ref<Node> leftRewardObject;
    Ref<Node> centerRewardObject;
    Ref<Node> rightRewardObject;
    Ref<Q7Image> leftRewardImage;
    Ref<Q7Image> centerRewardImage;
    Ref<Q7Image> rightRewardImage;
    Ref<Engine::Text> leftRewardText;
    Ref<Engine::Text> centerRewardText;
    Ref<Engine::Text> rightRewardText;
    Ref<Q7Button> nextButton;
    Ref<Engine::Text> rewardText;
    Ref<Node> rookieBadge;
    Ref<Node> mentorBadge;
    Ref<Engine::Text> title;
    Ref<Engine::Text> photoSentence;
    Ref<Node> rookieBadgePhoto;
    Ref<Node> mentorBadgePhoto;
    bool turning = false;
};

/// A yes-or-no question about another owner: withdrawing a request, dissolving a pair, or answering one.
class PairWorkCommonPopupLayer final : public ScalePopupLayer {
public:
    using OnSelect = Callback<void(Ref<PairWorkAccountLayoutData>, bool)>;

    void SetUp(Ref<PairWorkAccountLayoutData> data, bool isClose, bool isCautionText, const std::string& bodyText,
               const std::string& yesText, const std::string& noText, OnSelect onSelect);
    void OnSelectAnswer(bool accept);
    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    void OnBack(BackReason reason) override;

private:
    Ref<Engine::Text> bodyText;
    Ref<Q7RawImage> thumbnail1;
    Ref<Q7RawImage> thumbnail2;
    Ref<Engine::Text> nickname;
    Ref<Texture> defaultTexture;
    Ref<Q7Button> yesButton;
    Ref<Engine::Text> yesText;
    Ref<Q7Button> noButton;
    Ref<Engine::Text> noText;
    Ref<Q7Button> closeButton;
    Ref<Node> cautionText;
    Ref<PairWorkAccountLayoutData> accountData;
    OnSelect onSelect;
    bool answered = false;
};

/// Asks whether to go to the partner's island for the souvenir photo.
class PairWorkPicMoveConfirmPopupLayer final : public PairWorkSelectPopupLayer {};

/// One pair of a senior owner's list: the partner and the step the new owner is on.
class PairWorkProgressItem final : public UiComponent {
public:
    void Setup(const ::pairwork::PairListEntry& entry, Callback<void(std::string)> onStartWork,
               Callback<void(bool)> onClose);
    void SetActivePairListText();
    /// The step shown, from 1, and whether the work is over.
    static std::pair<int, bool> ShownStep(int currentStep);
    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;

private:
    Ref<Q7RawImage> homThumbnail;
    Ref<Q7RawImage> pomletThumbnail;
    Ref<Engine::Text> nickName;
    Ref<Engine::Text> step;
    Ref<Q7Button> startWorkButton;
    Ref<Node> pairListText;
    Ref<Q7Image> friend_rank_icon;
    Ref<FriendRankSpriteHolder> friendRankSpriteHolder;
    std::string partner;
    Callback<void(std::string)> onStartWork;
    Callback<void(bool)> onClose;
};

/// A senior owner's pairs in progress, the one opened last first.
class PairWorkInProgressListPopupLayer final : public AbstractSubLayer {
public:
    void Setup(const std::vector<::pairwork::PairListEntry>& inProgressWorkList,
               Callback<void(std::string)> onOpenWorkLayer, const std::optional<std::string>& recentPairCode);
    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;

private:
    Ref<PairWorkProgressItem> recentItem;
    Ref<PairWorkProgressItem> progressItem;
    Ref<Node> contentRectTransform;
    Ref<Engine::Text> workQuantity;
    Ref<Q7Button> closeButton;
    Ref<Node> noDataObject;
    std::vector<Ref<PairWorkProgressItem>> rows;
};

} // namespace Verant::Pomlet
