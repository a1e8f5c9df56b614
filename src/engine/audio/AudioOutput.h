#pragma once

namespace Engine::Detail {

/// Opens the device on first use and keeps the silent one in step with the frames. Throws an `Error` if not even
/// that one opens. Each voice is counted, so that frames without any cost nothing.
void AddVoice();
void RemoveVoice();

} // namespace Engine::Detail
