#include "app/park/zodovodi/ZodOvodiAction.h"
#include "engine/scene/Fields.h"

// The kinds whose cast does something in the caster's own screens and sends nothing: the handler opens the join-up
// list, the park's camera or the chat log for them. Their templates only tell the table which kind a trick id is, and
// no copy of them ever runs: `Setup` keeps the base's answer, false.

namespace Verant::Pomlet::Park {

namespace {

template<ZodOvodiActionType Kind>
class CastOnlyZodOvodiAction : public ZodOvodiAction {
public:
    ZodOvodiActionType Type() const override { return Kind; }

protected:
    Task<> ActivateInternal(CancellationToken) override { co_return; }
};

} // namespace

class JoinZodOvodiAction final : public CastOnlyZodOvodiAction<ZodOvodiActionType::Join> {};
class PhotoZodOvodiAction final : public CastOnlyZodOvodiAction<ZodOvodiActionType::Photo> {};
class LogZodOvodiAction final : public CastOnlyZodOvodiAction<ZodOvodiActionType::Log> {};

REGISTER_COMPONENT(JoinZodOvodiAction);
REGISTER_COMPONENT(PhotoZodOvodiAction);
REGISTER_COMPONENT(LogZodOvodiAction);

} // namespace Verant::Pomlet::Park
