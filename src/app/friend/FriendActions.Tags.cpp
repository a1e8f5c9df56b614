/*
 * Manages the favourite tags: a list of them and an editor that puts friends under one. Two
 * dictionaries on `handler` carry an edit: memberFavoriteInfoDic has the tag known from the
 * server, newMemberFavoriteDic the tag wanted after saving. Loaded pages fill both, a tick changes
 * the wanted tag, and comparing the two decides whether a save is needed and which friends are
 * sent. After saving, the tags are fetched again, because CurrentTagName reads the stored list.
 */
#include "app/friend/FriendActions.h"

#include "app/friend/FriendDefine.h"

#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/layer/ToastType.h"
#include "app/friend/FriendFavoriteCategoryLayer.h"
#include "app/friend/FriendFavoriteLayer.h"
#include "app/friend/FriendListCache.h"
#include "app/friend/FriendListHeader.h"
#include "app/friend/FriendLists.h"
#include "app/friend/VisitableListHeader.h"
#include "app/localization/LocalizeManager.h"
#include "app/network/INetworkHandler.h"
#include "app/sound/ISoundHandler.h"
#include "app/sound/SoundTypes.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/ui/ticker/GlobalTelopBar.h"
#include "engine/core/Shared.h"
#include "enum/friend_enum.pb.h"
#include "enum/profile_enum.pb.h"
#include "friend/friend.pb.h"
#include "friend/tag.client.h"

// Favourite tags: the tag list, the requests that name tags and put friends under them, and the editor of one tag.
namespace Verant::Pomlet {

namespace {

using ListType = FriendListLayoutData::ListType;

} // namespace

// Requests

Task<Ref<const ::friend_::GetTagStateListReply>> FriendActions::GetTagStateListRequest()
{
    const auto keep = Keep();
    const auto result = co_await handler.Network().AsyncUnaryCallTask(
        [](CallInvoker& invoker) { return ::friend_::TagClient(invoker).GetTagStateList({}); });
    if (result.Error)
        co_return nullptr;
    // Copied because NameUnnamedTags writes into the reply.
    auto reply = MakeShared<::friend_::GetTagStateListReply>(*result.Result);
    FriendDefine::NameUnnamedTags(*reply);
    co_return reply;
}

Task<Ref<const ::friend_::ChangeTagPropertiesReply>>
FriendActions::RequestTagNameChange(::friend_enum::FriendTagId tagId, std::string tagName)
{
    // Leaves the stored tag list alone; the new name reaches CurrentTagName through the
    // RefreshTags that follows a save.
    const auto keep = Keep();
    ::friend_::ChangeTagPropertiesRequest request;
    request.set_tag_id(tagId);
    request.set_tag_name(tagName);
    const auto result = co_await handler.Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::friend_::TagClient(invoker).ChangeTagProperties(request); });
    co_return result.Error ? nullptr : Ref<const ::friend_::ChangeTagPropertiesReply>(result.Result);
}

Task<Ref<const ::friend_::AssociateTagToFriendsReply>>
FriendActions::RequestTagMemberChange(::friend_enum::FriendTagId tagId, std::vector<std::string> addMycodeList,
                                      std::vector<std::string> deleteMycodeList)
{
    // Puts the first list of friends under the tag and takes the second out, in one request. A
    // null result means that the call failed, and then the friend cache is not marked for an
    // update.
    const auto keep = Keep();
    ::friend_::AssociateTagToFriendsRequest request;
    request.set_tag_id(tagId);
    for (std::string& mycode : addMycodeList)
        request.add_tgt_mycode_list(std::move(mycode));
    for (std::string& mycode : deleteMycodeList)
        request.add_dissociation_mycode_list(std::move(mycode));
    const auto result = co_await handler.Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::friend_::TagClient(invoker).AssociateTagToFriends(request); });
    if (result.Error)
        co_return nullptr;
    FriendListCacheProxy::Instance().SetCacheUpdateFlag();
    co_return Ref<const ::friend_::AssociateTagToFriendsReply>(result.Result);
}

Task<> FriendActions::RefreshTags()
{
    // A failed fetch keeps the last good list: the sort popup and the editor still name the tags.
    if (const auto tags = co_await GetTagStateListRequest()) {
        // Stored even if the tag list layer has closed, since CurrentTagName needs it too.
        handler.tagStateListReply = tags;
        if (const auto favorites = handler.friendFavoriteLayer.Lock())
            favorites->UpdateList(*tags);
    }
}

// The tag list

void FriendActions::OnOpenFriendFavorite()
{
    OpenFriendFavoriteFlow().Forget();
}

Task<> FriendActions::OpenFriendFavoriteFlow()
{
    const auto keep = Keep();
    handler.helpPage = ExternalUrlPage::HelpFriendFavorite;
    // Stays on while the tag list is open; CloseFriendFavorite turns it off.
    handler.isUseFavoriteSetting = true;
    co_await handler.ShowTicker(static_cast<int>(GlobalTelopBar::ShowType::Default), true);
    handler.favoriteSetting->Initialize(::friend_enum::FRIEND_DESC, std::nullopt);
    const auto favorites = co_await handler.LayerHandler().AddLayerAsync<FriendFavoriteLayer>(
        LayerType::Middle, SubLayerType::FriendFavoriteLayer);
    // Stored before RefreshTags, which finds the layer through `handler` to fill it.
    handler.friendFavoriteLayer = favorites;
    // The saved filter is dropped along with the reset above, so the screen opens unfiltered.
    handler.LocalData().DeleteKey(LocalSaveKey::FriendFavoriteFilterTreeIds);
    favorites->Setup(
        {this, [this](::friend_enum::FriendTagId tagId) { OnOpenFriendFavoriteCategoryLayer(tagId).Forget(); }},
        {this, [this] { handler.OpenHelp(); }}, {this, [this] { CloseFriendFavorite(); }});
    handler.BringTickerToFront();
    co_await RefreshTags();
}

// Puts the friend list's own filter back, then reloads whichever list lies underneath. The header
// that exists tells which one it is and which help page applies.
void FriendActions::CloseFriendFavorite()
{
    handler.treeIdListForSave = handler.StoredFriendTreeIds();
    handler.isUseFavoriteSetting = false;
    ILayerHandler& layers = handler.LayerHandler();
    // With no list underneath there is nothing to reload, but the favourite mode has already been
    // left.
    if (!layers.Exists(LayerType::Middle, SubLayerType::FriendListLayer))
        return;
    if (const auto head = handler.friendListHeader.Lock();
        head && layers.Exists(LayerType::Middle, SubLayerType::FriendListHeader)) {
        handler.helpPage = ExternalUrlPage::HelpFriend;
        // A search that was active before is repeated; an empty search text loads the whole friend
        // list.
        handler.lists->LoadFriendList(handler.searchText.empty() ? ListType::Friend : ListType::SearchInFriend);
        return;
    }
    if (layers.Exists(LayerType::Middle, SubLayerType::VisitableListHeader)) {
        handler.helpPage = ExternalUrlPage::HelpPhotoVisitableList;
        handler.lists->LoadFriendList(ListType::Friend);
    }
}

// The editor

std::string FriendActions::CurrentTagName(::friend_enum::FriendTagId tagId) const
{
    // An empty name stands for both a missing list and an unknown tag. The name is returned by
    // value, so it outlives a refresh of the stored list.
    if (handler.tagStateListReply)
        for (const auto& state : handler.tagStateListReply->tag_state_list())
            if (state.tag_id() == tagId)
                return state.tag_name();
    return {};
}

// Opens the editor on one tag with its name and sort state, then loads the first page of friends.
// Without any tags it closes the editor again.
Task<> FriendActions::OnOpenFriendFavoriteCategoryLayer(::friend_enum::FriendTagId tagId)
{
    const auto keep = Keep();
    const auto editor = co_await handler.LayerHandler().AddLayerAsync<FriendFavoriteCategoryLayer>(
        LayerType::Middle, SubLayerType::FriendFavoriteCategoryLayer);
    handler.friendFavoriteCategoryLayer = editor;
    // Both start empty, so ticks from an earlier edit cannot count as changes in this one.
    handler.memberFavoriteInfoDic = {};
    handler.newMemberFavoriteDic = {};
    // Fetched only when no list is stored yet, for example after the fetch on opening the tag list
    // failed.
    if (!handler.tagStateListReply)
        if (const auto tags = co_await GetTagStateListRequest())
            handler.tagStateListReply = tags;
    if (!handler.tagStateListReply || handler.tagStateListReply->tag_state_list().empty()) {
        editor->Close();
        co_return;
    }
    FriendFavoriteCategoryLayer::Actions actions;
    // Callbacks that return a value check the weak reference themselves: once this object is gone,
    // this one reports no need to save and getSendList gives null.
    actions.isNeedSave = [self = Weak(this)](::friend_enum::FriendTagId tag, const std::string& name) {
        return self && self->IsFavoriteNeedSave(tag, name);
    };
    actions.onSave = {this,
                      [this](::friend_enum::FriendTagId tag, const std::string& name) { OnSaveFavorite(tag, name); }};
    actions.onClose = {
        this, [this](::friend_enum::FriendTagId tag, const std::string& name) { OnCloseFavorite(tag, name).Forget(); }};
    actions.onSortTypeSelect = {this, [this] { OnTapFriendFavoriteSort(); }};
    actions.onButtonAction = {
        this, [this](Row row, FriendListButtonType button) { handler.lists->OnButtonAction(std::move(row), button); }};
    actions.onMore = {
        this, [this](Ref<const ::friend_::ListReply> last) { OnMoreLoadFriendFavoriteList(std::move(last)).Forget(); }};
    actions.getSendList = [self = Weak(this)]() -> const std::vector<Row>* {
        return self ? &self->GetSendList() : nullptr;
    };
    actions.showFriendPoint = {this, [this](const std::string& mycode, ::profile_enum::ScreenSrcCode screen,
                                            const Row& row) { OpenFriendPoint(mycode, screen, row); }};
    actions.screenSrcCode = ::profile_enum::FRIEND_LIST;
    editor->Initialize(handler.Master(), tagId, CurrentTagName(tagId), std::move(actions));
    editor->SetupSortType(FriendDefine::GetOrderTypeName(handler.favoriteSetting->OrderType()),
                          handler.favoriteSetting->IsOrderTypeAsc(), handler.favoriteSetting->IsOnFilter());
    ::friend_::FriendListParam request;
    request.mutable_list_param()->set_limit(handler.numberOfTime);
    const auto page = co_await handler.lists->GetListData(std::move(request), ListType::FriendFavorite);
    if (!page)
        co_return;
    // Friends already present are skipped, so a tick made while the page was loading is not
    // overwritten by the server's tag.
    for (const auto& info : page->friend_infos())
        if (info.has_user_info() && !handler.memberFavoriteInfoDic.Contains(info.user_info().mycode())) {
            handler.memberFavoriteInfoDic.Set(info.user_info().mycode(), info.user_info().friend_tag_id());
            handler.newMemberFavoriteDic.Set(info.user_info().mycode(), info.user_info().friend_tag_id());
        }
    // Looked up again because the editor may have closed during the request.
    if (const auto open = handler.friendFavoriteCategoryLayer.Lock())
        open->Setup(page, handler.newMemberFavoriteDic);
}

Task<> FriendActions::OnMoreLoadFriendFavoriteList(Ref<const ::friend_::ListReply> listReply)
{
    const auto keep = Keep();
    ::friend_::FriendListParam request;
    request.mutable_list_param()->set_offset(listReply->next_offset());
    request.mutable_list_param()->set_limit(handler.numberOfTime);
    const auto page = co_await handler.lists->GetListData(std::move(request), ListType::FriendFavorite);
    if (!page)
        co_return;
    for (const auto& info : page->friend_infos()) {
        const std::string& mycode = info.user_info().mycode();
        // The two dictionaries are checked separately, and existing entries stay, so loading more
        // keeps pending ticks.
        if (!handler.memberFavoriteInfoDic.Contains(mycode))
            handler.memberFavoriteInfoDic.Set(mycode, info.user_info().friend_tag_id());
        if (!handler.newMemberFavoriteDic.Contains(mycode))
            handler.newMemberFavoriteDic.Set(mycode, info.user_info().friend_tag_id());
    }
    if (const auto editor = handler.friendFavoriteCategoryLayer.Lock()) {
        editor->AddList(page, handler.newMemberFavoriteDic);
        editor->Reloaded();
    }
}

// Toggles a friend for the tag being edited. While editing B, a friend with tag A on the server
// goes to B and back to A; one with B on the server goes to none and back to B.
void FriendActions::UpdateUserFavoriteCategory(const std::string& mycode)
{
    const auto editor = handler.friendFavoriteCategoryLayer.Lock();
    if (!editor)
        return;
    const ::friend_enum::FriendTagId edited = editor->TagId();
    auto* pending = handler.newMemberFavoriteDic.Find(mycode);
    if (!pending) {
        // A friend not loaded yet counts as untagged on the server, so this first tick shows up as
        // a change and a second one undoes it.
        handler.newMemberFavoriteDic.Set(mycode, edited);
        handler.memberFavoriteInfoDic.Set(mycode, ::friend_enum::TAGID_NONE);
    } else if (const auto* server = handler.memberFavoriteInfoDic.Find(mycode)) {
        // Unticking gives back the tag the friend had on the server, unless that was this one.
        if (*pending == edited)
            *pending = *server == edited ? ::friend_enum::TAGID_NONE : *server;
        else
            *pending = edited;
    }
    editor->UpdateUserFavoriteView(handler.newMemberFavoriteDic);
}

// Compares wanted and known tags, so ticking and unticking the same friend leaves nothing to save.
bool FriendActions::MembersChanged() const
{
    for (const auto& [mycode, tag] : handler.newMemberFavoriteDic) {
        const auto* server = handler.memberFavoriteInfoDic.Find(mycode);
        if (!server || *server != tag)
            return true;
    }
    return false;
}

bool FriendActions::IsFavoriteNeedSave(::friend_enum::FriendTagId tagId, const std::string& categoryName) const
{
    return categoryName != CurrentTagName(tagId) || MembersChanged();
}

void FriendActions::OnSaveFavorite(::friend_enum::FriendTagId tagId, const std::string& tagName)
{
    // An empty name is refused even when members changed; a save without changes gets the same
    // sound.
    if (tagName.empty() || !IsFavoriteNeedSave(tagId, tagName)) {
        handler.soundHandler.PlaySystemSe(SeType::NG);
        return;
    }
    handler.soundHandler.PlaySystemSe(SeType::OK);
    OnFavoriteSaveAfter(tagId, tagName).Forget();
}

// Sends the changed name and the changed members as separate requests. The name is taken by value
// because the flow outlives the call that started it.
Task<> FriendActions::OnFavoriteSaveAfter(::friend_enum::FriendTagId tagId, std::string newTagName)
{
    const auto keep = Keep();
    bool allAnswered = true;
    if (newTagName != CurrentTagName(tagId))
        allAnswered = static_cast<bool>(co_await RequestTagNameChange(tagId, newTagName)) && allAnswered;
    if (MembersChanged()) {
        std::vector<std::string> added;
        std::vector<std::string> removed;
        // While editing B, a wanted B over a known A is an addition, and no wanted tag over a
        // known B is a removal. A friend whose tags agree goes into neither list.
        for (const auto& [mycode, tag] : handler.newMemberFavoriteDic) {
            const auto* found = handler.memberFavoriteInfoDic.Find(mycode);
            const auto server = found ? *found : ::friend_enum::TAGID_NONE;
            if (tag == tagId && server != tagId)
                added.push_back(mycode);
            else if (tag == ::friend_enum::TAGID_NONE && server != ::friend_enum::TAGID_NONE)
                removed.push_back(mycode);
        }
        // The request stands left of the &&, so it is sent even when renaming failed.
        if (!added.empty() || !removed.empty())
            allAnswered = static_cast<bool>(co_await RequestTagMemberChange(tagId, added, removed)) && allAnswered;
    }
    // Closes whatever the answers were; the toast is what tells that everything was saved.
    if (const auto editor = handler.friendFavoriteCategoryLayer.Lock())
        editor->Close();
    if (allAnswered)
        handler.LayerHandler().AddToast(ToastType::Check, Localize("変更を保存しました"));
    co_await RefreshTags();
}

Task<> FriendActions::OnCloseFavorite(::friend_enum::FriendTagId tagId, std::string categoryName)
{
    const auto keep = Keep();
    // With nothing to save the editor closes without asking.
    if (!IsFavoriteNeedSave(tagId, categoryName)) {
        if (const auto editor = handler.friendFavoriteCategoryLayer.Lock())
            editor->Close();
        co_return;
    }
    const auto popup = co_await handler.LayerHandler().AddPopupLayer();
    popup->SetupSelect(Localize("編集した内容を保存せず、\n終了してよろしいですか？"),
                       {this, [this](bool yes) {
                            // Answering no keeps the editor and its pending ticks; yes closes it
                            // without sending anything.
                            if (!yes)
                                return;
                            if (const auto editor = handler.friendFavoriteCategoryLayer.Lock())
                                editor->Close();
                        }});
}

} // namespace Verant::Pomlet
