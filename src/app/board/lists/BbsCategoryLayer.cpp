/*
 * Shows threads grouped under category headings that fold and unfold. BbsCategoryLayer::Setup
 * passes the reply to BbsScrollLayout, which clones a heading and its thread rows from two
 * templates into one content node and files the rows in itemObjs by category name. A tap on a
 * heading comes back to OnAccordion with that name, while a tap on a row sends its thread id to
 * the caller's select callback. After Setup, UpdateData can correct a thread's comment count in
 * place without rebuilding the list.
 */
#include "app/board/lists/BbsCategoryLayer.h"

#include "app/ui/OthersText.h"
#include "app/ui/widgets/Q7Button.h"
#include "bbs/bbs.pb.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(BbsCategoryMainItem);
REGISTER_COMPONENT(BbsCategorySubItem);
REGISTER_COMPONENT(BbsScrollLayout);
REGISTER_COMPONENT(BbsCategoryLayer);

void BbsCategoryMainItem::Describe(Fields& fields)
{
    FIELDS(title, button);
}

void BbsCategoryMainItem::Initialize(const std::string& categoryName, Callback<void(const std::string&)> onAccordion)
{
    title->SetText(OthersText(categoryName));
    // The lambda holds its own copy of the raw name, which is the key in itemObjs; the displayed
    // title has gone through OthersText and must not be used for the lookup.
    button->SetOnClick(this, [onAccordion, categoryName] {
        if (onAccordion)
            onAccordion(categoryName);
    });
}

void BbsCategorySubItem::Describe(Fields& fields)
{
    FIELDS(title, count, button);
}

void BbsCategorySubItem::Initialize(const std::string& id, const std::string& titleText, int commentCount,
                                    Callback<void(const std::string&)> onSelect)
{
    threadId = id;
    GetNode().SetName(id);
    title->SetText(OthersText(titleText));
    UpdateCount(commentCount);
    button->SetOnClick(this, [this, onSelect] {
        if (onSelect)
            onSelect(threadId);
    });
}

void BbsCategorySubItem::UpdateCount(int commentCount)
{
    count->SetText(std::to_string(commentCount));
}

void BbsScrollLayout::Describe(Fields& fields)
{
    FIELDS(mainItem, subItem, content);
}

// Headings and rows are siblings under content, so their order on screen rests on the order of
// creation: a heading first, then its threads.
void BbsScrollLayout::Setup(const ::bbs::CategoryListReply& reply, Callback<void(const std::string&)> selectThread)
{
    for (const ::bbs::CategoryInfo& category : reply.category_infos()) {
        const Ref<BbsCategoryMainItem> heading = Instantiate(mainItem, content);
        heading->Initialize(category.category_name(), {this, [this](const std::string& name) { OnAccordion(name); }});
        heading->GetNode().SetActive(true);
        // A second category of the same name takes the first one's place.
        auto& rows = itemObjs[category.category_name()];
        rows.clear();
        for (const ::bbs::ThreadInfo& thread : category.threads()) {
            const Ref<BbsCategorySubItem> row = Instantiate(subItem, content);
            row->Initialize(thread.thread_id(), thread.title(), thread.comment_num(), selectThread);
            // Rows start folded, all in the same state, which OnAccordion relies on.
            row->GetNode().SetActive(false);
            rows.push_back(row);
        }
    }
    // The templates are hidden once cloning is done; the clones are unaffected, as each had its
    // own active state set above.
    mainItem->GetNode().SetActive(false);
    subItem->GetNode().SetActive(false);
}

void BbsScrollLayout::OnAccordion(const std::string& categoryName)
{
    const auto found = itemObjs.find(categoryName);
    // An unknown name or a category without threads is ignored, which also keeps front() below
    // from being called on an empty vector.
    if (found == itemObjs.end() || found->second.empty())
        return;
    // The first row speaks for its whole category, because the rows are switched together. With
    // three rows showing, open is true and all three are hidden; the next tap shows them again.
    const bool open = found->second.front()->GetNode().IsActiveSelf();
    for (const Ref<BbsCategorySubItem>& row : found->second)
        row->GetNode().SetActive(!open);
}

// Finds the row by thread id and changes its count, folded or not. A thread that is not listed
// changes nothing.
void BbsScrollLayout::UpdateData(const ::bbs::ThreadInfo& thread)
{
    for (const auto& [name, rows] : itemObjs) {
        for (const Ref<BbsCategorySubItem>& row : rows) {
            if (row->ThreadId() == thread.thread_id()) {
                row->UpdateCount(thread.comment_num());
                return;
            }
        }
    }
}

void BbsCategoryLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, bg, header, bbsScrollLayout);
}

Task<> BbsCategoryLayer::OnOpen()
{
    SafeAreaExpansionBottom(*RectTransform::Of(*bg));
    SafeAreaExpansionTop(*RectTransform::Of(*header));
    co_await AbstractSubLayer::OnOpen();
}

Task<> BbsCategoryLayer::OnClose(CloseMode mode)
{
    // The owner is told before the base class's closing is awaited, whatever the mode.
    if (onClose)
        onClose();
    co_await AbstractSubLayer::OnClose(mode);
}

void BbsCategoryLayer::Setup(const ::bbs::CategoryListReply& reply, Callback<void(const std::string&)> select,
                             Callback<> close)
{
    onClose = std::move(close);
    closeButton->SetOnClick(this, [this] { Close(); });
    OnSelectThread = std::move(select);
    bbsScrollLayout->Setup(reply, OnSelectThread);
}

void BbsCategoryLayer::UpdateData(const ::bbs::ThreadInfo& thread)
{
    bbsScrollLayout->UpdateData(thread);
}

} // namespace Verant::Pomlet
