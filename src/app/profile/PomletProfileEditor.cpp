/*
 * Runs the editing of one creature from opening the editor to closing it. `Open` shows the layer
 * and routes its two reports to `Save` and `CloseEditProfile`, and a "yes" to the latter's
 * question leads back into `Save`, so both ways of saving pass the same checks. The editor is held
 * weakly, and each step locks it again and does nothing once it is gone.
 */
#include "app/profile/PomletProfileEditor.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/core/layer/SubLayerType.h"
#include "app/localization/LocalizeManager.h"
#include "app/profile/ProfileData.h"
#include "app/profile/ProfilePomletEditLayer.h"
#include "app/ui/popup/PopupLayer.h"

namespace Verant::Pomlet {

PomletProfileEditor::PomletProfileEditor(Ref<ILayerHandler> layerHandler, LayerType canvas, Send sender)
    : layers(std::move(layerHandler)), layer(canvas), send(std::move(sender))
{}

Ref<ProfilePomletEditLayer> PomletProfileEditor::Editor() const
{
    // Null before `Open` has shown the layer and after the layer is gone.
    return editor.Lock();
}

Task<> PomletProfileEditor::Open(Ref<ProfilePomletData> pomlet)
{
    const Ref<ProfilePomletEditLayer> opened =
        co_await layers->AddLayerAsync<ProfilePomletEditLayer>(layer, SubLayerType::ProfilePomletEditLayer);
    // Stored before `Setup` connects the callbacks, because both of them find the layer through
    // `editor`.
    editor = opened;
    opened->Setup(std::move(pomlet),
                  {this, [this](ProfilePomletEditResult result) { Save(std::move(result)).Forget(); }},
                  {this, [this] { CloseEditProfile().Forget(); }});
}

// Finishes once the popup is set up, without waiting for the player to dismiss it.
Task<> PomletProfileEditor::ShowNotice(std::string message)
{
    // A popup of its own: the question that may have asked for this save is still closing.
    const Ref<PopupLayer> popup = co_await layers->AddPopupLayer(LayerType::Front);
    popup->SetupNotifyOnly(message, {});
}

Task<> PomletProfileEditor::Save(ProfilePomletEditResult result)
{
    // This strong reference keeps the layer object valid across the awaits below.
    const Ref<ProfilePomletEditLayer> open = editor.Lock();
    if (!open)
        co_return;
    // Comes before the field checks, so that an untouched creature with an empty field closes
    // quietly instead of raising a notice.
    if (!open->CheckPomletInfoEditted()) {
        open->Close();
        co_return;
    }
    // A blank field is empty, and nothing that the editor would not let through is sent, however the save was asked.
    if (open->IsNullOfPomletFields()) {
        co_await ShowNotice(Localize("入力されていない項目があるため\n変更内容を保存できません"));
        co_return;
    }
    if (open->IsExceededPomletLength() || !open->CheckTextLength()) {
        co_await ShowNotice(Localize("入力制限を超えている項目があるため\n変更内容を保存できません"));
        co_return;
    }
    if (co_await send(std::move(result)))
        open->Close();
}

Task<> PomletProfileEditor::CloseEditProfile()
{
    const Ref<ProfilePomletEditLayer> open = editor.Lock();
    if (!open)
        co_return;
    if (!open->CheckPomletInfoEditted()) {
        open->Close();
        co_return;
    }
    const Ref<PopupLayer> question = co_await layers->AddLayerAsync<PopupLayer>(layer, SubLayerType::Popup);
    question->SetupAllButtons(Localize("変更が保存されていません\n変更を保存しますか？"),
                              {this, [this](PopupLayer::ButtonType button) {
                                   // Locked afresh, since the answer comes long after the question
                                   // was put up. A button other than yes or no leaves the editor
                                   // open with its input.
                                   const Ref<ProfilePomletEditLayer> shown = editor.Lock();
                                   if (!shown)
                                       return;
                                   if (button == PopupLayer::ButtonType::Yes)
                                       Save(shown->CreateEditResult()).Forget();
                                   else if (button == PopupLayer::ButtonType::No)
                                       shown->Close();
                               }});
}

} // namespace Verant::Pomlet
