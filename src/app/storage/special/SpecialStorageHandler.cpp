/*
 * Runs the flow in which a gift's player picks one creature and receives it.
 * OpenSpecialStorageList stores the gift's key, item and callback, then UpdateSpecialStorageList
 * fetches the kinds and creates or refreshes the list. From there the popups for candidates,
 * confirmation and result follow, with ReceivePomlet making the claim on the server between the
 * last two. Each step is a coroutine started with Forget, so the layers or the whole list may be
 * gone when an await returns; unLoaded and the layer references are tested for that.
 */
#include "app/storage/special/SpecialStorageHandler.h"

#include "app/core/LocalSaveKey.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/master/MasterHandler.h"
#include "app/master/creatures/PomletMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/account/PomletColors.h"
#include "app/network/INetworkHandler.h"
#include "app/sound/ISoundHandler.h"
#include "app/sound/SoundTypes.h"
#include "app/storage/special/SpecialStorageFilterPopupLayer.h"
#include "app/storage/special/SpecialStorageHelpPopupLayer.h"
#include "app/storage/special/SpecialStorageListLayer.h"
#include "app/storage/special/SpecialStorageSelectConfirmPopupLayer.h"
#include "app/storage/special/SpecialStorageSelectPopupLayer.h"
#include "app/storage/special/SpecialStorageSelectResultPopupLayer.h"
#include "app/ui/ticker/GlobalTelopBar.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/core/ScopeGuard.h"
#include "enum/item_type.pb.h"
#include "master/pomlet_master.pb.h"
#include "pomlet/storage.client.h"

namespace Verant::Pomlet {

using namespace SpecialStorageDefines;

SpecialStorageHandler::SpecialStorageHandler(IAppHandlers& appHandlers, ISoundHandler& sound,
                                             Callback<void(const std::string&)> scheme,
                                             ThumbnailCreator::PomletUpload upload,
                                             ThumbnailCreator::RemoveCache removeCache)
    : AbstractHandler(appHandlers),
      soundHandler(sound),
      onScheme(std::move(scheme)),
      uploadThumbnail(std::move(upload)),
      removeThumbnailCacheFunc(std::move(removeCache))
{}

void SpecialStorageHandler::OpenSpecialStorageList(std::string key, std::string item, ::item_type_enum::ItemType type,
                                                   Callback<> finish)
{
    // Clears the mark that OnClose or Unload left from an earlier visit; while it is set,
    // UpdateSpecialStorageList drops its reply and no list opens.
    unLoaded = false;
    if (key.empty() || item.empty())
        return;
    giftKey = std::move(key);
    itemId = std::move(item);
    itemType = type;
    onFinish = std::move(finish);
    // The sort is stored by its name. With nothing stored the default's name is parsed, and a
    // stored text that names no sort gives NONE.
    const SpecialStorageDefines::SortType sort = SpecialStorageDefines::ParseSortType(
        LocalData().GetString(LocalSaveKey::SpecialStorageSortType, EnumName(DEFAULT_SORT_TYPE)));
    // Only the sort is remembered; both families are listed at first.
    filterSetting = Setting(sort, true, true);
    UpdateSpecialStorageList(filterSetting, itemType).Forget();
}

Task<Ref<const ::pomlet::GetSpReceivablePomletKindListResultData>>
SpecialStorageHandler::GetSpecialStorageList(Setting setting)
{
    ::pomlet::GetSpReceivablePomletKindListParam request;
    request.set_gift_key(giftKey);
    *request.mutable_sort_info() = GetProtoSortType(setting.Sort());
    auto& filter = *request.mutable_filter_info();
    // The setting says which families are listed, while the request asks for one family
    // exclusively, so both listed must become neither flag. True and true gives false and false;
    // true and false gives true and false.
    filter.set_radidiviv_only(setting.RadidivivOnly() && !setting.DozodozazOnly());
    filter.set_dozodozaz_only(setting.DozodozazOnly() && !setting.RadidivivOnly());
    // The lambda keeps its own copy of the request, so the call does not depend on this local.
    const auto result = co_await Network().AsyncUnaryCallTask([request](CallInvoker& invoker) {
        return ::pomlet::StorageClient(invoker).GetSpReceivablePomletKindList(request);
    });
    // An error becomes null, which callers must test before reading the reply.
    co_return result.Error ? nullptr : result.Result;
}

Task<Ref<const ::pomlet::GetSpReceivablePomletListResultData>>
SpecialStorageHandler::GetSpecialStoragePomletList(std::string pomletId)
{
    ::pomlet::GetSpReceivablePomletListRequestParam request;
    request.set_pomlet_id(pomletId);
    request.set_gift_key(giftKey);
    const auto result = co_await Network().AsyncUnaryCallTask([request](CallInvoker& invoker) {
        return ::pomlet::StorageClient(invoker).GetSpReceivablePomletList(request);
    });
    co_return result.Error ? nullptr : result.Result;
}

// The server supplies only the id and the family here; the name, size and description come from
// the local master data.
SpecialStorageHandler::Kind
SpecialStorageHandler::CreateStorageLayoutData(const ::pomlet::SpReceivablePomletKindInfo& info,
                                               const ::master::ClientPomletMaster& species)
{
    return {.pomletId = info.pomlet_id(),
            .name = species.name(),
            .scientificName = species.scientific_name(),
            .size = species.size(),
            .description = species.description(),
            .isRadidiviv = info.radidiviv_pomlet()};
}

// Serves both the first opening and each change of sort or filter: an existing list layer gets new
// rows, otherwise one is added and wired. The heading and the filter button are set at the end for
// both paths.
Task<> SpecialStorageHandler::UpdateSpecialStorageList(Setting setting, ::item_type_enum::ItemType type)
{
    const auto reply = co_await GetSpecialStorageList(setting);
    if (!reply) {
        if (onFinish)
            onFinish();
        co_return;
    }
    // A reply for a list that was closed meanwhile must not open it again.
    if (unLoaded)
        co_return;
    std::vector<Kind> rows;
    for (const ::pomlet::SpReceivablePomletKindInfo& info : reply->special_list()) {
        // A kind that the master lacks has no name or picture to show.
        if (const auto species = Master().Pomlet().GetOrDefault(info.pomlet_id()))
            rows.push_back(CreateStorageLayoutData(info, *species));
    }

    if (specialStorageListLayer) {
        specialStorageListLayer->UpdateList(std::move(rows));
    } else {
        // The layer reference is still empty while the layer loads, so a second call in that time
        // would add another list. isOpening makes that call return.
        if (isOpening)
            co_return;
        // The guard is in place before the await so that a failure to add the layer does not leave
        // isOpening set, which would block later openings.
        Hold opening({this, [this] { isOpening = false; }});
        isOpening = true;
        const auto layer = co_await LayerHandler().AddLayerAsync<SpecialStorageListLayer>(
            LayerType::Middle, SubLayerType::SpecialStorageListLayer);
        opening.Release();
        specialStorageListLayer = layer;
        layer->Setup(
            std::move(rows),
            {this, [this](Kind kind,
                          bool isReload) { OpenSpecialStorageSelectPopupLayer(std::move(kind), isReload).Forget(); }},
            {this, [this] { OpenSortLayer().Forget(); }}, {this, [this] { OpenHelp().Forget(); }},
            {this, [this] { OnClose(); }}, type);
        ShowFirstTimeHelp(type);
        const auto ticker = co_await LayerHandler().GetContentsTelopBarAsync();
        telopBar = ticker;
        if (ticker)
            ticker->ShowTelopBar(GlobalTelopBar::ShowType::Default, &UserModel().Notice(),
                                 GlobalTelopBar::LayerType::Common);
    }
    // Tested again because the awaits above let other code run, and the list may have been closed
    // in the meantime.
    if (!specialStorageListLayer)
        co_return;
    specialStorageListLayer->SetSortName(setting.Sort());
    specialStorageListLayer->UpdateFilterButton(filterSetting.IsFilterOn());
    if (telopBar)
        telopBar->GetNode().SetAsLastSibling();
    specialStorageListLayer->Reloaded();
}

// Opens the help by itself once for each of the two cage items, which have separate keys, so
// having seen one does not suppress the other. Other item types return before anything is saved.
void SpecialStorageHandler::ShowFirstTimeHelp(::item_type_enum::ItemType type)
{
    LocalSaveKey key{};
    if (type == ::item_type_enum::FUNCTION_SELECT_POMLET_CAGE)
        key = LocalSaveKey::IsFirstTimeShowSpecialStorageList;
    else if (type == ::item_type_enum::FUNCTION_SELECT_POMLET_CAGE_LIGHT)
        key = LocalSaveKey::IsFirstTimeShowSpecialStorageListLight;
    else
        return;
    // Read before the write below: a missing key counts as the first time, and the flag is false
    // from then on.
    const bool first = LocalData().GetBool(key, true);
    LocalData().SetBool(key, false);
    LocalData().Save();
    if (first)
        OpenHelp().Forget();
}

Task<> SpecialStorageHandler::OpenSortLayer()
{
    const auto popup = co_await LayerHandler().AddLayerAsync<SpecialStorageFilterPopupLayer>(
        LayerType::Front, SubLayerType::SpecialStorageFilterPopupLayer);
    popup->Setup(filterSetting, {this, [this](Setting setting) { OnSelectSortSetting(setting); }});
}

// Remembers the whole setting for this visit but saves only the sort. The heading and filter
// button change at once, ahead of the server's reply, and the request that follows brings the
// matching rows.
void SpecialStorageHandler::OnSelectSortSetting(Setting setting)
{
    filterSetting = setting;
    LocalData().SetString(LocalSaveKey::SpecialStorageSortType, EnumName(setting.Sort()));
    LocalData().Save();
    if (specialStorageListLayer) {
        specialStorageListLayer->SetSortName(setting.Sort());
        specialStorageListLayer->UpdateFilterButton(filterSetting.IsFilterOn());
    }
    UpdateSpecialStorageList(setting, itemType).Forget();
}

// Fetches the candidates of one kind, then either refreshes the open popup or adds a new one. The
// popup's reload callback comes back here with isReload true and its own copy of the kind.
Task<> SpecialStorageHandler::OpenSpecialStorageSelectPopupLayer(Kind kind, bool isReload)
{
    const auto reply = co_await GetSpecialStoragePomletList(kind.pomletId);
    // Without candidates there is nothing to choose, so the flow ends: the layers close and
    // onFinish is told.
    if (!reply) {
        OnFinish({});
        co_return;
    }
    if (unLoaded)
        co_return;
    if (isReload) {
        // The player may have closed the popup while the new candidates were on their way.
        if (specialStorageSelectPopupLayer)
            specialStorageSelectPopupLayer->Reload(reply).Forget();
        co_return;
    }
    const auto popup = co_await LayerHandler().AddLayerAsync<SpecialStorageSelectPopupLayer>(
        LayerType::Front, SubLayerType::SpecialStorageSelectPopupLayer);
    specialStorageSelectPopupLayer = popup;
    popup
        ->Setup(kind, reply,
                {this,
                 [this](Kind chosen, Candidate candidate, Ref<Texture> texture) {
                     // The candidate's texture travels along through confirmation and claim to the
                     // result popup, which can show it without another load.
                     OpenSpecialStorageSelectConfirmPopupLayer(std::move(chosen), std::move(candidate),
                                                               std::move(texture))
                         .Forget();
                 }},
                {this, [this, kind] { OpenSpecialStorageSelectPopupLayer(kind, true).Forget(); }})
        .Forget();
}

Task<> SpecialStorageHandler::OpenSpecialStorageSelectConfirmPopupLayer(Kind kind, Candidate candidate,
                                                                        Ref<Texture> texture)
{
    const auto popup = co_await LayerHandler().AddLayerAsync<SpecialStorageSelectConfirmPopupLayer>(
        LayerType::Front, SubLayerType::SpecialStorageSelectConfirmPopupLayer);
    popup->Setup(std::move(kind), std::move(candidate), std::move(texture),
                 {this, [this](Kind chosen, Candidate picked, Ref<Texture> picture) {
                      ReceivePomlet(std::move(chosen), std::move(picked), std::move(picture)).Forget();
                  }});
}

// Claims the candidate on the server, records the creature locally, renews its picture and then
// shows the result. The local record comes before the first unLoaded test, so closing the list
// during the request does not lose it.
Task<> SpecialStorageHandler::ReceivePomlet(Kind kind, Candidate candidate, Ref<Texture> texture)
{
    ::pomlet::ReceiveSpPomletRequestParam request;
    request.set_receive_id(candidate.receive_id());
    request.set_gift_key(giftKey);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::pomlet::StorageClient(invoker).ReceiveSpPomlet(request); });
    if (result.Error) {
        OnFinish({});
        co_return;
    }
    // The creature is the player's on the server now, whether or not the list is still open, and the gift box must
    // learn that its gift is used.
    UserModel().Operator().UpsertPomletProperty(result.Result->pomlet_info());
    if (unLoaded) {
        if (onFinish)
            onFinish();
        co_return;
    }
    co_await RenewThumbnail(result.Result->pomlet_info());
    // Making and uploading the picture takes time in which the list may close, so the test is
    // repeated before a popup is added. onFinish is still called, as the gift has been used by
    // now.
    if (unLoaded) {
        if (onFinish)
            onFinish();
        co_return;
    }
    const auto popup = co_await LayerHandler().AddLayerAsync<SpecialStorageSelectResultPopupLayer>(
        LayerType::Front, SubLayerType::SpecialStorageSelectResultPopupLayer);
    // The two callbacks are the popup's two ways out: one ends through onFinish, the other passes
    // a scheme to onScheme.
    popup->Setup(kind, std::move(texture), {this, [this] { OnFinish({}); }},
                 {this, [this] { OnFinish("jump/Pot/storage"); }});
    soundHandler.PlaySystemSe(SeType::ItemGetSuperRare);
}

Task<> SpecialStorageHandler::RenewThumbnail(::pomlet::PomletInfo pomlet)
{
    // Without its picture the creature shows its species' one; the welcome goes on regardless.
    const auto creator = Make<ThumbnailCreator>(nullptr, uploadThumbnail, removeThumbnailCacheFunc);
    // Held until the coroutine ends, so the creator is disposed of after success and failure
    // alike.
    const auto disposer = creator->DisposeOnExit();
    try {
        co_await creator->CreateAndUploadPomletThumbnail(std::move(pomlet));
    } catch (const std::exception& error) {
        // Logged and swallowed, since the creature has already been received; an exception leaving
        // here would keep ReceivePomlet from showing its result.
        Log::Warning("The received creature's picture could not be made: {0}", error.what());
    }
}

Task<> SpecialStorageHandler::OpenHelp()
{
    const auto popup = co_await LayerHandler().AddLayerAsync<SpecialStorageHelpPopupLayer>(
        LayerType::Front, SubLayerType::SpecialStorageHelpPopupLayer);
    popup->Setup(itemId, itemType);
}

// Handed to the list layer as its close callback. Setting unLoaded makes replies still on their
// way stop at their checks. The ticker bar is closed only when ShowBeforeTelop returns false.
void SpecialStorageHandler::OnClose()
{
    unLoaded = true;
    if (telopBar && !telopBar->ShowBeforeTelop())
        LayerHandler().CloseContentsTelopBar(CloseMode::Force);
}

// Closes the list and the candidate popup if they exist, then reports in one of two ways: a
// non-empty scheme goes to onScheme alone, and otherwise onFinish runs.
void SpecialStorageHandler::OnFinish(const std::string& scheme)
{
    if (specialStorageListLayer)
        specialStorageListLayer->Close();
    if (specialStorageSelectPopupLayer)
        specialStorageSelectPopupLayer->Close();
    if (!scheme.empty()) {
        if (onScheme)
            onScheme(scheme);
        return;
    }
    if (onFinish)
        onFinish();
}

Task<> SpecialStorageHandler::Unload()
{
    // Set before the first await, so that a reply arriving during the removals does not go on to
    // open a layer from this flow.
    unLoaded = true;
    co_await LayerHandler().ForceRemoveLayerAsync(LayerType::Middle,
                                                  {SubLayerType::SpecialStorageListLayer, SubLayerType::Connecting});
    co_await LayerHandler().ForceRemoveLayerAsync(
        LayerType::Front,
        {SubLayerType::SpecialStorageFilterPopupLayer, SubLayerType::SpecialStorageSelectPopupLayer,
         SubLayerType::SpecialStorageSelectConfirmPopupLayer, SubLayerType::SpecialStorageSelectResultPopupLayer,
         SubLayerType::SpecialStorageHelpPopupLayer});
}

} // namespace Verant::Pomlet
