/*
 * Reads and writes the desktop's clipboard through SDL.
 */
#include "engine/device/Clipboard.h"

#include "engine/core/Global.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <memory>

namespace Engine {

namespace {

class DesktopClipboard final : public Clipboard {
public:
    std::string Text() const override
    {
        // SDL allocates this text and wants it back through SDL_free, not delete. The returned
        // string copies it before the pointer lets go.
        const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), &SDL_free);
        return text ? text.get() : "";
    }

    void SetText(const std::string& text) override
    {
        if (SDL_SetClipboardText(text.c_str()) != 0)
            Log::Warning("The clipboard is unavailable: {0}", SDL_GetError());
    }
};

} // namespace

Clipboard& Clipboard::Desktop()
{
    return Global<DesktopClipboard>();
}

} // namespace Engine
