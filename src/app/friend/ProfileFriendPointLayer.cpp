#include "app/friend/ProfileFriendPointLayer.h"

#include "app/localization/LocalizeManager.h"
#include "app/ui/OthersText.h"
#include "app/ui/items/SpriteHolder.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "enum/friend_enum.pb.h"

#include <string>

namespace Verant::Pomlet {

REGISTER_COMPONENT(ProfileFriendPointLayer);

namespace {

/// The rank icon a little smaller than drawn, so that it sits inside its ring.
constexpr float RankIconScale = 0.9f;

} // namespace

void ProfileFriendPointLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(backButton, nameLabel, homThumb, pomletThumb, friendRankSpriteHolder, friendIcon, waterPointLabel,
           notePointLabel, giftPointLabel, totalPointLabel, aggregateExplainText, loyalLabel, regularLabel, normalLabel,
           loyalBg, regularBg, normalBg);
}

Task<> ProfileFriendPointLayer::OnOpen()
{
    backButton->SetOnClick(this, [this] { Close(); });
    co_await AbstractSubLayer::OnOpen();
}

void ProfileFriendPointLayer::Setup(const Info& info, int minNormal, int minRegular, int minLoyal, int aggregateDays)
{
    // The name is another player's words, shown as typed.
    nameLabel->SetText(OthersText(info.HomName));
    const Ref<Sprite> rank = friendRankSpriteHolder->Get(info.FriendPointRank);
    friendIcon->GetNode().SetActive(static_cast<bool>(rank));
    if (rank) {
        friendIcon->SetSprite(rank);
        friendIcon->SetNativeSize();
        friendIcon->GetNode().SetLocalScale(RankIconScale);
    }
    waterPointLabel->SetText(std::to_string(info.WaterHarvest));
    notePointLabel->SetText(std::to_string(info.Bbs));
    giftPointLabel->SetText(std::to_string(info.Gift));
    totalPointLabel->SetText(std::to_string(info.WaterHarvest + info.Gift + info.Bbs));
    aggregateExplainText->SetText(
        Localize("※本日を含む{0}日間のフレンドからのアクションがカウントされます", aggregateDays));
    loyalLabel->SetText(Localize("{0}ポイント〜", minLoyal));
    regularLabel->SetText(Localize("{0}〜{1}ポイント", minRegular, minLoyal - 1));
    normalLabel->SetText(Localize("{0}〜{1}ポイント", minNormal, minRegular - 1));
    Q7Image& lit = info.FriendPointRank == ::friend_enum::REGULAR ? *regularBg
                   : info.FriendPointRank == ::friend_enum::LOYAL ? *loyalBg
                                                                  : *normalBg;
    lit.SetColor(RankOnColor);
    homThumb->SetTextureAsync(info.HomThum);
    pomletThumb->GetNode().SetActive(!info.PomletThum.empty());
    if (!info.PomletThum.empty())
        pomletThumb->SetTextureAsync(info.PomletThum);
}

} // namespace Verant::Pomlet
