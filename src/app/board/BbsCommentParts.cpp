/*
 * Turns a comment's data into what the parts of a row show: its words, its writer's pictures, name
 * and marks, and the strip of attached items. The free functions keep no state; they return text
 * or ids, or write to the parts handed to them. Overloads that take a whole comment unpack it and
 * pass plain values on, so different message types end in the same code. The strip is drawn folded
 * by Build and redrawn in full by Expand, and both empty it first.
 */
#include "app/board/BbsCommentParts.h"

#include "app/board/AttachItem.h"
#include "app/board/BbsCommentInfo.h"
#include "app/core/TimeUtility.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/OthersText.h"
#include "app/ui/items/SpriteHolder.h"
#include "app/ui/widgets/Q7Image.h"
#include "bbs/bbs.pb.h"
#include "engine/core/Unicode.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "enum/profile_enum.pb.h"
#include "master/item_master.pb.h"

namespace Verant::Pomlet {

namespace {

constexpr float RankIconScale = 0.7f;

} // namespace

// The line break is looked for before the length is checked: "Good\nmorning" becomes "Good...",
// and a first line of 30 characters keeps 23 and ends up 26 long with the dots. An empty message
// gives the dots alone.
std::string BbsShortMessage(std::string_view message)
{
    // Another player's words: what looks like markup is part of them and stays.
    std::string summary(message);
    // A break at the very start does not end the first line.
    if (const std::size_t lineBreak = summary.find('\n'); lineBreak != std::string::npos && lineBreak > 0)
        summary.resize(lineBreak);
    // Graphemes are counted, not bytes, so an emoji or an accented letter made of several code
    // points counts once and is not cut in half.
    if (Engine::GraphemeCount(summary) > BbsDefine::Define::SHORT_MESSAGE_LENGTH)
        summary = Engine::GraphemeSubstring(summary, 0, BbsDefine::Define::SHORT_MESSAGE_LENGTH);
    return summary + "...";
}

std::string BbsShownText(std::string_view message)
{
    return OthersText(message);
}

std::string BbsPlayerName(const ::bbs::BbsUserInfo& player)
{
    // The status is checked before the name is read. Only this fixed label goes through Localize;
    // a name is a player's own text and not a key to look up.
    if (player.user_status_code() == ::profile_enum::SECEDED)
        return Localize("退会済みの飼い主さん");
    return OthersText(player.hom().name());
}

namespace BbsCommentParts {

void ShowWriter(const ::bbs::CommentInfo& comment, Q7RawImage* avatar, Q7RawImage* pomlet, Text& nickname,
                Text* createTime, bool downloadImage)
{
    ShowWriter(comment.user_info(), comment.create_time(), avatar, pomlet, nickname, createTime, downloadImage);
}

void ShowWriter(const ::bbs::BbsUserInfo& writer, std::int64_t writtenAt, Q7RawImage* avatar, Q7RawImage* pomlet,
                Text& nickname, Text* createTime, bool downloadImage)
{
    // Without downloadImage the pictures keep what they had, while the name and time are still
    // written. A row that lacks a picture or the time passes null for it.
    if (downloadImage) {
        if (avatar)
            avatar->SetTextureAsync(writer.hom().thumb_url(), false, {}, false);
        if (pomlet)
            pomlet->SetTextureAsync(writer.pomlet().thumb_url(), false, {}, false);
    }
    nickname.SetText(BbsPlayerName(writer));
    if (createTime)
        createTime->SetText(TimeUtility::ToPomletDateTimeString(writtenAt));
}

bool ShowFriendRank(Q7Image& icon, const FriendRankSpriteHolder& sprites, const ::bbs::BbsUserInfo& writer)
{
    // The node follows whether the rank has a sprite, so a row bound again to a writer without one
    // loses the earlier mark. The result lets the caller make other marks depend on this one.
    const Ref<Sprite> sprite = sprites.Get(writer.friend_point_rank());
    icon.GetNode().SetActive(static_cast<bool>(sprite));
    if (!sprite)
        return false;
    icon.SetSprite(sprite);
    // The scale is set outright, not multiplied, so binding the same icon again does not shrink it
    // further.
    icon.GetNode().SetLocalScale({RankIconScale, RankIconScale, 1});
    return true;
}

void ShowVerification(Q7Image& icon, const VerificationIconSpriteHolder& sprites, const ::bbs::BbsUserInfo& writer)
{
    const Ref<Sprite> sprite = sprites.Get(writer.verification_icon_type());
    icon.GetNode().SetActive(static_cast<bool>(sprite));
    if (sprite)
        icon.SetSprite(sprite);
}

void AttachRow::Clear()
{
    // The views made from the template are children of the content, so they go while the template,
    // which stands outside it, stays for the next Instantiate. Without this a second Build would
    // add its items after the first ones.
    attachItemContent->DestroyChildren();
}

std::vector<std::string> AttachedItemIds(const ::bbs::CommentInfo& comment)
{
    std::vector<std::string> ids;
    // Order and repeats are kept: an id attached twice is listed twice and gets two views.
    for (const ::bbs::BbsItemInfo& item : comment.item_list())
        ids.push_back(item.item_id());
    return ids;
}

std::vector<std::string> AttachedItemIds(const ::bbs::CommentListInfo& comment)
{
    std::vector<std::string> ids;
    for (const ::bbs::BbsItemInfo& item : comment.item_list())
        ids.push_back(item.item_id());
    return ids;
}

void AttachRow::Build(const std::vector<std::string>& itemIds, const BbsItemSetting& itemSetting,
                      const Callback<void(const std::string&)>& onTap,
                      const Callback<void(const std::string&)>& onCoveredTap)
{
    using namespace BbsDefine::Define;
    Clear();
    // Takes back the taller minimum height that an earlier Expand may have left on the area.
    RectTransform::Of(*attachItemArea)->SetMinHeight(DEFAULT_ELEMENTSIZE);
    const int count = static_cast<int>(itemIds.size());
    // Goes by the ids the comment carries, not by the views made below, so unknown ids count here
    // and in the covered number too.
    attachItemArea->SetActive(count > 0);
    for (int index = 0; index < count && index < ATTACHITEM_DEFAULT_VIEW; ++index) {
        const std::string& itemId = itemIds[static_cast<std::size_t>(index)];
        // Without an itemSetting callback every id counts as unknown and no view is made.
        const Ref<const ::master::ClientItemMst> master = itemSetting ? itemSetting(itemId) : nullptr;
        if (!master)
            continue; // An item that this client's master lacks is not shown.
        const Ref<AttachItem> view = Instantiate(attachItem, attachItemContent);
        // With 5 items the fifth (index 4) is an ordinary view, since nothing is left over. With 7
        // it is the covered one, shows 7 - 5 = 2, and its tap goes to onCoveredTap.
        const bool covers = index == ATTACHITEM_DEFAULT_VIEW - 1 && count > ATTACHITEM_DEFAULT_VIEW;
        if (covers) {
            view->SetupItem(*master, {}, onCoveredTap, false, true, count - ATTACHITEM_DEFAULT_VIEW);
        } else {
            view->SetupItem(*master, {}, onTap, false, false, 0);
        }
        // A copy of the hidden template starts hidden as well, so each view has to be switched on.
        view->GetNode().SetActive(true);
    }
}

// Makes a view for every id the master knows, none of them covered, so each tap goes to onTap. It
// does not switch the area on, so it counts on an earlier Build having shown it.
void AttachRow::Expand(const std::vector<std::string>& itemIds, const BbsItemSetting& itemSetting,
                       const Callback<void(const std::string&)>& onTap, float itemHeight)
{
    using namespace BbsDefine::Define;
    Clear();
    const int count = static_cast<int>(itemIds.size());
    for (const std::string& itemId : itemIds) {
        const Ref<const ::master::ClientItemMst> master = itemSetting ? itemSetting(itemId) : nullptr;
        if (!master)
            continue;
        const Ref<AttachItem> view = Instantiate(attachItem, attachItemContent);
        view->SetupItem(*master, {}, onTap, false, false, 0);
        view->GetNode().SetActive(true);
    }
    const int rows = (count + 1) / ATTACHITEM_DEFAULT_VIEW + 1;
    RectTransform::Of(*attachItemArea)->SetMinHeight(static_cast<float>(rows) * itemHeight + ATTACHITEM_SPACING);
}

void AttachRow::Build(const ::bbs::CommentInfo& comment, const BbsItemSetting& itemSetting,
                      const Callback<void(const std::string&)>& onTap,
                      const Callback<void(const std::string&)>& onCoveredTap)
{
    Build(AttachedItemIds(comment), itemSetting, onTap, onCoveredTap);
}

void AttachRow::Expand(const ::bbs::CommentInfo& comment, const BbsItemSetting& itemSetting,
                       const Callback<void(const std::string&)>& onTap, float itemHeight)
{
    Expand(AttachedItemIds(comment), itemSetting, onTap, itemHeight);
}

} // namespace BbsCommentParts

} // namespace Verant::Pomlet
