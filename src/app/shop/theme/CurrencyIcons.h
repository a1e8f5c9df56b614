#pragma once

#include "app/Prelude.h"

#include <vector>

namespace billing_enum {
enum CurrencyType : int;
}
namespace Engine {
class Sprite;
}

namespace Verant::Pomlet {

class Q7Image;

/// Gives the marks of a price the currency that pays it, as the status header shows it: the first sprite for GP,
/// the second for dd.
void ShowCurrency(const std::vector<Ref<Q7Image>>& icons, const std::vector<Ref<Engine::Sprite>>& sprites,
                  ::billing_enum::CurrencyType currency);

} // namespace Verant::Pomlet
