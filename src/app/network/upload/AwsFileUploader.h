#pragma once

#include "app/Prelude.h"

#include <optional>
#include <string>

namespace image_upload_enum {
enum UploadKind : int;
}

namespace imageupload {
class PresignedURLReply;
}

namespace Verant::Pomlet {

class INetworkHandler;

/// Stores the game's rendered pictures (avatar, outfits, islands, creatures) on the server's image storage: it asks the
/// game server where to put one, puts the bytes there, and tells the server, which answers with the stored path.
/// Every upload ends with that path, or with none when any step failed; a failed call has shown its popup by then.
class AwsFileUploader final : public Object {
public:
    explicit AwsFileUploader(Weak<INetworkHandler> network) : network(std::move(network)) {}

    Task<std::optional<std::string>> UploadPngAsync(std::string bytes, ::image_upload_enum::UploadKind kind);
    Task<std::optional<std::string>> UploadJpegAsync(std::string bytes, ::image_upload_enum::UploadKind kind);
    Task<std::optional<std::string>> UploadPomletThumbnail(std::string bytes, std::string pomletUid);

    Task<Ref<const ::imageupload::PresignedURLReply>> GetPresignedUrlAsync(::image_upload_enum::UploadKind kind);
    Task<Ref<const ::imageupload::PresignedURLReply>> GetPomletPresignedUrlAsync(std::string pomletUid);

    /// Puts the bytes where the reply says and confirms them.
    Task<std::optional<std::string>> UploadFile(Task<Ref<const ::imageupload::PresignedURLReply>> presigned,
                                                std::string bytes, std::string contentType);
    /// The PUT itself, tried up to three times. Only an answer of 2xx is a success, and only a web address is used.
    Task<bool> Upload(std::string url, std::string bytes, std::string contentType);

    static constexpr int Attempts = 3;
    static constexpr double TimeoutSeconds = 10;

private:
    Weak<INetworkHandler> network;
};

} // namespace Verant::Pomlet
