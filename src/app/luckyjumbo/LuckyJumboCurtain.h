#pragma once

#include "app/core/layer/AbstractSubLayer.h"

namespace Verant::Pomlet {

/// The sheet that dims the lottery behind its ticket purchase. It stays open for the whole visit and shows its sheet
/// only while the purchase is up; the back key passes it by.
class LuckyJumboCurtain final : public AbstractSubLayer {
public:
    void Switch(bool isOn);
    void Describe(Fields& fields) override;

protected:
    bool IgnoreBack() const override { return true; }

private:
    Ref<Node> sheet;
};

} // namespace Verant::Pomlet
