#pragma once

#include "engine/ui/UiComponent.h"
#include "framework/Prelude.h"
#include "framework/layer/SafeAreaSize.h"

namespace Trellis {

/// Has the screen that it is in stretch its rectangle out of the safe area, once, when it starts.
class AbstractSafeAreaFitter : public UiComponent {
public:
    void Describe(Fields& fields) override;

private:
    void OnStart() override;

    ExpansionDirection direction = ExpansionDirection::None;
};

} // namespace Trellis
