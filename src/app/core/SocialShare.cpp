/*
 * Passes posts to the device's share sheet; a refused text post ends in a log line, while a
 * refused picture is reported to the caller.
 */
#include "app/core/SocialShare.h"

#include "app/Prelude.h"
#include "engine/core/Log.h"
#include "engine/device/ShareSheet.h"

namespace Verant::Pomlet::SocialShare {

void ShareTextURL(const std::string& text, const std::optional<std::string>& url)
{
    // A missing link goes to the sheet as an empty url.
    if (!ShareSheet::Get().Share({.text = text, .url = url.value_or(std::string())}))
        Log::Info("Nothing to share the post with.");
}

bool ShareImage(const std::string& text, const std::string& imagePath)
{
    return ShareSheet::Get().Share({.text = text, .imagePath = imagePath});
}

} // namespace Verant::Pomlet::SocialShare
