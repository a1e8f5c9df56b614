#pragma once

#include "engine/ui/Graphic.h"
#include "framework/Prelude.h"

namespace Trellis {

/// A graphic that draws nothing and always catches touches.
class NoRenderImage : public TouchArea {
protected:
    void OnCreate() override;
};

} // namespace Trellis
