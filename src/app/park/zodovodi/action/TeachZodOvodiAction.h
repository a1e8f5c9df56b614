#pragma once

#include "app/park/zodovodi/ZodOvodiAction.h"
#include "app/park/zodovodi/ZodOvodiActionHooks.h"
#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace Verant::Pomlet::Park {

class TeachZodOvodiBoardObject;

/// A sign with the caster's words stands at a place of the room until its animation ends; one stands in a room at a
/// time, and newcomers see it too.
class TeachZodOvodiAction final : public ZodOvodiAction, public IZodOvodiInputSource {
public:
    /// Where the sign stands on one island.
    struct BoardPositionConfig {
        std::string islandId;
        Vec3 boardPosition{};
        void Describe(Fields& fields);
    };

    ZodOvodiActionType Type() const override { return ZodOvodiActionType::Teach; }
    bool SharableInitMessage() const override { return true; }
    bool BlinkHom() const override { return true; }
    bool UniqueInRoom() const override { return true; }

    int MaxCharCount() const { return maxCharCount; }
    ZodOvodiInputSettings InputSettings() const override { return {.maxCharCount = maxCharCount}; }
    /// The sign's place on that island.
    Vec3 BoardPositionFor(const std::string& islandId) const;

    void Copy(const ZodOvodiAction& source) override;
    Task<bool> Setup(Ref<const ZodOvodiActionRoom> room) override;
    void Describe(Fields& fields) override;

protected:
    Task<> ActivateInternal(CancellationToken token) override;
    void OnDispose() override;

private:
    int maxCharCount = 20;
    std::string boardObjectName;
    Vec3 defaultBoardPosition{};
    std::vector<BoardPositionConfig> boardPositionConfigs;
    Ref<TeachZodOvodiBoardObject> boardObject;
};

} // namespace Verant::Pomlet::Park
