/*
 * Lets a player upload an image in two steps. A presign call opens an upload record under a fresh
 * secret, notes its owner, file name and purpose, and answers with the addresses to send to and
 * show from. The completion call finds that record again by the same secret, files its bytes under
 * the image's name and points the thumbnails at it. The bytes have to be in the record before
 * completion is called.
 */
#include "pomlet/pomlet.pb.h"
#include "sandbox/Service.h"
#include "sandbox/frame/Secrets.h"
#include "sandbox/frame/Texts.h"
#include "sandbox/state/player.pb.h"
#include "sandbox/state/upload.pb.h"
#include "upload/imageupload/imageupload.client.h"

#include <fmt/format.h>

namespace Sandbox {

namespace {

constexpr std::size_t PomletTagLength = 12;

std::string UploadedImageUrl(const stored::Upload& upload)
{
    return fmt::format("{}images/{}", WebPlaceholder, upload.file_name());
}

/// Clients cache images by file name alone, so the name carries the owner's code.
stored::Upload& BeginUpload(Call& call, const std::string& subject, ::imageupload::PresignedURLReply& reply)
{
    // One secret serves three ends: the key of the shared record, the tail of the upload address,
    // and the validate hash that the client hands back on completion.
    const std::string hash = NewSecret();
    auto& upload = call.Shared<stored::Upload>(hash);
    upload.set_mid(call.Caller().Mid());
    upload.set_file_name(fmt::format("{}_{}.png", call.Caller().Mycode(), subject));
    reply.set_presigned_url(fmt::format("{}uploads/{}", WebPlaceholder, hash));
    reply.set_display_url(UploadedImageUrl(upload));
    reply.set_validate_hash(hash);
    return upload;
}

// The creature is tested first, since such an upload never has its kind set. A coordination image
// matches no branch and so changes no thumbnail.
void RememberThumbnail(const stored::Upload& upload, stored::Thumbnails& thumbnails)
{
    if (upload.has_pomlet_uid())
        (*thumbnails.mutable_pomlet_urls())[upload.pomlet_uid()] = UploadedImageUrl(upload);
    else if (upload.kind() == ::image_upload_enum::PROFILE_HOM)
        thumbnails.set_avatar_url(UploadedImageUrl(upload));
    else if (upload.kind() == ::image_upload_enum::PROFILE_ISLAND)
        thumbnails.set_island_url(UploadedImageUrl(upload));
}

} // namespace

SANDBOX_CALL(::imageupload::ImageUpload::GetPresignedURL)
{
    // A profile picture replaces the one before it; every saved coordination keeps its own.
    const auto kind = request.upload_kind();
    const bool isCoordination =
        kind == ::image_upload_enum::COORDINATE_ISLAND || kind == ::image_upload_enum::COORDINATE_FASHION;
    const std::string subject = isCoordination ? fmt::format("coordination{}", call.NextNumber("coordination image"))
                                               : fmt::format("profile{}", static_cast<int>(kind));
    BeginUpload(call, subject, reply).set_kind(kind);
}

SANDBOX_CALL(::imageupload::ImageUpload::GetPomletPresignedURL)
{
    const std::string subject = "pomlet" + Digest(request.pomlet_uid()).substr(0, PomletTagLength);
    BeginUpload(call, subject, reply).set_pomlet_uid(request.pomlet_uid());
}

SANDBOX_CALL(::imageupload::ImageUpload::UploadComplete)
{
    auto& upload = call.Shared<stored::Upload>(request.validate_hash());
    // Only the player who began the upload may finish it, and only once its bytes have arrived.
    Require(upload.mid() == call.Caller().Mid() && !upload.png().empty());
    call.Shared<stored::Image>(upload.file_name()).set_png(upload.png());
    RememberThumbnail(upload, call.State<stored::Thumbnails>());
    // A creature's new picture is the one its record shows from then on.
    if (upload.has_pomlet_uid())
        for (::pomlet::PomletInfo& pomlet : *call.State<stored::Creatures>().mutable_pomlets())
            if (pomlet.pomlet_uid() == upload.pomlet_uid()) {
                pomlet.set_thumb_url(UploadedImageUrl(upload));
                pomlet.set_image_url(UploadedImageUrl(upload));
            }
    reply.set_save_path(UploadedImageUrl(upload));
    // This has to come last, as the addresses above are built from the record's file name. It also
    // empties the bytes, so a second completion with the same hash fails the check at the top.
    upload.Clear();
}

} // namespace Sandbox
