#pragma once

#include "app/core/ServiceAccess.h"

namespace Verant::Pomlet {

/// Tells the server that a photo was taken, which quests count.
class PhotoUsingNotify final : public Object, public ServiceAccess {
public:
    explicit PhotoUsingNotify(IAppHandlers& handlers) { BindServices(handlers); }

    /// A failure is shown at once by the error popup.
    Task<> NotifyAsync();
    bool IsFailed() const { return isFailed; }

    /// The notice for one shutter press, then the quests' check when it went through. Nobody awaits it.
    static Task<> UsingPhotoNotify(Ref<PhotoUsingNotify> notify);

private:
    bool isFailed = false;
};

} // namespace Verant::Pomlet
