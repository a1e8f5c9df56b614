/*
 * Fills a recycled list row from the entry that a getter callback returns for the row's index.
 * Initilize stores the getter, the listeners and the text and item settings, and UpdateData then
 * fetches the entry into currentData and redraws from it. Taps go through Report or
 * ExpandAttachItems, which read currentData when they run, so they act on the entry the row holds
 * at that moment.
 */
#include "app/board/lists/BbsBookmarkLayoutItem.h"

#include "app/board/AttachItem.h"
#include "app/board/BbsButtons.h"
#include "app/board/BbsCommentInfo.h"
#include "app/board/BbsThreadTypeSpriteHolder.h"
#include "app/friend/FriendFavoriteCategoryIcon.h"
#include "app/ui/items/SpriteHolder.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "app/ui/widgets/TranslationButton.h"
#include "bbs/bbs.pb.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(BbsBookmarkLayoutItem);

void BbsBookmarkLayoutItem::Describe(Fields& fields)
{
    BbsCommentCell::Describe(fields);
    FIELDS(bbsThreadTypeSpriteHolder, threadIcon, threadName, profileButton, viewCommentButton, newCountIcon,
           newCountText, bookmarkButton);
}

// Must run before the first UpdateData: without a getter the row gets no entry and stops before
// drawing one.
void BbsBookmarkLayoutItem::Initilize(GetElement element, BbsListButtonAction action, BbsTranslation translation,
                                      Callback<void(const std::string&)> onTapItemThumb, BbsItemSetting items, int size,
                                      bool noEmoji)
{
    getElement = std::move(element);
    buttonAction = std::move(action);
    onTranslation = std::move(translation);
    OnTapItemThumb = std::move(onTapItemThumb);
    itemSetting = std::move(items);
    fontSize = size;
    disableEmoji = noEmoji;
}

bool BbsBookmarkLayoutItem::UpdateData(int index)
{
    // The list's normal draw asks for images; UpdateDataToMeasure passes false instead, so that
    // finding a row's size does not request them.
    return UpdateData(index, true);
}

bool BbsBookmarkLayoutItem::UpdateData(int index, bool downloadImage)
{
    ApplyTextSettings(fontSize, disableEmoji);
    currentData = getElement ? getElement(index) : nullptr;
    // This and the Clear below come before the test for an entry, so a row left without one does
    // not keep the previous entry's attachments.
    DropPendingTranslation();
    attachRow.Clear();
    const ::bbs::CommentListInfo* entry = currentData ? currentData->CommentListInfo() : nullptr;
    if (!entry)
        return true;
    // Named after what it shows, so that a row can be found however the list has recycled it.
    GetNode().SetName(entry->comment_id());

    const ::bbs::ParentThreadInfo& thread = entry->thread_info();
    threadIcon->SetSprite(bbsThreadTypeSpriteHolder->Get(thread.is_official() ? BbsDefine::BbsThreadType::Official
                                                                              : BbsDefine::BbsThreadType::Personal));
    threadName->SetText(BbsShownText(thread.title()));

    const ::bbs::BbsUserInfo& writer = entry->user_info();
    // The picture's node is switched on or off on each draw, because a recycled row may come from
    // a writer whose address was filled or empty.
    thumbnail2->GetNode().SetActive(!writer.pomlet().thumb_url().empty());
    ShowWriterLine(writer, entry->create_time(), downloadImage, TagMark::WithRank);
    attachRow.Build(BbsCommentParts::AttachedItemIds(*entry), itemSetting, OnTapItemThumb,
                    {this, [this](const std::string&) { ExpandAttachItems(); }});

    // With 3 new replies the icon shows and the text reads "3"; with 0 the icon is off and the
    // text is left as it was.
    newCountIcon->SetActive(entry->new_num() > 0);
    if (entry->new_num() > 0)
        newCountText->SetText(std::to_string(entry->new_num()));

    profileButton->GetNode().SetActive(true);
    viewCommentButton->GetNode().SetActive(true);
    profileButton->SetOnClick(this, [this] { Report(BbsDefine::BbsPageButtonType::Profile); });
    viewCommentButton->SetOnClick(this, [this] { Report(BbsDefine::BbsPageButtonType::Childlist); });
    bookmarkButton->Setup(currentData, buttonAction);
    ShowTranslatableWords(entry->message(), thread.thread_id(), entry->comment_id(), onTranslation);
    return true;
}

void BbsBookmarkLayoutItem::Report(BbsDefine::BbsPageButtonType type)
{
    // Does nothing when the owner gave no listener or the row holds no entry.
    if (buttonAction && currentData)
        buttonAction(currentData, type);
}

void BbsBookmarkLayoutItem::ExpandAttachItems()
{
    // The entry is looked up again at the tap rather than captured while drawing, since the row
    // may have moved on to another index by then.
    const ::bbs::CommentListInfo* entry = currentData ? currentData->CommentListInfo() : nullptr;
    if (!entry)
        return;
    attachRow.Expand(BbsCommentParts::AttachedItemIds(*entry), itemSetting, OnTapItemThumb,
                     attachRow.attachItem->Rectangle().Height());
}

} // namespace Verant::Pomlet
