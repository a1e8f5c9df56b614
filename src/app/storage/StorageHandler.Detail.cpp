#include "app/storage/StorageHandler.h"
#include "app/core/NotAvailable.h"
#include "app/core/TemporaryData.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/core/text/StringExtentions.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/creatures/PomletLevelMasterRepository.h"
#include "app/master/settings/SettingMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/storage/StorageLayer.h"
#include "app/storage/StoragePomletLayer.h"
#include "app/ui/popup/PopupLayer.h"
#include "engine/async/Wait.h"
#include "engine/core/Unicode.h"
#include "master/pomlet_master.pb.h"
#include "pomlet/pomlet.pb.h"
#include "profile/profile.pb.h"

namespace Verant::Pomlet {

namespace {

/// The most that a creature's name and comment may hold, in characters as the player sees them.
constexpr int NameLimit = 10;
constexpr int CommentLimit = 100;

} // namespace

Ref<const ::master::MstPomletLevel> StorageHandler::GetPomletLevelData(int level) const
{
    return Master().PomletLevel().GetOrDefault(level);
}

Task<> StorageHandler::OpenDetail(PomletInfoRef pomletInfo)
{
    if (!pomletInfo)
        co_return;
    const auto layer =
        co_await LayerHandler().AddLayerAsync<StoragePomletLayer>(LayerType::Front, SubLayerType::StoragePomletLayer);
    storagePomletLayer = layer;
    SetupDetail(pomletInfo);
}

Task<> StorageHandler::OpenDetailFolded(PomletInfoRef pomletInfo)
{
    co_await OpenDetail(std::move(pomletInfo));
    const Weak<StoragePomletLayer> layer = storagePomletLayer;
    if (!layer)
        co_return;
    layer->OpenDetail();
    co_await DelayFrames(1);
    if (layer)
        layer->RefitDetail();
}

void StorageHandler::SetupDetail(const PomletInfoRef& pomletInfo)
{
    if (!storagePomletLayer)
        return;
    storagePomletLayer->Setup(pomletInfo, PomletMaster(pomletInfo->pomlet_id()),
                              {this, [this](const PomletInfoRef& pomlet) { OpenPomletEdit(pomlet); }},
                              {this, [this](const PomletInfoRef& pomlet) { OpenPomletFashionEdit(pomlet); }},
                              {this, [this](int level) { return GetPomletLevelData(level); }},
                              Master().Setting().EnablePomletLevel());
}

void StorageHandler::OpenPomletEdit(const PomletInfoRef&)
{
    // TODO(profiles): open the creature's profile editor, saving through SavePomletProfile; closing it with unsaved
    // edits asks whether to save them first (yes saves, no discards, the popup's own close keeps the editor open).
    NotAvailable("profiles");
}

void StorageHandler::OpenPomletFashionEdit(const PomletInfoRef& pomletInfo)
{
    TemporaryData().Add(TemporaryKey::OpenStorageNeeded, true);
    SceneHandler().LoadScene(SceneType::DressupPomlet, {{"pomletuid", pomletInfo->pomlet_uid()}});
}

Task<> StorageHandler::SavePomletProfile(std::string uid, std::string name, std::string comment)
{
    if (name.empty() || comment.empty()) {
        co_await ShowNotice(Localize("入力されていない項目があるため\n変更内容を保存できません"));
        co_return;
    }
    if (GraphemeCount(name) > NameLimit || GraphemeCount(comment) > CommentLimit) {
        co_await ShowNotice(Localize("入力制限を超えている項目があるため\n変更内容を保存できません"));
        co_return;
    }
    const auto saved = co_await UpdateProfileEditAsync(uid, name, comment);
    if (!saved)
        co_return;
    const auto rename = [&](::pomlet::PomletInfo& pomlet) {
        pomlet.set_name(saved->name());
        pomlet.set_comment(saved->comment());
    };
    const auto slot = std::ranges::find_if(islandPomlets, [&](const auto& each) { return each->pomlet_uid() == uid; });
    if (slot != islandPomlets.end()) {
        rename(**slot);
        SetupDetail(*slot);
        ShowIslandRow();
    }
    const auto row = std::ranges::find(currentListDatas, uid, &Row::Uid);
    if (row != currentListDatas.end()) {
        rename(*(*row)->pomletInfo);
        SetupDetail((*row)->pomletInfo);
        if (storageLayer)
            storageLayer->UpdateList(currentListDatas);
    }
}

Task<Ref<const ::profile::ProfilePomletInfo>> StorageHandler::UpdateProfileEditAsync(std::string uid, std::string name,
                                                                                     std::string comment)
{
    ::profile::ProfileEditPomletRequest request;
    auto& info = *request.mutable_pomlet_info();
    info.set_pomlet_uid(uid);
    info.set_name(name);
    info.set_comment(comment);
    const auto reply = co_await UserModel().Operator().UpdatePomletProfileInfoAsync(std::move(request));
    if (!reply)
        co_return nullptr;
    LayerHandler().AddToast(ToastType::Check, Localize("プロフィールを更新しました"));
    co_return PartOf(reply, reply->pomlet_info());
}

} // namespace Verant::Pomlet
