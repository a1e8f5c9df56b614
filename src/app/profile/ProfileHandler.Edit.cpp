// Editing the texts of the player's own profile and creatures.

#include "app/profile/ProfileHandler.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/core/layer/SubLayerType.h"
#include "app/localization/LocalizeManager.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/profile/MiniProfileLayer.h"
#include "app/profile/PomletProfileEditor.h"
#include "app/profile/ProfileData.h"
#include "app/profile/ProfileHomEditLayer.h"
#include "app/profile/ProfileLayer.h"
#include "app/profile/ProfilePomletEditLayer.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/layer/ApplicationService.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/ui/ticker/GlobalTelopBar.h"

#include "profile/profile.pb.h"

namespace Verant::Pomlet {

namespace {

// Both notices are the reason given for a refused save. The editor stays open underneath, so the
// player keeps what was typed and can correct it.
constexpr std::string_view EmptyFieldNotice = "入力されていない項目があるため\n変更内容を保存できません";
constexpr std::string_view TooLongNotice = "入力制限を超えている項目があるため\n変更内容を保存できません";

} // namespace

// Returns before the editor is up, since the flow runs on by itself. The forwarding methods below
// follow the same pattern, handing their arguments to a coroutine by value so that they outlive
// the caller.
void ProfileHandler::OpenHomEditLayer(Ref<ProfileData> data)
{
    OpenHomEditFlow(std::move(data)).Forget();
}

Task<> ProfileHandler::OpenHomEditFlow(Ref<ProfileData> data)
{
    const Ref<ProfileHomEditLayer> editor = co_await LayerHandler().AddLayerAsync<ProfileHomEditLayer>(
        LayerType::Middle, SubLayerType::ProfileHomEditLayer);
    // Kept before Setup hands out the save callback, because SaveHomProfileFlow finds the editor
    // through this field and gives up when it cannot be locked.
    profileHomEditLayer = editor;
    // The close callback goes to the editor itself, so it captures a weak reference. A strong one
    // could let the editor keep itself alive through its own callback.
    const Weak<ProfileHomEditLayer> shown = editor;
    editor->Setup(data, {this, [this](ProfileHomEditResult result) { SaveHomProfile(std::move(result)); }},
                  {this, [this, shown] {
                       // Whether anything changed is asked at the moment of closing, so the answer
                       // covers all edits made since the editor opened. The final true marks the
                       // home editor for CloseEditProfile.
                       if (const Ref<ProfileHomEditLayer> open = shown.Lock())
                           CloseEditProfile(open, open->CheckInfoEditted(), true);
                   }});
}

void ProfileHandler::OpenPomletEditLayer(Ref<ProfilePomletData> pomlet)
{
    OpenPomletEditFlow(std::move(pomlet)).Forget();
}

Task<> ProfileHandler::OpenPomletEditFlow(Ref<ProfilePomletData> pomlet)
{
    // A fresh editor replaces the one from an earlier opening, and it is stored before Open is
    // awaited, so that SavePomletProfileFlow and the unsaved-changes popup can reach it. The Send
    // callback returns the task of SendPomletEdit, which lets the editor wait for the outcome as a
    // bool.
    pomletEditor = Make<PomletProfileEditor>(Ref<ILayerHandler>(&LayerHandler()), LayerType::Middle,
                                             PomletProfileEditor::Send{this, [this](ProfilePomletEditResult result) {
                                                                           return SendPomletEdit(std::move(result));
                                                                       }});
    co_await pomletEditor->Open(std::move(pomlet));
}

void ProfileHandler::SaveHomProfile(ProfileHomEditResult result)
{
    SaveHomProfileFlow(std::move(result)).Forget();
}

Task<> ProfileHandler::ShowEditNotice(std::string message)
{
    const Ref<PopupLayer> popup = co_await LayerHandler().AddPopupLayer(LayerType::Front);
    popup->SetupNotifyOnly(message, {});
}

// Checks run from cheapest to last resort: a vanished editor ends the flow, an unchanged one
// closes without a request, and blank or overlong fields bring a notice and leave it open. Only
// then is the request sent. The checks look at the editor while the texts sent come from result.
Task<> ProfileHandler::SaveHomProfileFlow(ProfileHomEditResult result)
{
    const Ref<ProfileHomEditLayer> editor = profileHomEditLayer.Lock();
    if (!editor)
        co_return;
    if (!editor->CheckInfoEditted()) {
        editor->Close();
        co_return;
    }
    // Blank fields count as empty, and nothing that the editor would not let through is sent, whichever way the
    // save was asked for.
    if (editor->IsNullOfHomFields()) {
        co_await ShowEditNotice(Localize(EmptyFieldNotice));
        co_return;
    }
    if (editor->IsExceededHomLength() || !editor->CheckTextLength()) {
        co_await ShowEditNotice(Localize(TooLongNotice));
        co_return;
    }
    ::profile::ProfileEditRequest request;
    request.set_hom_name(result.HomName);
    request.set_island_name(result.IslandName);
    request.set_hom_comment(result.HomComment);
    // A failed update leaves the editor open with its texts. The request is passed as a copy, not
    // moved, because its name is read again below for the header.
    if (!co_await UpdateProfileEditAsync(request))
        co_return;
    const Ref<GlobalHeader> header = co_await LayerHandler().GetGlobalHeaderAsync();
    header->UpdateHomName(request.hom_name());
    editor->Close();
}

void ProfileHandler::SavePomletProfile(ProfilePomletEditResult result)
{
    SavePomletProfileFlow(std::move(result)).Forget();
}

Task<> ProfileHandler::SavePomletProfileFlow(ProfilePomletEditResult result)
{
    // Nothing is saved when no creature editor was opened before.
    if (pomletEditor)
        co_await pomletEditor->Save(std::move(result));
}

// Builds a request that carries the whole profile with one creature entry. The own texts come from
// profileData only when that is the player's own profile. When it is null or shows someone else,
// they are built from the account, as otherwise another player's name and comment would be saved
// as one's own.
Task<bool> ProfileHandler::SendPomletEdit(ProfilePomletEditResult result)
{
    // The own texts go unchanged with the creature's: the editor is reached from the own profile, which is current.
    const Ref<ProfileData> own =
        profileData && IsMe(*profileData) ? profileData : Make<ProfileData>(UserModel().Account(), Master());
    ::profile::ProfileEditRequest request;
    request.set_hom_name(own->HomName());
    request.set_island_name(own->IslandName());
    request.set_hom_comment(own->Comment());
    // The new entry belongs to the request, so the reference stays usable just as long as the
    // request does.
    auto& pomlet = *request.add_pomlet_info_list();
    pomlet.set_pomlet_uid(result.Uid);
    pomlet.set_name(result.Name);
    pomlet.set_comment(result.Comment);
    // True means that the server's reply arrived; a null reply becomes false.
    co_return static_cast<bool>(co_await UpdateProfileEditAsync(request));
}

// Shared by both editors. Without changes the layer closes at once; with changes the player is
// asked first, and homEditor decides which save a Yes leads to.
void ProfileHandler::CloseEditProfile(Ref<ProfileEditLayer> editor, bool changed, bool homEditor)
{
    if (!changed) {
        editor->Close();
        return;
    }
    CloseEditProfileFlow(std::move(editor), homEditor).Forget();
}

Task<> ProfileHandler::CloseEditProfileFlow(Ref<ProfileEditLayer> editor, bool homEditor)
{
    const Ref<PopupLayer> popup =
        co_await LayerHandler().AddLayerAsync<PopupLayer>(LayerType::Middle, SubLayerType::Popup);
    // The question may stay up for a while, so the popup holds the editor weakly, and an answer
    // that comes after the editor has gone does nothing.
    const Weak<ProfileEditLayer> shown = editor;
    popup->SetupAllButtons(Localize("変更が保存されていません\n変更を保存しますか？"),
                           {this, [this, shown, homEditor](PopupLayer::ButtonType button) {
                                const Ref<ProfileEditLayer> open = shown.Lock();
                                if (!open)
                                    return;
                                // No throws the changes away. A button other than Yes or No ends
                                // here as well, but leaves the editor open and unsaved.
                                if (button == PopupLayer::ButtonType::No) {
                                    open->Close();
                                    return;
                                }
                                if (button != PopupLayer::ButtonType::Yes)
                                    return;
                                // Yes takes the normal save path, so for the home editor the blank
                                // and length checks still apply: with an empty name the notice
                                // appears and the editor stays. The layer is fetched again by its
                                // own type, since the popup only knows it as a ProfileEditLayer.
                                if (homEditor) {
                                    if (const Ref<ProfileHomEditLayer> home = profileHomEditLayer.Lock())
                                        SaveHomProfile(home->CreateEditResult());
                                } else if (const Ref<ProfilePomletEditLayer> pomlet =
                                               pomletEditor ? pomletEditor->Editor() : nullptr)
                                    SavePomletProfile(pomlet->CreateEditResult());
                            }});
}

// The one place where both kinds of edit reach the server. On a null reply the toast, the stored
// profile and the screens are left as they were, and the caller gets null.
Task<Ref<const ::profile::ProfileInfo>> ProfileHandler::UpdateProfileEditAsync(::profile::ProfileEditRequest request)
{
    const Ref<const ::profile::ProfileInfo> reply =
        co_await UserModel().Operator().UpdateProfileInfoAsync(std::move(request));
    if (!reply)
        co_return nullptr;
    LayerHandler().AddToast(ToastType::Check, Localize("プロフィールを更新しました"));
    // The profile is rebuilt from the account, not from the reply, so the account has to hold the
    // new texts by the time the operator's task ends. The same object then goes to the screens and
    // to the ticker, which compares it with what the layer shows.
    profileData = Make<ProfileData>(UserModel().Account(), Master());
    RefreshScreens(profileData);
    // Not awaited, so the save can finish and close its editor without waiting for the ticker.
    ShowEditOnTicker(profileData).Forget();
    co_return reply;
}

Task<> ProfileHandler::ShowEditOnTicker(Ref<ProfileData> data)
{
    const Ref<ProfileLayer> layer = profileLayer.Lock();
    // The ticker follows an edit only while the full profile is open and shows exactly this data
    // object. An edit made from elsewhere, or overtaken by another profile, leaves the ticker
    // alone, and so does the absence of a bar.
    if (!layer || layer->HasBegunClosing() || layer->CurrentData() != data || !LayerHandler().HasContentsTelopBar())
        co_return;
    const Ref<GlobalTelopBar> ticker = co_await LayerHandler().GetContentsTelopBarAsync();
    ShowOnTicker(*ticker, *data);
}

} // namespace Verant::Pomlet
