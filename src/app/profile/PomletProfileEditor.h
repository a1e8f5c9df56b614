#pragma once

#include "app/Prelude.h"
#include "app/core/layer/LayerType.h"

#include <string>

namespace Verant::Pomlet {

class ILayerHandler;
class ProfilePomletData;
class ProfilePomletEditLayer;
struct ProfilePomletEditResult;

/// The editing of one creature's name and comment, wherever it starts (a profile, the storage, a bio record): the
/// editor, the checks before anything is sent, and the question before changes are dropped. The owner sends the
/// change its own way and says whether it was taken; the editor then closes, and stays open with the input otherwise.
class PomletProfileEditor final : public Object {
public:
    /// True when the server took the change.
    using Send = Callback<Task<bool>(ProfilePomletEditResult)>;

    /// `layer` is the canvas of the editor and of its questions.
    PomletProfileEditor(Ref<ILayerHandler> layers, LayerType layer, Send send);

    Task<> Open(Ref<ProfilePomletData> pomlet);
    /// The editor's save: nothing changed closes it, an empty or over-long field says so, anything else is sent.
    Task<> Save(ProfilePomletEditResult result);
    /// The editor's back button and key: asks first when something changed.
    Task<> CloseEditProfile();

    Ref<ProfilePomletEditLayer> Editor() const;

private:
    Task<> ShowNotice(std::string message);

    Ref<ILayerHandler> layers;
    LayerType layer;
    Send send;
    Weak<ProfilePomletEditLayer> editor;
};

} // namespace Verant::Pomlet
