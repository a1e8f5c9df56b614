#include "app/friend/ProfileFriendPointLayer.h"

#include "app/localization/LocalizeManager.h"
#include "app/ui/OthersText.h"
#include "app/ui/items/SpriteHolder.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "enum/friend_enum.pb.h"

#include <string>

namespace Verant::Pomlet {

REGISTER_COMPONENT(ProfileFriendPointLayer);

namespace {

/// The rank icon a little smaller than its place, so that it sits inside its ring.
constexpr float RankIconScale = 0.9f;

/// Lights a band or puts it out. A band is drawn by the panel beside its image, whose fill the colour multiplies.
void LightBand(Q7Image& band, bool lit)
{
    const Color color = lit ? ProfileFriendPointLayer::RankOnColor : Color::White();
    band.SetColor(color);
    if (const Ref<Panel> drawn = band.GetNode().Get<Panel>())
        drawn->SetColor(color);
}

} // namespace

void ProfileFriendPointLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(backButton, nameLabel, homThumb, pomletThumb, friendRankSpriteHolder, friendIcon, waterPointLabel,
           notePointLabel, giftPointLabel, totalPointLabel, aggregateExplainText, loyalLabel, regularLabel, normalLabel,
           loyalBg, regularBg, normalBg, pomletThumbFrame);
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
        // The marks are drawn from glyphs, whose pictures are as large as the atlas makes them: each fills its place.
        friendIcon->SetSprite(rank);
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
    LightBand(*loyalBg, info.FriendPointRank == ::friend_enum::LOYAL);
    LightBand(*regularBg, info.FriendPointRank == ::friend_enum::REGULAR);
    LightBand(*normalBg,
              info.FriendPointRank != ::friend_enum::LOYAL && info.FriendPointRank != ::friend_enum::REGULAR);
    homThumb->SetTextureAsync(info.HomThum);
    pomletThumbFrame->SetActive(!info.PomletThum.empty());
    pomletThumb->SetTextureAsync(info.PomletThum);
}

} // namespace Verant::Pomlet
