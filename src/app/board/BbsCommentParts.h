#pragma once

#include "app/Prelude.h"
#include "app/board/BbsDefine.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace bbs {
class BbsUserInfo;
class CommentInfo;
class CommentListInfo;
} // namespace bbs
namespace master {
class ClientItemMst;
}
namespace Engine {
class Node;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class AttachItem;
class BbsCommentInfo;
class FriendFavoriteCategoryIcon;
class FriendRankSpriteHolder;
class Q7Image;
class Q7RawImage;
class VerificationIconSpriteHolder;

/// What every comment row hands its owner: the row and the control tapped.
using BbsButtonAction = Callback<void(const Ref<BbsCommentInfo>&, BbsDefine::BbsPageButtonType)>;
/// Asks for a comment's translation: its text, thread and comment, and where the translated text goes.
using BbsTranslation = Callback<void(std::string, std::string, std::string, Callback<void(const std::string&)>)>;
/// The item master's row of an id; none for an id that the master lacks.
using BbsItemSetting = Callback<Ref<const ::master::ClientItemMst>(const std::string&)>;

/// How the player reads the boards, alike on every page of them: the items' rows and taps, the text's size and the way
/// to change it, and whether the player turned emoji off.
struct BbsReading {
    BbsItemSetting itemSetting;
    Callback<void(const std::string&)> OnTapItemThumb;
    Callback<void(Callback<void(int)>)> onOpenFontSizeChangeLayer;
    Callback<void(int)> onSaveFontSize;
    int fontSize = BbsDefine::Define::DEFAULT_BBS_FONT_SIZE;
    bool disableEmoji = false;
};

/// The one line that a folded comment shows: the words as typed, tags and all, up to the first line break that is not
/// at the very start, cut to 23 characters as a reader counts them, and always "..." after.
std::string BbsShortMessage(std::string_view message);

/// A comment's words as the rows show them: another player's words are data, so their tags show as typed.
std::string BbsShownText(std::string_view message);

/// A player's name as the board shows it, as typed; a player who has left the game, whose name the server no longer
/// gives, reads as such.
std::string BbsPlayerName(const ::bbs::BbsUserInfo& player);

/// The parts of the comment rows that all of them share.
namespace BbsCommentParts {

/// Shows or hides a part of a row, a node or a component's node; nothing for a part the template leaves out.
template<typename Part>
void SetShown(const Ref<Part>& part, bool shown)
{
    if (!part)
        return;
    if constexpr (std::is_base_of_v<Node, Part>)
        part->SetActive(shown);
    else
        part->GetNode().SetActive(shown);
}

/// The writer's avatar and creature pictures, name and the time of writing.
void ShowWriter(const ::bbs::BbsUserInfo& writer, std::int64_t writtenAt, Q7RawImage* avatar, Q7RawImage* pomlet,
                Text& nickname, Text* createTime, bool downloadImage);
/// The same for a comment's writer.
void ShowWriter(const ::bbs::CommentInfo& comment, Q7RawImage* avatar, Q7RawImage* pomlet, Text& nickname,
                Text* createTime, bool downloadImage);

/// The friend-rank mark: enabled with its sprite at native size and 0.7 scale, or disabled. Tells whether it shows.
bool ShowFriendRank(Q7Image& icon, const FriendRankSpriteHolder& sprites, const ::bbs::BbsUserInfo& writer);

/// The verification mark, hidden when its kind has no sprite.
void ShowVerification(Q7Image& icon, const VerificationIconSpriteHolder& sprites, const ::bbs::BbsUserInfo& writer);

/// The row of attached items: the first five, the fifth covered with the count of the rest when there are more, whose
/// tap calls `onCoveredTap`. The template item stands outside the content, hidden.
struct AttachRow {
    Ref<AttachItem> attachItem;
    Ref<Node> attachItemContent;
    Ref<Node> attachItemArea;

    /// Builds the collapsed row; shows it only when the comment carries items.
    void Build(const std::vector<std::string>& itemIds, const BbsItemSetting& itemSetting,
               const Callback<void(const std::string&)>& onTap, const Callback<void(const std::string&)>& onCoveredTap);
    /// Every item, and room for as many rows of five as they need.
    void Expand(const std::vector<std::string>& itemIds, const BbsItemSetting& itemSetting,
                const Callback<void(const std::string&)>& onTap, float itemHeight);
    /// The same for the items of a comment.
    void Build(const ::bbs::CommentInfo& comment, const BbsItemSetting& itemSetting,
               const Callback<void(const std::string&)>& onTap, const Callback<void(const std::string&)>& onCoveredTap);
    void Expand(const ::bbs::CommentInfo& comment, const BbsItemSetting& itemSetting,
                const Callback<void(const std::string&)>& onTap, float itemHeight);
    void Clear();
};

/// The ids of the items a comment carries, in its order.
std::vector<std::string> AttachedItemIds(const ::bbs::CommentInfo& comment);
std::vector<std::string> AttachedItemIds(const ::bbs::CommentListInfo& comment);

} // namespace BbsCommentParts

} // namespace Verant::Pomlet
