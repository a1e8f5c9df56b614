#include "app/core/NotAvailable.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/localization/LocalizeManager.h"
#include "engine/core/Global.h"
#include "engine/core/Log.h"

namespace Verant::Pomlet {

namespace {

struct NotAvailableToasts {
    Weak<ILayerHandler> layers;
};

} // namespace

void ShowNotAvailableOn(ILayerHandler& layers)
{
    Global<NotAvailableToasts>().layers = &layers;
}

void NotAvailable(std::string_view feature)
{
    Log::Info("Not available yet: {0}", feature);
    if (const Ref<ILayerHandler> layers = Global<NotAvailableToasts>().layers)
        layers->AddToast(Localize("この機能は\nもうすぐ遊べるようになります"));
}

} // namespace Verant::Pomlet
