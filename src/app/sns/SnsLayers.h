#pragma once

#include "app/core/layer/BottomSheetLayer.h"
#include "engine/core/Subscription.h"

#include <string>

namespace social {
class SNSStatus;
enum SNSType : int;
} // namespace social
namespace Verant::Pomlet {

class Q7Button;
class ToggleSwitch;
class TranslateText;

/// The game's official pages on the social networks, with the rewards for linking the account and following. It
/// refreshes itself each time the player comes back to the game from a page outside.
class SnsMainLayer : public AbstractSubLayer {
public:
    /// `language` is "ja", "en" or "zh-TW", or empty when the player has chosen none. Without a status only the
    /// networks of the language are set.
    void Setup(const ::social::SNSStatus* status, Callback<void(::social::SNSType)> onOpenSnsPage,
               Callback<> onFollowTwitter, Callback<> onRefresh, Callback<> openHelpPage, const std::string& language);

    void Describe(Fields& fields) override;

protected:
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }
    void OnCreate() override;

private:
    Ref<Q7Button> closeButton;
    Ref<Q7Button> helpButton;
    Ref<Q7Button> twitterLinkAndFollowButton;
    Ref<Q7Button> twitterFollowButton;
    Ref<Q7Button> twitterOfficialButton;
    Ref<Q7Button> instagramOfficialButton;
    Ref<Q7Button> facebookOfficialButton;
    Ref<Q7Button> youTubeOfficialButton;
    Ref<Q7Button> discordOfficialButton;
    Ref<Node> twitterNotLinked;
    Ref<Node> twitterLinked;
    Ref<Node> twitterNotFollowed;
    Ref<Node> twitterFollowed;
    Ref<Node> twitterFollowUnknown;
    Ref<Node> twitterReward;
    Ref<Node> instagramReward;
    Ref<Node> facebookReward;
    Ref<Node> youTubeReward;
    Ref<Node> discordReward;
    Ref<Node> facebookLine;
    Ref<Node> userInfoFrame;
    Ref<TranslateText> nextRewardDate;
    Ref<TranslateText> linkedTwitterId;
    Ref<Node> facebook;
    Ref<Node> youTube;
    Ref<Node> discord;
    Ref<Node> bannerJpText;
    Ref<Node> bannerEnText;
    Ref<Node> bannerZhTwText;

    Callback<> openHelpPage;
    Callback<void(::social::SNSType)> onOpenSnsPage;
    Callback<> onFollowTwitter;
    Callback<> onRefresh;
    ScopedSubscription comingBack;
};

/// Whether the account is linked with the game's page on a social network, and the way to unlink it. The switch
/// never moves by a tap: it asks, and moves once the server has unlinked.
class SnsLinkSettingLayer : public BottomSheetLayer {
public:
    void Setup(const ::social::SNSStatus& status, Callback<> openSnsOfficial, Callback<> openConfirm);
    /// Moves the switch without telling anyone.
    void SetToggle(bool on);

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;

private:
    Ref<ToggleSwitch> twitterToggle;
    Ref<Q7Button> hideButton;
    Ref<Q7Button> closeButton;
    Callback<> openSnsOfficial;
    Callback<> openConfirm;
};

} // namespace Verant::Pomlet
