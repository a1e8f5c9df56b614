/*
 * Carries a transformation from the choice of a creature to its new look. The select screen pages
 * through storage into dataList; confirming draws a preview from the colours the server announces,
 * and OK sends the real request. After that the way splits: a creature on the island gets the
 * animation and a scene load, one in storage a result popup. recipeListLayoutData is set on
 * opening and read by every later step, and resultPomletInfo is set by the request before the
 * pictures and the animation use it. The chosen creature is passed on by value, since dataList can
 * change while a step waits.
 */
#include "app/recipe/transformation/RecipeTransformationHandler.h"
#include "app/ui/layer/ApplicationService.h"

#include "app/core/IQuestNoticeService.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/creatures/PomletMasterRepository.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletColors.h"
#include "app/model/account/PomletProperty.h"
#include "app/model/outfit/IUserFashionModel.h"
#include "app/network/INetworkHandler.h"
#include "app/recipe/RecipeDefines.h"
#include "app/recipe/RecipeUseAnimLayer.h"
#include "app/recipe/transformation/RecipeTransformationConfirmLayer.h"
#include "app/recipe/transformation/RecipeTransformationTargetSelectLayer.h"
#include "app/sound/ISoundHandler.h"
#include "app/ui/popup/PopupLayer.h"
#include "engine/core/Log.h"
#include "engine/core/Shared.h"
#include "engine/render/Texture.h"

#include "enum/image_upload_enum.pb.h"
#include "fashion/fashion.pb.h"
#include "master/item_master.pb.h"
#include "master/pomlet_master.pb.h"
#include "pomlet/pomlet.client.h"
#include "pomlet/storage.client.h"

namespace Verant::Pomlet {

namespace {

// Keeps the order and any duplicates; a creature wearing nothing gives an empty list.
std::vector<std::string> ItemIds(const std::vector<::common::PomletWearingItem>& items)
{
    std::vector<std::string> ids;
    ids.reserve(items.size());
    for (const ::common::PomletWearingItem& item : items)
        ids.push_back(item.id());
    return ids;
}

} // namespace

// The two upload callbacks are used when the pictures are renewed after the change; the preview is
// drawn without them. The reload callback may be empty.
RecipeTransformationHandler::RecipeTransformationHandler(IAppHandlers& appHandlers, ISoundHandler& sound,
                                                         ThumbnailCreator::AvatarUpload homUpload,
                                                         ThumbnailCreator::PomletUpload pomletUpload,
                                                         ThumbnailCreator::RemoveCache removeCache, Callback<> reload)
    : AbstractHandler(appHandlers),
      soundHandler(sound),
      uploadHomThumbnail(std::move(homUpload)),
      uploadThumbnail(std::move(pomletUpload)),
      removeThumbnailCacheFunc(std::move(removeCache)),
      reloadRecipeList(std::move(reload))
{}

RecipeTransformationHandler::~RecipeTransformationHandler() = default;

// Gives null when nothing is chosen. The pointer leads into dataList and goes stale once a page is
// added or the list is sorted, so copy the entry before any co_await.
const RecipeTransformationTargetListData* RecipeTransformationHandler::Selected() const
{
    if (selectedDataIndex < 0 || selectedDataIndex >= static_cast<int>(dataList.size()))
        return nullptr;
    return &dataList[selectedDataIndex];
}

// Starts over for the given recipe: the paging and the choice are reset, and the screen opens with
// an empty list that UpdatePomletList then fills.
Task<> RecipeTransformationHandler::OpenTransformationTargetSelectLayer(Ref<RecipeListLayoutData> recipe)
{
    recipeListLayoutData = recipe;
    const auto select = co_await LayerHandler().AddLayerAsync<RecipeTransformationTargetSelectLayer>(
        LayerType::Middle, SubLayerType::RecipeTransformationTargetSelectLayer);
    recipeTransformationTargetSelectLayer = select;
    // The offset and the list are reset together, because UpdatePomletList compares them to tell
    // whether the storage has been read to its end.
    pomletListOffset = 0;
    selectedDataIndex = -1;
    selectedUid.clear();
    dataList.clear();
    // isSelected holds the handler weakly and answers false once the handler is gone.
    select->Setup(recipe->MedicineType(), dataList,
                  {.onTransformation = {this, [this] { OpenTransformationConfirmLayer().Forget(); }},
                   .onSelect = {this, [this](int index) { OnSelect(index); }},
                   .isSelected = [self = Weak(this)](int index) { return self && self->IsSelected(index); },
                   .onMore = {this, [this] { UpdatePomletList().Forget(); }},
                   .onReload = {this, [] {}},
                   .onClose = {this, [] {}}});
    // Off until OnSelect has a creature to transform.
    select->SetInteractableTransformationButton(false);
    UpdatePomletList().Forget();
}

// Fetches one page of cages, in ascending order of receipt, beginning at offset. Null means that
// the request failed, which is not the same as a page without creatures.
Task<Ref<const ::pomlet::PomletListData>> RecipeTransformationHandler::GetStorage(int offset)
{
    ::pomlet::PomletListRequestParam request;
    request.mutable_list_param()->set_offset(offset);
    request.mutable_list_param()->set_limit(STORAGE_GET_LIMIT);
    request.mutable_sort_info()->set_sort_type(::pomlet_enum::RECEIVE);
    request.mutable_sort_info()->set_order_type(::common_enum::ASCENDING);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::pomlet::StorageClient(invoker).GetPomletList(request); },
        UseConnecting::Yes, NetworkErrorNotifyRule::OpenTiming);
    co_return result.Error ? nullptr : result.Result;
}

// Adds one page. With pomletListOffset at 20 and 18 creatures listed, 18 < 20 ends the paging;
// with 20 listed the next page is fetched. On the first call 0 < 0 is false, so the first page is
// asked for. A failed request leaves the offset alone, so the next call tries the same page.
Task<> RecipeTransformationHandler::UpdatePomletList()
{
    // A page that ended in empty or locked cages leaves fewer creatures than cages paged through: that was the last.
    if (pomletListOffset < 0 || static_cast<int>(dataList.size()) < pomletListOffset)
        co_return;
    const auto reply = co_await GetStorage(pomletListOffset);
    if (!reply)
        co_return;
    pomletListOffset = reply->next_offset();
    for (const ::pomlet::PomletStorageSlotInfo& slot : reply->list()) {
        if (slot.status() != ::pomlet_enum::POMLET_SLOT)
            continue;
        const ::pomlet::PomletInfo& info = slot.pomlet_info();
        // A species the master data does not know is left out, since the entry needs its name and
        // category.
        const auto species = Master().Pomlet().GetOrDefault(info.pomlet_id());
        if (!species)
            continue;
        dataList.push_back({.Uid = info.pomlet_uid(),
                            .PomletId = info.pomlet_id(),
                            .Name = info.name(),
                            .SpeciesName = species->name(),
                            .ThumbUrl = info.image_url(),
                            .MemberStatus = info.member_status(),
                            .PomletColor = info.color(),
                            .WearingItems = {info.wearing_items().begin(), info.wearing_items().end()},
                            .PomletCategory = species->category(),
                            .IsStayingHotel = info.at_vox_hotel()});
    }
    // Sorting comes before the hand-over: the indices the screen sends back to OnSelect must fit
    // the order in dataList.
    SortKeepingSelection();
    if (const Ref<RecipeTransformationTargetSelectLayer> select = recipeTransformationTargetSelectLayer.Lock())
        select->UpdateList(dataList);
}

// Sorts by SortKey and returns the new place of the chosen creature. Equal keys keep their earlier
// order, so creatures do not jump about as pages arrive. If the order becomes b, a, c and c was
// chosen, the result is 2; an empty or unlisted uid gives -1.
int SortTargets(std::vector<RecipeTransformationTargetListData>& list, const std::string& selectedUid)
{
    std::ranges::stable_sort(list, {}, &RecipeTransformationTargetListData::SortKey);
    if (selectedUid.empty())
        return -1;
    const auto chosen = std::ranges::find(list, selectedUid, &RecipeTransformationTargetListData::Uid);
    return chosen == list.end() ? -1 : static_cast<int>(chosen - list.begin());
}

void RecipeTransformationHandler::SortKeepingSelection()
{
    // The frame stays on the creature chosen, not on its place, as further pages come in.
    selectedDataIndex = SortTargets(dataList, selectedUid);
}

void RecipeTransformationHandler::OnSelect(int index)
{
    if (index < 0 || index >= static_cast<int>(dataList.size()))
        return;
    selectedDataIndex = index;
    // The uid is kept beside the index because the next page may move the creature to another
    // place; SortKeepingSelection finds it again by this uid.
    selectedUid = dataList[index].Uid;
    if (const Ref<RecipeTransformationTargetSelectLayer> select = recipeTransformationTargetSelectLayer.Lock()) {
        select->UpdateSelection();
        select->SetInteractableTransformationButton(selectedDataIndex >= 0);
    }
}

bool RecipeTransformationHandler::IsSelected(int index) const
{
    return index == selectedDataIndex;
}

// Opens the question for the chosen creature. It ends without a popup when nothing is chosen, the
// species is unknown or no preview could be made; a YAMI creature gets a notice instead.
Task<> RecipeTransformationHandler::OpenTransformationConfirmLayer()
{
    const RecipeTransformationTargetListData* selected = Selected();
    if (!selected || !recipeListLayoutData)
        co_return;
    // A copy, because a page that arrives during the waits below may move the entries of dataList.
    const RecipeTransformationTargetListData chosen = *selected;
    const auto species = Master().Pomlet().GetOrDefault(chosen.PomletId);
    if (!species)
        co_return;
    if (species->category() == ::pomlet_enum::YAMI) {
        const auto popup = co_await LayerHandler().AddLayerAsync<PopupLayer>(LayerType::Middle, SubLayerType::Popup);
        popup->SetupNotifyOnly(Localize("このポムレットには<br>変身薬が使用できません<br><size=22>"
                                        "※研究所が配布しているポムレットではないようです</size>"),
                               Callback<>{}, true);
        co_return;
    }
    // Null covers both a failed request and a failed drawing. The question is not asked without a
    // picture of the outcome.
    const Ref<Texture> preview = co_await CreateThumbnail(chosen);
    if (!preview)
        co_return;
    const auto confirm = co_await LayerHandler().AddLayerAsync<RecipeTransformationConfirmLayer>(
        LayerType::Middle, SubLayerType::RecipeTransformationConfirmLayer);
    recipeTransformationConfirmLayer = confirm;
    // The callback carries its own copy of the creature, so OK transforms the one shown in the
    // popup whatever the list does meanwhile.
    confirm->Setup(chosen, recipeListLayoutData, preview, {this, [this, chosen] { TransformPomlet(chosen).Forget(); }});
}

// Asks the server which colours the medicine would give and draws the new creature with them. The
// local count of the medicine stays as it is; RequestTransformation lowers it. Every failure comes
// back as null.
Task<Ref<Texture>> RecipeTransformationHandler::CreateThumbnail(RecipeTransformationTargetListData chosen)
{
    // The indicator goes whatever happens below.
    const auto loading = co_await LayerHandler().HoldLoading();
    ::pomlet::UseMedicineRequestParam request;
    request.set_pomlet_uid(chosen.Uid);
    request.set_medicine_item_id(recipeListLayoutData->recipeId);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) {
            return ::pomlet::PomletClient(invoker).GetPomletColorAfterUsingMedicine(request);
        },
        UseConnecting::Yes, NetworkErrorNotifyRule::OpenTiming);
    if (result.Error)
        co_return nullptr;
    // The upload callbacks are empty: this picture is for the screens alone, and the creature has
    // not changed yet.
    const auto creator = Make<ThumbnailCreator>(ThumbnailCreator::AvatarUpload{}, ThumbnailCreator::PomletUpload{},
                                                removeThumbnailCacheFunc);
    // Has to stay a named local, so that the creator is disposed of on leaving the function, by
    // whichever return.
    const auto disposer = creator->DisposeOnExit();
    try {
        // The medicine's species in the colours that the server will give: what the creature is to become.
        const auto picture = co_await creator->CreatePomletTextureAsync(
            recipeListLayoutData->pomletId, ToColorArray(result.Result->color()), ItemIds(chosen.WearingItems));
        if (!picture)
            co_return nullptr;
        // Kept in a member as well as returned, because the result popup shows the same texture
        // after the transformation.
        pomletThumbnailTexture = Make<Texture>(*picture);
    } catch (const std::exception& error) {
        Log::Warning("The transformation's preview could not be drawn: {0}", error.what());
        co_return nullptr;
    }
    co_return pomletThumbnailTexture;
}

// Closes the question and then the list, waiting for each, before the medicine is sent, so neither
// screen can start a second transformation meanwhile.
Task<> RecipeTransformationHandler::TransformPomlet(RecipeTransformationTargetListData chosen)
{
    if (const Ref<RecipeTransformationConfirmLayer> confirm = recipeTransformationConfirmLayer.Lock())
        co_await confirm->CloseWait();
    if (const Ref<RecipeTransformationTargetSelectLayer> select = recipeTransformationTargetSelectLayer.Lock())
        co_await select->CloseWait();
    // A creature on the island changes before the player's eyes: the lab work that the change moves is told once the
    // new creature shows, not over the one it was.
    const bool onIsland = chosen.MemberStatus != ::pomlet_enum::IN_STORAGE;
    // Taken before the request, because RequestTransformation already books the changes in the
    // model. It is shared so that the animation's callback can release it while this coroutine and
    // the next also own it. A creature in storage gets an empty Hold, as nothing is played for it.
    auto progressLater = std::make_shared<Hold>(onIsland ? Service().QuestNotice().HoldFollowUp() : Hold());
    // When the server refuses, the flow ends here with both screens closed and the medicine still
    // in the local model.
    if (!co_await RequestTransformation(chosen))
        co_return;
    if (onIsland) {
        PlayTransformAnimation(chosen, std::move(progressLater)).Forget();
        co_return;
    }
    // The storage path: the recipe list is reloaded and a popup tells of the change. The island
    // path has returned above and loads a scene instead.
    if (reloadRecipeList)
        reloadRecipeList();
    OpenTransformationResultLayer().Forget();
}

// False means that the request failed and nothing was changed locally. True means that the
// creature has changed, even if its pictures could not be renewed.
Task<bool> RecipeTransformationHandler::RequestTransformation(RecipeTransformationTargetListData chosen)
{
    ::pomlet::UseMedicineRequestParam request;
    request.set_pomlet_uid(chosen.Uid);
    request.set_medicine_item_id(recipeListLayoutData->recipeId);
    const auto result = co_await Network().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::pomlet::PomletClient(invoker).UseMedicine(request); },
        UseConnecting::Yes, NetworkErrorNotifyRule::OpenTiming);
    if (result.Error)
        co_return false;
    // Set before UploadPictures, which draws from it; PlayTransformAnimation later reads the new
    // colours from it too.
    resultPomletInfo = Share(result.Result->pomlet_info());
    // One use takes one piece, so the local stock follows by -1 without loading the items again.
    UserModel().Operator().UpsertItems({{recipeListLayoutData->recipeId, -1}}, IslandNotice::No);
    UserModel().Operator().UpsertPomletProperty(*resultPomletInfo);
    // The creature has changed on the server: a picture that fails to go up is drawn again the next time.
    try {
        co_await UploadPictures(chosen);
    } catch (const std::exception& error) {
        Log::Warning("The transformed creature's pictures could not be renewed: {0}", error.what());
    }
    // The old picture no longer fits the creature. With an empty address the confirm popup shows
    // the species' icon in its place.
    for (RecipeTransformationTargetListData& listed : dataList)
        if (listed.Uid == chosen.Uid)
            listed.ThumbUrl.clear();
    co_return true;
}

// Renews the creature's own picture each time, and the player's picture only if it depends on this
// creature. Exceptions pass through to RequestTransformation, which logs them and carries on.
Task<> RecipeTransformationHandler::UploadPictures(RecipeTransformationTargetListData chosen)
{
    const auto creator = Make<ThumbnailCreator>(uploadHomThumbnail, uploadThumbnail, removeThumbnailCacheFunc);
    const auto disposer = creator->DisposeOnExit();
    co_await creator->CreateAndUploadPomletThumbnail(*resultPomletInfo);
    const Ref<PomletProperty> main = UserModel().Account().GetMainPomletProperty();
    const auto coordinates = UserModel().Fashions().Coordinates();
    // The player's picture is drawn in the creature's colours, so it is out of date only when this
    // is the main creature and the first coordinate has a SYNC item on. The null and empty checks
    // also guard the dereference below.
    if (main && main->PomletUid() == chosen.Uid && GetHomCoordIsSync() && !coordinates.empty() && coordinates.front())
        co_await creator->CreateAndUploadHomThumbnail(*coordinates.front(), ToColorArray(resultPomletInfo->color()),
                                                      ::image_upload_enum::PROFILE_HOM, false);
}

// Looks through five lists of the first coordinate and stops at the first SYNC item. No
// coordinate, or items that the master data does not know, count as not in sync: one unknown item
// and one SYNC item give true, the unknown one alone gives false.
bool RecipeTransformationHandler::GetHomCoordIsSync() const
{
    const auto coordinates = UserModel().Fashions().Coordinates();
    if (coordinates.empty() || !coordinates.front())
        return false;
    const ::fashion::Wearing& wearing = coordinates.front()->wearing();
    for (const auto* list :
         {&wearing.accessories(), &wearing.inners(), &wearing.outers(), &wearing.skins(), &wearing.hair_accessories()})
        for (const ::fashion::WearingItem& item : *list)
            if (const auto master = Master().Item().GetOrDefault(item.id());
                master && master->attribute() == ::item_enum::SYNC)
                return true;
    return false;
}

Task<> RecipeTransformationHandler::OpenTransformationResultLayer()
{
    const auto result = co_await LayerHandler().AddLayerAsync<RecipeTransformationResultLayer>(
        LayerType::Middle, SubLayerType::RecipeTransformationResultLayer);
    // Shows the texture the preview left behind, so nothing is drawn again; Unload is what drops
    // it.
    result->Setup(recipeListLayoutData, pomletThumbnailTexture);
}

// before is the copy taken ahead of the request, so its species, colours and items are still the
// old ones; the new colours come from resultPomletInfo.
Task<> RecipeTransformationHandler::PlayTransformAnimation(RecipeTransformationTargetListData before,
                                                           std::shared_ptr<Hold> progressLater)
{
    soundHandler.PlaySystemSe(SeType::Transform);
    try {
        const auto animation = co_await LayerHandler().AddLayerAsync<RecipeUseAnimLayer>(
            LayerType::Middle, SubLayerType::RecipeUseAnimLayer);
        // The callback lets the held-back lab progress go at the point where the new creature
        // shows. If the animation fails earlier, the hold ends with its last owner.
        co_await animation->Play(recipeListLayoutData, before.PomletId, ToColorArray(before.PomletColor),
                                 ToColorArray(resultPomletInfo->color()), ItemIds(before.WearingItems),
                                 {this, [progressLater] { progressLater->Release(); }});
    } catch (const std::exception& error) {
        // The creature has changed all the same: the island shows it as it now is.
        Log::Warning("The transformation could not be shown: {0}", error.what());
    }
    // Outside the try block, so the scene is loaded after a finished animation and after a failed
    // one alike. The uid tells the scene which creature was changed.
    SceneHandler().LoadScene(SceneType::Pot, {{"fromrecipe", before.Uid}});
}

// Lets go of the preview texture and then removes the four layers this handler can open by its own
// types; the YAMI notice is not among them.
Task<> RecipeTransformationHandler::Unload()
{
    pomletThumbnailTexture = nullptr;
    co_await LayerHandler().ForceRemoveLayerAsync(
        LayerType::Middle,
        {SubLayerType::RecipeTransformationConfirmLayer, SubLayerType::RecipeTransformationResultLayer,
         SubLayerType::RecipeTransformationTargetSelectLayer, SubLayerType::RecipeUseAnimLayer});
}

} // namespace Verant::Pomlet
