#pragma once

#include "app/Prelude.h"
#include "app/park/IClickableParkObject.h"
#include "engine/scene/Component.h"

#include <string>

namespace Verant::Pomlet::Park {

class IOpenBbs;

/// A board that stands on a room's map. A tap opens its thread in the player's language, the Japanese one where the
/// language has none. The threads are set where the map is made:
///
///     <With.ParkBbs threadIdJP="bbs-leafy-lane" threadIdEN="bbs-leafy-lane-en"/>
class ParkBbs final : public Component, public IClickableParkObject {
public:
    bool IsCharacter() const override { return false; }
    void OnClick() override;
    void SetHandlers(IGetParkHandlers& roomHandlers) override { handlers = &roomHandlers; }

    /// The room that opens the board's threads.
    void Init(IOpenBbs& opener) { openBbs = &opener; }
    void OpenThread();
    /// The thread for the player's language.
    std::string GetThreadId() const;
    static std::string GetThreadId(std::string_view language, const std::string& japanese, const std::string& english,
                                   const std::string& chinese);

    void Describe(Fields& fields) override;

private:
    std::string threadIdJP;
    std::string threadIdEN;
    std::string threadIdZH;
    /// The room that placed the board; it outlives its map.
    IGetParkHandlers* handlers = nullptr;
    IOpenBbs* openBbs = nullptr;
};

} // namespace Verant::Pomlet::Park
