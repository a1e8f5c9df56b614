#pragma once

#include "app/core/layer/ScalePopupLayer.h"

namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class ILayerHandler;
class Q7Button;

/// The welcome of a new player who came through another player's invitation.
class InvitePopupLayer final : public ScalePopupLayer {
public:
    /// Opens it on `Front`. `onClose` runs once, when the popup is gone, however it went.
    static Task<Ref<InvitePopupLayer>> Open(Ref<ILayerHandler> layers, std::string userName, Callback<> onClose);

    void Init(const std::string& userName, Callback<> onClose);

    void Describe(Fields& fields) override;

protected:
    void OnDestroy() override;

private:
    Ref<Text> text;
    Ref<Q7Button> button;
    Callback<> onClose;
};

} // namespace Verant::Pomlet
