#pragma once

#include "app/core/layer/ScalePopupLayer.h"

namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class Q7Button;

/// Turns automatic blocking on or off, with what each state means. It closes once the server took the change and
/// stays as it was when it did not.
class AutoBlockPopupLayer final : public ScalePopupLayer {
public:
    using Save = Callback<Task<bool>(bool)>;

    void SetUp(bool isAutoBlock, Save saveAutoBlockSetting);

    void Describe(Fields& fields) override;

private:
    Task<> OnOk();

    Ref<Q7Button> cancelButton;
    Ref<Q7Button> okButton;
    Ref<Node> blockingTexts;
    Ref<Node> unblockingTexts;
    Ref<Text> okButtonText;
    bool isAutoBlock = false;
    Save saveAutoBlockSetting;
    bool saving = false;
};

} // namespace Verant::Pomlet
