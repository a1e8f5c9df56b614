/*
 * Shows one creature's details and carries its edits back into the storage screen. `OpenDetail`
 * adds the layer and remembers it, and `SetupDetail` fills it and wires its buttons to the profile
 * editor and the dress-up scene. The editor returns its texts to `SavePomletProfile`, which checks
 * them, sends them to the server and writes the answer into the island party and the loaded list.
 * Those messages are changed in place, after which the detail, the island row and the list are
 * drawn again.
 */
#include "app/storage/StorageHandler.h"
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
#include "app/profile/PomletProfileEditor.h"
#include "app/profile/ProfileData.h"
#include "app/profile/ProfilePomletEditLayer.h"
#include "app/storage/StorageLayer.h"
#include "app/storage/StoragePomletLayer.h"
#include "app/ui/popup/PopupLayer.h"
#include "engine/async/Wait.h"
#include "engine/core/Unicode.h"
#include "master/pomlet_master.pb.h"
#include "pomlet/pomlet.pb.h"
#include "profile/profile.pb.h"

namespace Verant::Pomlet {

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
    // Remembered before `SetupDetail`, which finds the layer through this member and does nothing
    // without it.
    storagePomletLayer = layer;
    SetupDetail(pomletInfo);
}

Task<> StorageHandler::OpenDetailFolded(PomletInfoRef pomletInfo)
{
    co_await OpenDetail(std::move(pomletInfo));
    // `OpenDetail` gives up on a null creature, and the layer may close during the frame waited
    // for below. The weak reference is therefore tested both here and after the wait.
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
    // Also reached after a profile was saved, when the detail layer may already be gone; there is
    // then nothing to refresh.
    if (!storagePomletLayer)
        return;
    storagePomletLayer->Setup(pomletInfo, PomletMaster(pomletInfo->pomlet_id()),
                              {this, [this](const PomletInfoRef& pomlet) { OpenPomletEdit(pomlet); }},
                              {this, [this](const PomletInfoRef& pomlet) { OpenPomletFashionEdit(pomlet); }},
                              {this, [this](int level) { return GetPomletLevelData(level); }},
                              Master().Setting().EnablePomletLevel());
}

void StorageHandler::OpenPomletEdit(const PomletInfoRef& pomletInfo)
{
    // Kept in a member because `Open` is started and not awaited: this method returns while the
    // player is still editing, and the editor has to last until its send callback has run. Opening
    // another edit replaces it.
    pomletEditor = Make<PomletProfileEditor>(
        Ref<ILayerHandler>(&LayerHandler()), LayerType::Front,
        PomletProfileEditor::Send{this, [this](ProfilePomletEditResult result) {
                                      return SavePomletProfile(std::move(result.Uid), std::move(result.Name),
                                                               std::move(result.Comment));
                                  }});
    pomletEditor->Open(Make<ProfilePomletData>(*pomletInfo, Master())).Forget();
}

void StorageHandler::OpenPomletFashionEdit(const PomletInfoRef& pomletInfo)
{
    TemporaryData().Add(TemporaryKey::OpenStorageNeeded, true);
    SceneHandler().LoadScene(SceneType::DressupPomlet, {{"pomletuid", pomletInfo->pomlet_uid()}});
}

// Gives true only once the server has accepted the texts and the local copies are updated. A blank
// field, a text over its limit and a failed request all give false and leave the creature
// unchanged.
Task<bool> StorageHandler::SavePomletProfile(std::string uid, std::string name, std::string comment)
{
    using Counting = ProfileEditLayer::Counting;
    if (IsBlank(name) || IsBlank(comment)) {
        co_await ShowNotice(Localize("入力されていない項目があるため\n変更内容を保存できません"));
        co_return false;
    }
    // The two limits count differently. The name is measured in UTF-16 units, so a character
    // outside the basic plane, such as most emoji, takes two. The comment leaves white space out,
    // so "a b" counts as 2.
    if (ProfileEditLayer::CountLength(name, Counting::Utf16Units) > ProfileEditLayer::MaxNameLength ||
        ProfileEditLayer::CountLength(comment, Counting::NonWhiteSpace) > ProfileEditLayer::MaxCommentLength) {
        co_await ShowNotice(Localize("入力制限を超えている項目があるため\n変更内容を保存できません"));
        co_return false;
    }
    // `uid` is copied into the call and not moved, because the searches below still need it after
    // the wait.
    const auto saved = co_await UpdateProfileEditAsync(uid, name, comment);
    if (!saved)
        co_return false;
    // Takes the texts from the server's answer and not from the input, so the screens show what
    // was actually stored.
    const auto rename = [&](::pomlet::PomletInfo& pomlet) {
        pomlet.set_name(saved->name());
        pomlet.set_comment(saved->comment());
    };
    // Party and list are searched separately, since a creature may be in one without being in the
    // other: a party member's cage need not be among the loaded rows. If both share one message,
    // the second pass writes the same texts again.
    const auto slot = std::ranges::find_if(islandPomlets, [&](const auto& each) { return each->pomlet_uid() == uid; });
    if (slot != islandPomlets.end()) {
        rename(**slot);
        SetupDetail(*slot);
        ShowIslandRow();
    }
    // A cage without a creature reports an empty uid, so a match on a real uid has a `pomletInfo`
    // to dereference.
    const auto row = std::ranges::find(currentListDatas, uid, &Row::Uid);
    if (row != currentListDatas.end()) {
        rename(*(*row)->pomletInfo);
        SetupDetail((*row)->pomletInfo);
        if (storageLayer)
            storageLayer->UpdateList(currentListDatas);
    }
    co_return true;
}

Task<Ref<const ::profile::ProfilePomletInfo>> StorageHandler::UpdateProfileEditAsync(std::string uid, std::string name,
                                                                                     std::string comment)
{
    ::profile::ProfileEditPomletRequest request;
    auto& info = *request.mutable_pomlet_info();
    info.set_pomlet_uid(uid);
    info.set_name(name);
    info.set_comment(comment);
    // Without a reply the caller gets null and no success toast appears.
    const auto reply = co_await UserModel().Operator().UpdatePomletProfileInfoAsync(std::move(request));
    if (!reply)
        co_return nullptr;
    LayerHandler().AddToast(ToastType::Check, Localize("プロフィールを更新しました"));
    co_return PartOf(reply, reply->pomlet_info());
}

} // namespace Verant::Pomlet
