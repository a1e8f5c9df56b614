/*
 * Edits one favourite tag: its name, and which friends carry it. Initialize sets the tag and the
 * callbacks and empties the list, Setup then shows the first page, and AddList appends later ones.
 * The layer sends nothing itself: saving, leaving, sorting and loading more go out through the
 * callbacks, and the owner answers with new pages or a new member map. That map,
 * memberFavoriteDic, decides the tick of each row, so the owner's picks survive a reload of the
 * list.
 */
#include "app/friend/FriendFavoriteCategoryLayer.h"

#include "app/core/text/TextValidator.h"
#include "app/friend/FriendFavoriteCategoryIcon.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/PomletScrollRefresh.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7InputField.h"
#include "engine/core/Unicode.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/ScrollView.h"
#include "enum/friend_enum.pb.h"
#include "friend/friend.pb.h"
#include "master/item_master.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(FriendFavoriteCategoryLayer);

namespace {

::friend_enum::FriendTagId TagIn(const FriendFavoriteCategoryLayer::Members& members, const std::string& mycode)
{
    // A friend missing from the map counts as carrying no tag.
    const auto* found = members.Find(mycode);
    return found ? *found : ::friend_enum::TAGID_NONE;
}

} // namespace

void FriendFavoriteCategoryLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(bg, closeButton, saveButton, saveDisable, favoriteCategoryIcon, categoryNameInput, sortSelectButton,
           sortTypeText, sortAscIconObject, sortDescIconObject, filterOn, listLayout, scrollRefresh, nodata);
}

Task<> FriendFavoriteCategoryLayer::OnOpen()
{
    SafeAreaExpansionBottom(*bg);
    // An edit that brings in an emoji is undone by putting back the last text that passed, so
    // "abc" with an emoji added becomes "abc" again.
    categoryNameInput->onValueChanged.Connect(this, [this](const std::string& text) {
        if (TextValidator::ContainsEmoji(text))
            categoryNameInput->SetText(validatedText);
        else
            validatedText = text;
    });
    closeButton->SetOnClick(this, [this] { Leave(); });
    saveButton->SetOnClick(this, [this] { Save(); });
    sortSelectButton->SetOnClick(this, [this] {
        if (actions.onSortTypeSelect)
            actions.onSortTypeSelect();
    });
    // A negative next_offset marks the last page, and before Setup there is no page at all;
    // neither asks for more. The owner gets the latest page, to continue from its offset.
    scrollRefresh->onMore.Connect(this, [this] {
        if (list && list->next_offset() >= 0 && actions.onMore)
            actions.onMore(list);
    });
    // The base opening is awaited last, so the handlers are already connected while it runs.
    co_await AbstractSubLayer::OnOpen();
}

void FriendFavoriteCategoryLayer::Initialize(const MasterHandler& master, ::friend_enum::FriendTagId tag,
                                             const std::string& tagName, Actions given)
{
    // Kept as a plain pointer and read again for each page, so the handler must outlive this
    // layer's use of it.
    masterHandler = &master;
    tagId = tag;
    actions = std::move(given);
    favoriteCategoryIcon->SetIcon(tag);
    // Set along with the input, since the silent update below does not pass through the change
    // handler. Otherwise the first rejected emoji would bring back an older text instead of this
    // tag's name.
    validatedText = tagName;
    categoryNameInput->SetTextWithoutNotify(tagName);
    filterOn->SetActive(false);
    FriendListRowContext context;
    context.buttonAction = actions.onButtonAction;
    context.getSendList = actions.getSendList;
    context.showFriendPoint = actions.showFriendPoint;
    context.screenSrcCode = actions.screenSrcCode;
    // Starts with no rows, so nothing of a previously edited tag stays visible until Setup brings
    // a page.
    listLayout->Setup({}, std::move(context));
    listLayout->ScrollRect().ScrollToTop();
}

std::vector<FriendFavoriteCategoryLayer::Row>
FriendFavoriteCategoryLayer::MakeRows(const ::friend_::ListReply& page) const
{
    std::vector<Row> rows;
    for (const ::friend_::FriendInfo& info : page.friend_infos()) {
        const auto& user = info.user_info();
        auto row = Make<FavoriteLayoutData>();
        row->listNo = info.list_no();
        row->mycode = user.mycode();
        row->verificationIconType = user.verification_icon_type();
        row->homName = user.hom().name();
        row->homThumbUrl = user.hom().thumb_url();
        row->pomletThumbUrl = user.pomlet_list().empty() ? std::string() : user.pomlet_list(0).thumb_url();
        row->isFriend = user.is_friend();
        row->createTime = info.create_time();
        row->friendPointRank = user.friend_point_rank();
        // The row's extra text is the name of the friend's tree; it is left unset when the friend
        // has none or the master data does not know it.
        if (masterHandler && !user.tree_item_id().empty())
            if (const auto tree = masterHandler->Item().GetOrDefault(user.tree_item_id()))
                row->otherText = tree->name();
        // favoriteId is whichever tag the friend carries, while the tick stands for the edited
        // one: with TAGID_0 open, a friend under TAGID_1 keeps that tag and shows unticked.
        row->favoriteId = TagIn(memberFavoriteDic, user.mycode());
        row->IsFavorite = row->favoriteId == tagId;
        rows.push_back(std::move(row));
    }
    return rows;
}

void FriendFavoriteCategoryLayer::Setup(Ref<const ::friend_::ListReply> page, const Members& members)
{
    list = std::move(page);
    memberFavoriteDic = members;
    friendInfoDatas = list ? MakeRows(*list) : std::vector<Row>{};
    listLayout->UpdateSource(friendInfoDatas, ListType::FriendFavorite);
    listLayout->ScrollRect().ScrollToTop();
    // An empty page is not yet an empty list: with no rows but a next_offset of 20 the notice
    // stays hidden, as more pages may bring friends.
    nodata->SetActive(friendInfoDatas.empty() && (!list || list->next_offset() < 0));
    scrollRefresh->Reset();
}

// Needs a page, unlike Setup, which accepts none. The new member map reaches the added rows here;
// rows already shown keep their ticks until UpdateUserFavoriteView.
void FriendFavoriteCategoryLayer::AddList(Ref<const ::friend_::ListReply> page, const Members& members)
{
    list = std::move(page);
    memberFavoriteDic = members;
    for (Row& row : MakeRows(*list))
        friendInfoDatas.push_back(std::move(row));
    listLayout->UpdateSource(friendInfoDatas, ListType::FriendFavorite);
}

void FriendFavoriteCategoryLayer::UpdateUserFavoriteView(const Members& members)
{
    memberFavoriteDic = members;
    ShowTicks();
}

void FriendFavoriteCategoryLayer::ShowTicks()
{
    // Changes the existing row objects and hands the same list over again, so ticking a friend
    // neither rebuilds the rows nor scrolls to the top as Setup does.
    for (const Row& row : friendInfoDatas)
        if (auto* favorite = dynamic_cast<FavoriteLayoutData*>(row.Get())) {
            favorite->favoriteId = TagIn(memberFavoriteDic, row->mycode);
            favorite->IsFavorite = favorite->favoriteId == tagId;
        }
    listLayout->UpdateSource(friendInfoDatas, ListType::FriendFavorite);
}

void FriendFavoriteCategoryLayer::SetupSortType(const std::string& label, bool isAsc, bool isFilterOn)
{
    sortTypeText->SetText(label);
    sortAscIconObject->SetActive(isAsc);
    sortDescIconObject->SetActive(!isAsc);
    filterOn->SetActive(isFilterOn);
}

// AddList does not reset the scroll refresh, so this is the call that does it after further
// loading.
void FriendFavoriteCategoryLayer::Reloaded()
{
    scrollRefresh->Reset();
}

::friend_enum::FriendTagId FriendFavoriteCategoryLayer::TagId() const
{
    return static_cast<::friend_enum::FriendTagId>(tagId);
}

void FriendFavoriteCategoryLayer::Update()
{
    const std::string& name = categoryNameInput->GetText();
    // Asked anew on each update, because the answer depends on the typed name and on picks the
    // owner keeps. A blank name cannot be saved even when something changed.
    const bool canSave = actions.isNeedSave && actions.isNeedSave(TagId(), name) && !IsBlank(name);
    SetSwitchedOn(*saveButton, canSave, OffTap::TellsWhy, saveDisable.Get());
}

void FriendFavoriteCategoryLayer::Save()
{
    const std::string& name = categoryNameInput->GetText();
    // Checks the name again instead of relying on the button's state.
    if (IsBlank(name) || !actions.onSave)
        return;
    actions.onSave(TagId(), name);
}

void FriendFavoriteCategoryLayer::Leave()
{
    // Passes the name as typed, saved or not, and does not close the layer: what happens next is
    // up to the owner.
    if (actions.onClose)
        actions.onClose(TagId(), categoryNameInput->GetText());
}

// A back key pressed before the layer's transition has finished is ignored.
void FriendFavoriteCategoryLayer::OnBack(BackReason reason)
{
    // Only the back key leaves; a tap beside the editor would lose the ticks too easily.
    if (reason == BackReason::BackKey && IsTransitionFinished())
        Leave();
}

} // namespace Verant::Pomlet
