#pragma once

#include "engine/ui/UiComponent.h"
#include "framework/text/NativeLayout.h"

namespace Trellis {

enum class RectType { Mask = 1, Clip = 2 };

/// A container that native texts and other containers name as their `parentRect`. The plugin keeps them inside it.
class NativeTextRect : public UiComponent {
public:
    int Id() const { return Target().InstanceId(); }
    RectType Type() const { return type; }

    /// Registers it, after its parents. It does so by itself when it starts.
    void Create();
    /// Whether the plugin is to be told its place.
    bool IsDirty() { return initialized && layout.Poll(Target()); }
    std::string GetLayoutJson() const;

    void Describe(Fields& fields) override;

protected:
    void OnStart() override { Create(); }
    void OnDestroy() override;

private:
    RectTransform& Target() const { return rectTransform.Get() ? *rectTransform : Rectangle(); }

    RectType type = RectType::Mask;
    Weak<NativeTextRect> parentRect;
    /// The rectangle it stands for; by default its own.
    Ref<RectTransform> rectTransform;

    NativeLayout layout;
    bool initialized = false;
};

} // namespace Trellis
