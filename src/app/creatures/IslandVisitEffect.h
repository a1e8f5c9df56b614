#pragma once

#include "app/Prelude.h"
#include "engine/core/Math.h"

namespace Engine {
class Node;
class Template;
} // namespace Engine

namespace Verant::Pomlet {

/// The sparkle of creatures arriving on a field or leaving it. Its two templates are loaded with the field's
/// creatures; the jumps themselves carry the whole show, so playing only reports back.
class IslandVisitEffect final : public Object {
public:
    static constexpr std::string_view EnterEffectPath = "Effect/pomlet/eff_move_arrive";
    static constexpr std::string_view OutEffectPath = "Effect/pomlet/eff_move_go_out";

    Task<> InitAsync();
    /// `onFinish`, when given, at once.
    void PlayInEff(Vec3 position, const Ref<Node>& parent, const Callback<>& onFinish);
    void PlayOutEff(Vec3 position, const Ref<Node>& parent, const Callback<>& onFinish);

    const Ref<Template>& EnterEffectTemplate() const { return enterEffectTemplate; }
    const Ref<Template>& OutEffectTemplate() const { return outEffectTemplate; }

private:
    Ref<Template> enterEffectTemplate;
    Ref<Template> outEffectTemplate;
};

} // namespace Verant::Pomlet
