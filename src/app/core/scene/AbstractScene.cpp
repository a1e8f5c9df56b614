#include "app/core/scene/AbstractScene.h"

#include "app/core/TemporaryData.h"
#include "framework/scene/Stopwatch.h"

namespace Verant::Pomlet {

namespace {

/// Times a scene's load on the switcher's stopwatch, and writes nothing.
class Q7TimeLogger final : public Object, public Trellis::ITimeLogger {
public:
    explicit Q7TimeLogger(Ref<Trellis::Stopwatch> stopwatch) : sw(std::move(stopwatch)) {}

    void Start() override { sw->Restart(); }
    void Stop() override { sw->Stop(); }
    void Log(std::string_view /*key*/) override {}

private:
    Ref<Trellis::Stopwatch> sw;
};

} // namespace

void AbstractScene::SetParameter(IApplicationProvider& param)
{
    provider = &param;
    BindServices(param);
    schemeParameter = TemporaryData().Pop<std::string>(TemporaryKey::SchemeParameter, "");
}

Ref<Trellis::ITimeLogger> AbstractScene::CreateLogger(const Ref<Trellis::Stopwatch>& sw)
{
    return Make<Q7TimeLogger>(sw);
}

void AbstractScene::SetSchemeParameter(const std::string& parameter)
{
    TemporaryData().Add(TemporaryKey::SchemeParameter, parameter);
}

} // namespace Verant::Pomlet
