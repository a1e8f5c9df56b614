/*
 * Lists the players who reacted, in recycled rows over a vector that the caller owns.
 * BbsGoodReactionListLayer passes the vector to the layout, whose rows look up their data by index
 * through a getter and draw it in UpdateData. When the scroll refresh reports onMore, the caller
 * is asked for more; it then calls UpdateDataList, which redraws the list and resets the refresh.
 * The layout keeps a plain pointer to the vector, so the vector must outlive its use here or be
 * replaced through UpdateDataList.
 */
#include "app/board/lists/BbsGoodReactionListLayer.h"

#include "app/board/BbsCommentParts.h"
#include "app/friend/FriendFavoriteCategoryIcon.h"
#include "app/ui/items/SpriteHolder.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/PomletScrollRefresh.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "bbs/bbs.pb.h"
#include "engine/core/Format.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "enum/profile_enum.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(BbsGoodReactionListLayoutItem);
REGISTER_COMPONENT(BbsGoodReactionListLayout);
REGISTER_COMPONENT(BbsGoodReactionListLayer);

// Copies what a row needs out of the message, so the texts stay valid after the message is gone.
BbsGoodReactionListLayoutData::BbsGoodReactionListLayoutData(const ::bbs::BbsUserInfo& user)
    : HomName(user.hom().name()),
      ShownName(BbsPlayerName(user)),
      HomThumbnailUrl(user.hom().thumb_url()),
      PomletThumbnailUrl(user.pomlet().thumb_url()),
      PomletId(user.pomlet().pomlet_id()),
      MyCode(user.mycode()),
      IsMine(user.is_mine()),
      HasLeft(user.user_status_code() == ::profile_enum::SECEDED),
      IsFriend(user.is_friend()),
      FriendTagId(user.friend_tag_id()),
      VerificationIconType(user.verification_icon_type()),
      FriendPointRank(user.friend_point_rank())
{}

// A row

void BbsGoodReactionListLayoutItem::Describe(Fields& fields)
{
    FIELDS(profileButton, islandButton, nameText, homThumbnail, pomletThumbnail, defaultThumbnail, friendIcon,
           favoriteCategoryIcon, verificationIcon, friendPointRankIconSpriteHolder, verificationIconSpriteHolder);
    // A layout may lack marks, so UpdateData tests it before use.
    OPTIONAL_FIELDS(marks);
}

void BbsGoodReactionListLayoutItem::OnCreate()
{
    // The listeners are set once for the row's lifetime. They stay right through recycling because
    // Report reads currentData, and the lambdas read the stored actions, at the time of the tap.
    profileButton->OnClick(this, [this] { Report(onProfileButtonTapped); });
    islandButton->OnClick(this, [this] { Report(onIslandButtonTapped); });
}

void BbsGoodReactionListLayoutItem::Initialize(GetElement element, BbsGoodReactionRowAction onProfile,
                                               BbsGoodReactionRowAction onIsland)
{
    getElement = std::move(element);
    onProfileButtonTapped = std::move(onProfile);
    onIslandButtonTapped = std::move(onIsland);
}

void BbsGoodReactionListLayoutItem::Report(const BbsGoodReactionRowAction& action)
{
    if (action && currentData)
        action(currentData);
}

bool BbsGoodReactionListLayoutItem::UpdateData(int index)
{
    currentData = getElement ? getElement(index) : nullptr;
    // False tells the list that there is nothing at this index; the widgets have not been touched
    // yet.
    if (!currentData)
        return false;
    const BbsGoodReactionListLayoutData& row = *currentData;
    GetNode().SetName(row.MyCode);
    nameText->SetText(row.ShownName);
    homThumbnail->SetTextureAsync(row.HomThumbnailUrl, false, {}, false);

    const Ref<Sprite> rank = friendPointRankIconSpriteHolder->Get(row.FriendPointRank);
    friendIcon->GetNode().SetActive(row.IsFriend);
    if (rank)
        friendIcon->SetSprite(rank);
    favoriteCategoryIcon->SetIcon(row.FriendTagId);
    const Ref<Sprite> verification = verificationIconSpriteHolder->Get(row.VerificationIconType);
    verificationIcon->GetNode().SetActive(static_cast<bool>(verification));
    if (verification)
        verificationIcon->SetSprite(verification);
    // Must stay after SetIcon, as it reads the category icon's resulting state. A player who is no
    // friend and has neither a category icon nor a verification sprite gets no marks row; any one
    // of the three is enough to show it.
    if (marks)
        marks->SetActive(row.IsFriend || favoriteCategoryIcon->GetNode().IsActiveSelf() || verification);

    // A recycled row starts from the stand-in picture, so that it never shows the creature of the player before; an
    // empty address also drops a load still under way for that player.
    pomletThumbnail->GetNode().SetActive(false);
    defaultThumbnail->GetNode().SetActive(true);
    defaultThumbnail->SetPomletThumbnailAsync(row.PomletId, false, IconSize::S);
    // Remembers whom this load is for. If the row moves from one player to another before the
    // picture arrives, currentData no longer equals shown and the late callback leaves the new
    // player's pictures alone.
    const Ref<BbsGoodReactionListLayoutData> shown = currentData;
    pomletThumbnail->SetTextureAsync(row.PomletThumbnailUrl, false,
                                     {this,
                                      [this, shown] {
                                          if (currentData != shown)
                                              return;
                                          pomletThumbnail->GetNode().SetActive(true);
                                          defaultThumbnail->GetNode().SetActive(false);
                                      }},
                                     false);

    // The player's own row and that of a player who has left offer neither button: the profile
    // button is switched off, the island button is hidden.
    SetSwitchedOn(*profileButton, !row.IsMine && !row.HasLeft);
    islandButton->GetNode().SetActive(!row.IsMine && !row.HasLeft);
    return true;
}

// The list

void BbsGoodReactionListLayout::Describe(Fields& fields)
{
    FIELDS(cellTemplate);
}

// The source and both actions are stored before the list is initialized, because Create hands the
// actions to each row it makes and the rows read source.
void BbsGoodReactionListLayout::Setup(const BbsGoodReactionRows* rows, BbsGoodReactionRowAction onProfile,
                                      BbsGoodReactionRowAction onIsland)
{
    source = rows;
    onProfileButtonTapped = std::move(onProfile);
    onIslandButtonTapped = std::move(onIsland);
    cellTemplate->GetNode().SetActive(false);
    const Ref<RectTransform> window(ScrollRect().Rectangle());
    // Cells are as wide as the scroll window and as high as the template; a null vector counts as
    // zero rows.
    List().InitializeToClear(
        Trellis::LayoutGroup::Scroll::Vertical, window, source ? static_cast<int>(source->size()) : 0,
        {window->Width(), cellTemplate->Rectangle().Height()}, {this, [this] { return Create(); }});
}

Ref<UiComponent> BbsGoodReactionListLayout::Create()
{
    const Ref<BbsGoodReactionListLayoutItem> row = Instantiate(cellTemplate, Ref<Node>(List().GetNode()));
    // The getter goes through the source member on each call, so rows that already exist follow a
    // vector set later by UpdateList. With 50 rows, indices 0 to 49 give data, while -1 or 50
    // gives null, on which the row's UpdateData returns false.
    row->Initialize({this,
                     [this](int index) -> Ref<BbsGoodReactionListLayoutData> {
                         return source && index >= 0 && index < std::ssize(*source)
                                    ? (*source)[static_cast<std::size_t>(index)]
                                    : nullptr;
                     }},
                    onProfileButtonTapped, onIslandButtonTapped);
    return row;
}

void BbsGoodReactionListLayout::UpdateList(const BbsGoodReactionRows* rows)
{
    // Replaced before ForceUpdate, so that rows drawn by it read the new vector and the count
    // matches it.
    source = rows;
    List().ForceUpdate(source ? static_cast<int>(source->size()) : 0);
}

// The screen

void BbsGoodReactionListLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, layout, scrollRefresh, goodCount);
}

Task<> BbsGoodReactionListLayer::OnOpen()
{
    closeButton->OnClick(this, [this] { Close(); });
    co_await AbstractSubLayer::OnOpen();
}

void BbsGoodReactionListLayer::Setup(const BbsGoodReactionRows* rows, int goodCountValue,
                                     BbsGoodReactionRowAction onProfile, BbsGoodReactionRowAction onIsland,
                                     Callback<> onMore)
{
    layout->Setup(rows, std::move(onProfile), std::move(onIsland));
    scrollRefresh->onMore.Connect(this, [onMore] {
        if (onMore)
            onMore();
    });
    // The total is given by the caller, not taken from rows, which may hold just the pages loaded
    // so far. UpdateDataList does not change it.
    goodCount->SetText(Engine::FormatGrouped(goodCountValue));
}

void BbsGoodReactionListLayer::UpdateDataList(const BbsGoodReactionRows* rows)
{
    // The new rows go in before the refresh is reset, so that it waits for the end of the longer
    // list.
    layout->UpdateList(rows);
    scrollRefresh->Reset();
}

} // namespace Verant::Pomlet
