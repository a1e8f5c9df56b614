/*
 * Shows the portal of social pages and the sheet for the account link. The portal wires its
 * buttons once, at creation, to callbacks that Setup fills and may fill again, so a repeated Setup
 * needs no new wiring. Setup picks networks and banner by language, then derives the Twitter part
 * from two flags of the status. The sheet's switch displays the link, and its button leads to one
 * of two callbacks according to that switch.
 */
#include "app/sns/SnsLayers.h"

#include "app/core/Q7Define.h"
#include "app/core/TimeExtention.h"
#include "app/core/TimeUtility.h"
#include "app/localization/LocalizeManager.h"
#include "app/localization/components/TranslateText.h"
#include "app/ui/OthersText.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "engine/device/Application.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"
#include "social/sns.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(SnsMainLayer);
REGISTER_COMPONENT(SnsLinkSettingLayer);

void SnsMainLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, helpButton, twitterLinkAndFollowButton, twitterFollowButton, twitterOfficialButton,
           instagramOfficialButton, facebookOfficialButton, youTubeOfficialButton, discordOfficialButton,
           twitterNotLinked, twitterLinked, twitterNotFollowed, twitterFollowed, twitterFollowUnknown, twitterReward,
           instagramReward, facebookReward, youTubeReward, discordReward, facebookLine, userInfoFrame, nextRewardDate,
           linkedTwitterId, facebook, youTube, discord, bannerJpText, bannerEnText, bannerZhTwText);
}

void SnsMainLayer::OnCreate()
{
    AbstractSubLayer::OnCreate();
    // The member is read at the click and not here, so a button uses whatever callback the latest
    // Setup has stored. Only the type is fixed now, by copy.
    const auto open = [this](::social::SNSType type) {
        return Callback<>(this, [this, type] { onOpenSnsPage(type); });
    };
    // This button and the official one below ask for the same page. Setup never shows both: this
    // one is for an account without a link, the other for one that is linked and followed.
    twitterLinkAndFollowButton->OnClick(open(::social::Twitter));
    twitterFollowButton->OnClick(this, [this] { onFollowTwitter(); });
    twitterOfficialButton->OnClick(open(::social::Twitter));
    instagramOfficialButton->OnClick(open(::social::Instagram));
    facebookOfficialButton->OnClick(open(::social::Facebook));
    youTubeOfficialButton->OnClick(open(::social::YouTube));
    discordOfficialButton->OnClick(open(::social::Discord));
    helpButton->OnClick(this, [this] { openHelpPage(); });
    closeButton->OnClick(this, [this] { Close(); });
    // On a desktop the pages open in the browser's window: coming back is the game's window taking the focus again.
    comingBack = Application::OnFocus().Connect(this, [this](bool focused) {
        // The event also reports the loss of focus, which is ignored. The focus may return before
        // the first Setup, while onRefresh is still empty.
        if (focused && onRefresh)
            onRefresh();
    });
}

void SnsMainLayer::Setup(const ::social::SNSStatus* status, Callback<void(::social::SNSType)> openPage,
                         Callback<> followTwitter, Callback<> refresh, Callback<> helpPage, const std::string& language)
{
    // The callbacks are stored ahead of the early return below, so the buttons work without a
    // status too.
    onOpenSnsPage = std::move(openPage);
    onFollowTwitter = std::move(followTwitter);
    onRefresh = std::move(refresh);
    openHelpPage = std::move(helpPage);

    // For "ja" this gives YouTube, for "en" Facebook and Discord, and for "zh-TW" Facebook alone,
    // without its line. A language that matches none of the three hides the three networks and all
    // banners but leaves the line on.
    facebook->SetActive(language == Q7Define::LanguageChineseTraditional || language == Q7Define::LanguageEnglish);
    facebookLine->SetActive(language != Q7Define::LanguageChineseTraditional);
    youTube->SetActive(language == Q7Define::LanguageJapanese);
    discord->SetActive(language == Q7Define::LanguageEnglish);
    bannerJpText->SetActive(language == Q7Define::LanguageJapanese);
    bannerEnText->SetActive(language == Q7Define::LanguageEnglish);
    bannerZhTwText->SetActive(language == Q7Define::LanguageChineseTraditional);
    if (!status)
        return;

    // The two flags give three states: not linked, linked only, and linked and followed. A follow
    // without a link counts as not linked, because each node for a known follow state requires the
    // link as well.
    const bool linked = status->twitter_linked();
    const bool followed = status->twitter_follow();
    for (Node* node : {&twitterLinkAndFollowButton->GetNode(), twitterNotLinked.Get(), twitterFollowUnknown.Get()})
        node->SetActive(!linked);
    twitterLinked->SetActive(linked);
    twitterFollowButton->GetNode().SetActive(linked && !followed);
    twitterNotFollowed->SetActive(linked && !followed);
    twitterOfficialButton->GetNode().SetActive(linked && followed);
    twitterFollowed->SetActive(linked && followed);
    userInfoFrame->SetActive(linked && followed);
    // The reward marks follow the received flags alone, whatever the language or the link.
    twitterReward->SetActive(status->twitter_received());
    instagramReward->SetActive(status->instagram_received());
    facebookReward->SetActive(status->facebook_received());
    youTubeReward->SetActive(status->youtube_received());
    discordReward->SetActive(status->discord_received());
    // Both texts are filled only in the state that shows userInfoFrame; otherwise they keep what
    // they held.
    if (linked && followed) {
        // The date is the one on the player's own calendar: 20:00 UTC on the 1st is already the
        // 2nd in Japan.
        const DateTime next = TimeUtility::ServerTimeToUtcDateTime(status->next_reward_date()).ToLocal();
        nextRewardDate->SetText(Localize("次回報酬配布日：") + TimeExtention::FormatTimeYYYYMD(next));
        linkedTwitterId->SetText(Localize("連携アカウント：") + "@" + OthersText(status->twitter_id()));
    }
}

void SnsLinkSettingLayer::Describe(Fields& fields)
{
    BottomSheetLayer::Describe(fields);
    FIELDS(twitterToggle, hideButton, closeButton);
}

Task<> SnsLinkSettingLayer::OnOpen()
{
    // The background is optional: without a node named "bg" the expansion is skipped and the sheet
    // opens all the same.
    if (const Ref<Node> background = GetNode().Find("bg"))
        SafeAreaExpansionBottom(*background->Get<RectTransform>());
    closeButton->SetOnClick(this, [this] { Close(); });
    co_await BottomSheetLayer::OnOpen();
}

void SnsLinkSettingLayer::Setup(const ::social::SNSStatus& status, Callback<> officialList, Callback<> confirm)
{
    openSnsOfficial = std::move(officialList);
    openConfirm = std::move(confirm);
    // Set without a notification, so that showing the current state does not pass for a change by
    // the player.
    twitterToggle->SetIsOnWithoutNotify(status.twitter_linked(), false);
    // The switch is read at the tap. Once SetToggle(false) has run, the same button leads to the
    // official list and no longer to the confirmation.
    hideButton->SetOnClick(this, [this] {
        if (twitterToggle->IsOn())
            openConfirm();
        else
            openSnsOfficial();
    });
}

void SnsLinkSettingLayer::SetToggle(bool on)
{
    twitterToggle->SetIsOnWithoutNotify(on, true);
}

} // namespace Verant::Pomlet
