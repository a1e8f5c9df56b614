#pragma once

#include "framework/layer/AbstractSubLayer.h"

#include <vector>

namespace Trellis {

/// The open screens of one canvas, in drawing order: the first is at the back. Lookups pass over a screen whose node
/// was destroyed without a close.
class SubLayerList {
public:
    /// A copy, from the back to the front.
    std::vector<Ref<SubLayerCore>> SubLayers() const { return subLayers; }

    void Add(SubLayerCore& subLayer) { subLayers.emplace_back(&subLayer); }
    /// Tells whether it was there.
    bool Remove(const SubLayerCore& subLayer);
    /// Puts it directly in front of one that is in the list.
    void InsertInFrontOf(const SubLayerCore& target, SubLayerCore& subLayer);

    /// Its distance from the front, or -1.
    int FindIndex(const SubLayerCore& subLayer) const;
    /// The front-most one that passes the test.
    Ref<SubLayerCore> FirstOrDefault(FunctionRef<bool(const SubLayerCore&)> test) const;
    Ref<SubLayerCore> FirstOrDefault(int key) const;
    /// All with this key, from the back to the front.
    std::vector<Ref<SubLayerCore>> Finds(int key) const;

    /// Removes the curtains, draws the screens in the list's order and tells each its place.
    void ResetSiblingIndex();
    /// Puts the curtain behind the front-most screen that wants it, and tells whether one did.
    bool SetCurtain();

private:
    std::vector<Ref<SubLayerCore>> subLayers;
};

} // namespace Trellis
