/*
 * Runs the sheet where a comment or reply is written, and the dialog that offers a saved draft.
 * Setup stores the handler's callbacks and fills the field, and later edits update
 * validatedDescription and valdateItem, the two values that switch the post button. Opening the
 * item or mention screen moves the text to tmpComment and blanks the field. AttachItem, AddMention
 * and CloseBaloon bring it back. Posting and leaving hand the text and the item list to the
 * callbacks, which decide what happens next. The draft dialog shares none of this state and only
 * reports the button tapped.
 */
#include "app/board/compose/BbsCreateCommentLayer.h"

#include "app/board/AttachItem.h"
#include "app/board/BbsCommentParts.h"
#include "app/board/BbsThreadTypeSpriteHolder.h"
#include "app/friend/FriendFavoriteCategoryIcon.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/OthersText.h"
#include "app/ui/items/SpriteHolder.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/PomletScrollRefresh.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "app/ui/widgets/Q7InputField.h"
#include "bbs/bbs.pb.h"
#include "engine/async/Wait.h"
#include "engine/core/Unicode.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "master/item_master.pb.h"

#include <algorithm>

namespace Verant::Pomlet {

using BbsCommentParts::SetShown;

REGISTER_COMPONENT(BbsCreateCommentLayer);
REGISTER_COMPONENT(BbsTempCommentLayer);
REGISTER_COMPONENT(BbsThreadTypeSpriteHolder);

using namespace BbsDefine;

namespace {

/// How long the text waits to come back after an overlay closes, so that it does not flash over the overlay's exit.
constexpr double RevertDelaySeconds = 0.15;
/// Room beyond the limit, so that a text too long shows as such rather than being cut.
constexpr int LimitBuffer = 20;

} // namespace

void BbsCreateCommentLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(bg, closeButton, postButton, mentionButton, addItemButton, mentionDeleteButton, inputDescription, title,
           buttonText, placeHolder, disablePostButton, mentionIcon, mentionLayer, thumbnail1, thumbnail2, homName,
           favoriteCategoryIcon, friendIcon, officialIcon, itemCell, friendPointRankIconSpriteHolder,
           verificationIconSpriteHolder, ButtonColorList, attachItemLayerHorizontal, itemScrollRectHorizontal,
           attachItemLayerVertical, itemScrollRectVertical, deleteAllButton);
    OPTIONAL_FIELDS(addMentionButton);
}

const std::string& BbsCreateCommentLayer::Text() const
{
    return inputDescription->GetText();
}

Task<> BbsCreateCommentLayer::OnOpen()
{
    SafeAreaExpansionBottom(*RectTransform::Of(*bg));
    closeButton->OnClick(this, [this] { OnClose(); });
    postButton->OnClick(this, [this] { CheckEntry(); });
    addItemButton->OnClick(this, [this] { AddItem(); });
    mentionButton->OnClick(this, [this] { OpenMention(); });
    mentionDeleteButton->OnClick(this, [this] { DeleteMention(); });
    deleteAllButton->OnClick(this, [this] { DeleteAllItems(); });
    inputDescription->onValueChanged.Connect(this, [this](const std::string& text) { OnDescriptionChanged(text); });
    // A new list for each opening, so that edits here cannot reach a list handed out during an
    // earlier one. The pointer must never be null, since posting and closing dereference it
    // without a check.
    attachItems = MakeShared<BbsItemList>();
    SetMute(true, {Volume::Type::CharacterSe, Volume::Type::Voice});
    // The base class opens the sheet last, once the handlers and the item list are in place.
    co_await AbstractSubLayer::OnOpen();
}

Task<> BbsCreateCommentLayer::OnClose(CloseMode mode)
{
    // Undoes the mute set in OnOpen. The two calls must name the same volume types, or one of them
    // stays muted after the sheet is gone.
    SetMute(false, {Volume::Type::CharacterSe, Volume::Type::Voice});
    co_await AbstractSubLayer::OnClose(mode);
}

void BbsCreateCommentLayer::OnBack(BackReason)
{
    // A back key pressed while the sheet is still moving is dropped, not queued.
    if (IsTransitionFinished())
        OnClose();
}

Task<> BbsCreateCommentLayer::Setup(BbsComposerSetup setup)
{
    settings = std::move(setup);
    SetSwitchedOn(*postButton, false, OffTap::Refused, disablePostButton.Get());
    // The field accepts more than may be posted. If the limit were 100, it would take 120
    // characters, and CheckEntry would refuse 101 to 120.
    inputDescription->SetCharacterLimit(Define::COMMENT_MAXCHAR + LimitBuffer);
    if (const Ref<Engine::Text> placeholder = inputDescription->Placeholder())
        placeholder->SetText(Localize("{0}文字まで", Define::COMMENT_MAXCHAR));
    // The default text also goes into tmpComment, for two readers: OnClose compares against it to
    // see whether something was written, and a revert caused by AddMention or AttachItem below
    // puts it back into the field.
    tmpComment = settings.defaultText;
    inputDescription->SetText(settings.defaultText);
    // Set by hand, so that the post button's first state does not depend on SetText reporting a
    // change.
    validatedDescription = settings.defaultText;
    // The mark that a player can be added shows wherever the composer has a mention button; the button itself
    // only for a reply that can name someone.
    SetShown(addMentionButton, static_cast<bool>(mentionButton));
    SetShown(mentionButton, settings.bbsGuest);
    // From here on the code uses only the chosen strip and its scroll area. Both must be set
    // before AttachItem runs below, as it fills the scroll area's content.
    attachItemLayer = settings.isAttachVertical ? attachItemLayerVertical : attachItemLayerHorizontal;
    itemScrollRect = settings.isAttachVertical ? itemScrollRectVertical : itemScrollRectHorizontal;
    SetShown(attachItemLayerHorizontal, false);
    SetShown(attachItemLayerVertical, false);
    SetShown(deleteAllButton, false);
    title->SetText(settings.headerText);
    if (!settings.buttonText.empty())
        buttonText->SetText(settings.buttonText);
    SetShown(mentionLayer, false);
    if (settings.mentionInfo)
        AddMention(*settings.mentionInfo);
    if (settings.attachItem)
        AttachItem(MakeShared<BbsItemList>(*settings.attachItem));
    // Needed when neither a mention nor items were given, since nothing else in this method would
    // then switch the button on for a default text.
    EnablePostButton();
    co_await WaitTransition();
}

// The text behind overlays

void BbsCreateCommentLayer::HideNativeText()
{
    // The text must be saved before the field is blanked. Blanking without notice leaves
    // validatedDescription alone, so the post button keeps its state while the text is parked.
    tmpComment = inputDescription->GetText();
    SetShown(placeHolder, false);
    inputDescription->SetTextWithoutNotify("");
}

void BbsCreateCommentLayer::RevertNativeText()
{
    // No change is reported for this text either, so validatedDescription is brought in line by
    // hand before the button is switched. tmpComment is then emptied, which makes a parked text
    // good for one revert.
    inputDescription->SetTextWithoutNotify(tmpComment);
    validatedDescription = tmpComment;
    tmpComment.clear();
    SetShown(placeHolder, true);
    EnablePostButton();
}

void BbsCreateCommentLayer::CloseBaloon()
{
    CloseBaloonLater().Forget();
}

Task<> BbsCreateCommentLayer::CloseBaloonLater()
{
    // Colour 0 is the icon at rest and colour 1, set in OpenMention, marks the mention screen as
    // open. The list may be empty, in which case the icon keeps its colour.
    if (!ButtonColorList.empty())
        mentionIcon->SetColor(ButtonColorList[0]);
    co_await Delay(RevertDelaySeconds, Lifetime());
    RevertNativeText();
}

// Posting and leaving

void BbsCreateCommentLayer::EnablePostButton()
{
    // White space alone does not count as text, but one attached item is enough: "  " with no
    // items switches the button off, and "" with one item switches it on. The stored copy is read
    // rather than the field, which is blank while an overlay is open.
    const bool empty = Engine::TrimWhiteSpace(validatedDescription).empty() && valdateItem == 0;
    SetSwitchedOn(*postButton, !empty, OffTap::Refused, disablePostButton.Get());
}

void BbsCreateCommentLayer::OnDescriptionChanged(const std::string& text)
{
    validatedDescription = text;
    EnablePostButton();
}

void BbsCreateCommentLayer::CheckEntry()
{
    const std::string& text = inputDescription->GetText();
    // Graphemes are counted, so a character built from several code points counts once. A text of
    // exactly the limit passes.
    if (Engine::GraphemeCount(text) > Define::COMMENT_MAXCHAR) {
        // The field takes a few characters past the limit: the words are kept and the player told, not posted.
        if (settings.onRefused)
            settings.onRefused(Localize("{0}文字を超えています", Define::COMMENT_MAXCHAR));
        return;
    }
    // The text goes out as typed, without trimming. userInfo is the named player's code, or empty
    // when nobody is named.
    if (settings.onPostComment)
        settings.onPostComment(settings.threadId, text, userInfo, *attachItems);
}

void BbsCreateCommentLayer::OnClose()
{
    // Nothing would be lost if the field still matches tmpComment and no item is attached, so the
    // sheet closes without asking. After a revert tmpComment is empty, and only an empty field
    // matches.
    if (inputDescription->GetText() == tmpComment && attachItems->empty()) {
        CloseBaloon();
        Close();
        return;
    }
    // Has to come before the callback, because it is what puts the current text into tmpComment.
    // The sheet stays open here; the handler of onClose decides whether it goes.
    HideNativeText();
    if (settings.onClose)
        settings.onClose(settings.bbsName, tmpComment, settings.isOfficial, *attachItems);
}

// Attached items

void BbsCreateCommentLayer::AddItem()
{
    if (settings.onAddItem)
        settings.onAddItem(userInfo, *attachItems);
    HideNativeText();
}

void BbsCreateCommentLayer::ShowStrip(bool shown)
{
    SetShown(attachItemLayer, shown);
}

void BbsCreateCommentLayer::AttachItem(Ref<BbsItemList> items)
{
    // Replaces the whole list instead of adding to it, so callers pass the earlier items too. The
    // list is shared, not copied, and later deletions change it.
    attachItems = std::move(items);
    const Ref<Node> content = itemScrollRect->Content()->GetNode();
    content->DestroyChildren();
    ShowStrip(false);
    for (const ::bbs::BbsItemInfo& item : *attachItems) {
        const Ref<const ::master::ClientItemMst> master =
            settings.itemSetting ? settings.itemSetting(item.item_id()) : nullptr;
        // An item without master data gets no cell but stays in the list, so it still counts for
        // the post button and is still posted.
        if (!master)
            continue;
        const Ref<class AttachItem> cell = Instantiate(itemCell, content);
        cell->SetupItem(*master, {this, [this](const std::string& id) { DeleteItem(id); }}, settings.OnTapItemThumb,
                        true, false, 0);
        cell->GetNode().SetActive(true);
    }
    OnItemChange();
    // Both positions are set because the strip in use may be the horizontal or the vertical one.
    itemScrollRect->SetHorizontalNormalizedPosition(1);
    itemScrollRect->SetVerticalNormalizedPosition(1);
    RevertNativeText();
}

void BbsCreateCommentLayer::OnItemChange()
{
    // EnablePostButton reads this stored count, not the list, so each change to attachItems has to
    // end with a call to this method.
    valdateItem = attachItems->size();
    ShowStrip(!attachItems->empty());
    // Only what is attached can be taken off.
    SetShown(deleteAllButton, !attachItems->empty());
    EnablePostButton();
}

void BbsCreateCommentLayer::DeleteItem(const std::string& itemId)
{
    // If the same id is attached twice, only the first entry is removed. An unknown id leaves the
    // list as it is.
    const auto found = std::ranges::find(*attachItems, itemId, &::bbs::BbsItemInfo::item_id);
    if (found != attachItems->end())
        attachItems->erase(found);
    OnItemChange();
}

void BbsCreateCommentLayer::DeleteAllItems()
{
    attachItems->clear();
    itemScrollRect->Content()->GetNode().DestroyChildren();
    OnItemChange();
}

// The player named in a reply

void BbsCreateCommentLayer::OpenMention()
{
    if (settings.onMention)
        settings.onMention();
    if (ButtonColorList.size() > 1)
        mentionIcon->SetColor(ButtonColorList[1]);
    HideNativeText();
}

void BbsCreateCommentLayer::AddMention(const ::bbs::BbsUserInfo& user)
{
    // A player who has left cannot be named. An earlier mention stays as it was, and the parked
    // text returns at once.
    if (user.user_status_code() == ::profile_enum::SECEDED) {
        if (settings.mentionError)
            settings.mentionError();
        RevertNativeText();
        return;
    }
    userInfo = user.mycode();
    thumbnail1->SetTextureAsync(user.hom().thumb_url(), false, {}, false);
    thumbnail2->SetTextureAsync(user.pomlet().thumb_url(), false, {}, false);
    homName->SetText(OthersText(user.hom().name()));
    favoriteCategoryIcon->SetIcon(user.friend_tag_id());
    // A rank is looked up only for friends. The icon is hidden when there is no sprite, so
    // SetSprite is never given an empty one.
    const Ref<Sprite> rank =
        user.is_friend() ? friendPointRankIconSpriteHolder->Get(user.friend_point_rank()) : nullptr;
    SetShown(friendIcon, static_cast<bool>(rank));
    if (rank)
        friendIcon->SetSprite(rank);
    const Ref<Sprite> official = verificationIconSpriteHolder->Get(user.verification_icon_type());
    SetShown(officialIcon, static_cast<bool>(official));
    if (official)
        officialIcon->SetSprite(official);
    CloseBaloon();
    SetShown(mentionLayer, true);
}

void BbsCreateCommentLayer::DeleteMention()
{
    SetShown(mentionLayer, false);
    // Clearing the code is what drops the mention from the next post; hiding the layer changes
    // only the display.
    userInfo.clear();
}

// The saved comment's offer

void BbsTempCommentLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, okButton, cancelButton, title, comment, plainComment, threadTypeIcon, bbsThreadTypeSpriteHolder,
           attachItem, attachItemContent, attachItemArea);
}

Task<> BbsTempCommentLayer::OnOpen()
{
    closeButton->OnClick(this, [this] { Close(); });
    // The callback is read at the tap, not when the handler is connected, so Setup may run after
    // OnOpen. The close button calls neither callback.
    okButton->OnClick(this, [this] {
        if (onOk)
            onOk();
        Close();
    });
    cancelButton->OnClick(this, [this] {
        if (onCancel)
            onCancel();
        Close();
    });
    co_await AbstractSubLayer::OnOpen();
}

void BbsTempCommentLayer::Setup(const std::string& titleText, const std::string& commentText, bool isOfficial,
                                Callback<> ok, Callback<> cancel, const BbsItemList& items,
                                const BbsItemSetting& itemSetting, bool disableEmoji)
{
    onOk = std::move(ok);
    onCancel = std::move(cancel);
    SetShown(comment, !disableEmoji);
    SetShown(plainComment, disableEmoji);
    title->SetText(OthersText(titleText));
    const std::string shown = BbsShownText(commentText);
    // Both labels get the same text, and disableEmoji decides which of them is seen.
    comment->SetText(shown);
    plainComment->SetText(shown);
    const Ref<Sprite> icon =
        bbsThreadTypeSpriteHolder->Get(isOfficial ? BbsThreadType::Official : BbsThreadType::Personal);
    SetShown(threadTypeIcon, static_cast<bool>(icon));
    if (icon)
        threadTypeIcon->SetSprite(icon);
    const int count = static_cast<int>(items.size());
    for (int index = 0; index < count && index < Define::ATTACHITEM_DEFAULT_VIEW; ++index) {
        const Ref<const ::master::ClientItemMst> master =
            itemSetting ? itemSetting(items[static_cast<std::size_t>(index)].item_id()) : nullptr;
        if (!master)
            continue;
        const Ref<class AttachItem> cell = Instantiate(attachItem, attachItemContent);
        // The last visible cell stands for the rest. If the view limit were 4, then with 6 items
        // the cell at index 3 would be told to cover and given 2; with exactly 4 items no cell
        // covers.
        const bool covers = index == Define::ATTACHITEM_DEFAULT_VIEW - 1 && count > Define::ATTACHITEM_DEFAULT_VIEW;
        cell->SetupItem(*master, {}, {}, false, covers, count - Define::ATTACHITEM_DEFAULT_VIEW);
        cell->GetNode().SetActive(true);
    }
    SetShown(attachItemArea, count > 0);
}

} // namespace Verant::Pomlet
