#pragma once

#include "engine/scene/Component.h"

namespace Engine {

class Material;

/// A component beside a camera that runs the camera's finished picture through a material, before any later camera or
/// overlay draws. Several run in the order of the components.
class ImageEffect : public Component {
public:
    /// Asked for each picture while the component is enabled. With none the picture stays as it is.
    virtual Ref<Material> EffectMaterial() = 0;
};

} // namespace Engine
