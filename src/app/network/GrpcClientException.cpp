/*
 * Turns a failed server call into one exception that carries a status number, a message code and a
 * text, and answers questions about stored failures. The detail of an RpcError goes through
 * Param::Parse; a detail that does not parse is replaced by a made-up content, so both
 * constructors end with a filled param. The two static queries rethrow the stored failure to learn
 * its type, and treat a foreign type as no match.
 */
#include "app/network/GrpcClientException.h"

#include "engine/core/EnumNames.h"
#include "engine/net/RpcError.h"
#include "engine/text/RichText.h"

#include <nlohmann/json.hpp>

namespace Verant::Pomlet {

namespace {

GrpcClientException::Param ReadDetail(const RpcError& failure)
{
    if (auto param = GrpcClientException::Param::Parse(failure.Detail()))
        return *std::move(param);
    // The status's name and whatever came as its detail. The detail is no text of the game's own, and whoever sent it
    // may have put markup or placeholders into it: it is shown as it came.
    return {.statusCode = 0,
            .messageCode = GrpcClientException::ParseErrorCode,
            .message = Format("{0}\n{1}", EnumName(failure.Code()), Engine::EscapeRichText(failure.Detail()))};
}

} // namespace

std::optional<GrpcClientException::Param> GrpcClientException::Param::Parse(std::string_view json)
{
    try {
        // Text that is valid JSON but no object, such as [] or 5, throws here and ends in the
        // catch like broken JSON.
        auto detail = nlohmann::json::parse(json).get<nlohmann::json::object_t>();
        // value() uses its default only for a missing key and throws on a null. With the nulls
        // gone, {"statusCode":null,"message":"x"} reads as 0, an empty code and "x".
        std::erase_if(detail, [](const auto& member) { return member.second.is_null(); });
        const nlohmann::json members = std::move(detail);
        // A member of the wrong type, such as a text for statusCode, throws too, so the whole
        // detail is given up rather than half read.
        return Param{members.value("statusCode", 0), members.value("messageCode", ""), members.value("message", "")};
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

std::string GrpcClientException::Param::ToString() const
{
    return Format("StatusCode: {0}, MessageCode: {1}, Message: {2}", statusCode, messageCode, message);
}

// The base is initialised before param, so the message is read before content is moved away.
GrpcClientException::GrpcClientException(Param content) : Error(content.message), param(std::move(content)) {}

GrpcClientException::GrpcClientException(const RpcError& failure) : GrpcClientException(ReadDetail(failure)) {}

std::string GrpcClientException::ToString() const
{
    return Format("GrpcClientException => StatusCode: {0}, StatusMessage: {1}, Message: {2}", StatusCode(),
                  StatusMessage(), Message());
}

std::string GrpcClientException::MessageCodeOf(const std::exception_ptr& error)
{
    // Rethrowing a null pointer is undefined, so no error is answered before the try.
    if (!error)
        return {};
    try {
        std::rethrow_exception(error);
    } catch (const GrpcClientException& failure) {
        return failure.StatusMessage();
    } catch (...) {
        return {};
    }
}

bool GrpcClientException::IsRefusal(const std::exception_ptr& error)
{
    if (!error)
        return false;
    try {
        std::rethrow_exception(error);
    } catch (const GrpcClientException& failure) {
        // 400 and 499 are refusals, 500 is not; the 0 of an unreadable detail falls outside as
        // well.
        return failure.StatusCode() >= 400 && failure.StatusCode() < 500;
    } catch (...) {
        return false;
    }
}

} // namespace Verant::Pomlet
