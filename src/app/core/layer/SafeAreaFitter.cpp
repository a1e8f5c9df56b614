#include "engine/scene/Fields.h"
#include "framework/layer/AbstractSafeAreaFitter.h"

namespace Verant::Pomlet {

/// The fitter as the game's templates name it: `<With.SafeAreaFitter direction="bottom"/>`.
class SafeAreaFitter final : public Trellis::AbstractSafeAreaFitter {};

REGISTER_COMPONENT(SafeAreaFitter);

} // namespace Verant::Pomlet
