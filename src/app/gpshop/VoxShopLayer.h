#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/gpshop/ZevozuzShopData.h"
#include "app/gpshop/ZevozuzShopLayer.h"

#include <vector>

namespace faq {
class FaqListResponse;
}

namespace Engine {
class Animator;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class PomletToggle;
class Q7Button;
class Q7RawImage;

/// The members' club card: the avatar, the member id and when the membership ends or renews. The club's shop and
/// the profiles show it.
class VoxMemberShipInfo : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void Setup(const std::string& homName, const std::string& memberId, DateTime expireTime,
               const std::string& homImageUrl, const std::string& pomletImageUrl);

private:
    Ref<Text> homNameText;
    Ref<Text> memberIdText;
    Ref<Text> expireTimeText;
    Ref<Q7RawImage> homImage;
    Ref<Q7RawImage> pomletImage;
};

/// The card of a plan the player does not hold.
class VoxShopVoxItem : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void Setup(Callback<> onHelp);

private:
    Ref<Q7Button> helpButton;
    Callback<> help;
};

/// The card of the plan the player holds, with the membership card.
class VoxShopVoxIJoinedItem : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void Setup(const std::string& homName, const std::string& memberId, DateTime renewalTime,
               const std::string& homImageUrl, const std::string& pomletImageUrl, Callback<> onHelp);

private:
    Ref<Q7Button> helpButton;
    Ref<VoxMemberShipInfo> voxMemberShipInfo;
    Callback<> help;
};

class VoxShopFaqItem : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void Setup(const std::string& question, const std::string& answer);

private:
    Ref<Text> question;
    Ref<Text> answer;
};

/// A plan's buy button in the footer.
class VoxShopBuyButton : public UiComponent {
public:
    void Describe(Fields& fields) override;
    /// A plan the player does not hold; one the store already holds only says so.
    void Setup(const SubscriptionLayoutData& plan, Callback<void(const SubscriptionLayoutData*)> onBuy,
               bool isSubscribed);
    /// The plan the player holds.
    void Setup(Callback<void(const SubscriptionLayoutData*)> onBuy);
    void PlayIsSubscribedBalloon();

private:
    Ref<Q7Button> buyButton;
    Ref<Text> buttonText;
    Ref<Text> buttonDisableText;
    Ref<Node> disableImage;
    Ref<Animator> isSubscribeBalloon;
    Ref<Text> isSubscribeText;
    SubscriptionLayoutData data;
    Callback<void(const SubscriptionLayoutData*)> buy;
};

/// The members' club's shop: a tab of its plans and notes with a buy button each, and a tab of its questions.
class VoxShopLayer : public AbstractSubLayer {
public:
    struct Actions {
        Callback<void(const SubscriptionLayoutData*)> onBuy;
        Callback<void(const SubscriptionLayoutData*)> onRestore;
        OpenWebPage openWebPage;
        Callback<> onClose;
    };

    struct Member {
        std::string homName;
        std::string voxMemberId;
        DateTime voxContractRenewalTime{};
        std::string homImageUrl;
        std::string pomletUrl;
    };

    void Describe(Fields& fields) override;
    void Setup(const std::vector<SubscriptionLayoutData>& subscriptions, Ref<const ::faq::FaqListResponse> faqReply,
               const Member& member, Actions actions);
    /// Builds the plan cards and the buy buttons anew, as after a plan was joined.
    void UpdateVoxCells(const std::vector<SubscriptionLayoutData>& subscriptions, const Member& member);

protected:
    bool UseCurtain() const override { return true; }
    bool IgnoreCurtainBack() const override { return true; }
    Task<> OnOpen() override;
    void OnBack(BackReason reason) override;
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }

private:
    void CloseWithAction();
    void OpenPage(ExternalUrlPage page);
    void ShowTab(bool club);

    Ref<Q7Button> closeButton;
    Ref<Q7Button> notesButton;
    Ref<Q7Button> faqButton;
    Ref<Q7Button> helpButton;
    Ref<Q7Button> settlementButton;
    Ref<Q7Button> transactionButton;
    Ref<Q7Button> guidelineButton;
    Ref<Q7Button> restoreButton;
    Ref<PomletToggle> voxTab;
    Ref<PomletToggle> faqTab;
    Ref<Node> voxContent;
    Ref<Node> faqContent;
    Ref<RectTransform> contents;
    Ref<Node> faqRoot;
    Ref<VoxShopFaqItem> faqCell;
    Ref<Node> faqMore;
    Ref<Node> voxRoot;
    Ref<VoxShopVoxItem> voxCell;
    Ref<VoxShopVoxIJoinedItem> voxCellJoined;
    Ref<Node> voxBottom;
    Ref<RectTransform> footer;
    Ref<VoxShopBuyButton> buyButton;
    Ref<Node> voxNotes;

    Actions actions;
    std::optional<SubscriptionLayoutData> restoreData;
    std::vector<Ref<Node>> made;
    std::vector<Ref<Node>> madeButtons;
    std::vector<Ref<Node>> madeFaq;
};

/// The welcome of a new member, with the membership card; OK leaves for the club's area.
class VoxJoinedLayer : public AbstractSubLayer {
public:
    void Describe(Fields& fields) override;
    void Setup(const std::string& homName, const std::string& memberId, DateTime expireTime,
               const std::string& homImageUrl, const std::string& pomletImageUrl, Callback<> onOk);

protected:
    bool UseCurtain() const override { return true; }
    Task<> OnOpen() override;
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::SCALE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::SCALE_OUT; }

private:
    Ref<Q7Button> closeButton;
    Ref<Q7Button> okButton;
    Ref<VoxMemberShipInfo> voxMemberShipInfo;
    Callback<> onOk;
};

} // namespace Verant::Pomlet
