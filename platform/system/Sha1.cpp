/*
 * Hashes bytes through OpenSSL's EVP interface and writes the digest as hex; the text variant
 * first narrows each code unit to a byte, then takes the same path.
 */
#include "platform/system/Sha1.hpp"

#include <openssl/evp.h>

#include <memory>

#include "platform/core/Error.hpp"

namespace platform {

Sha1::Digest Sha1::digest(std::string_view bytes) {
    // The smart pointer frees the context when the code below throws, too.
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    Digest out{};
    unsigned int len = 0;
    // The chain stops at the first failure, so a null context is never used.
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha1(), nullptr) != 1 ||
        EVP_DigestUpdate(ctx.get(), bytes.data(), bytes.size()) != 1 ||
        EVP_DigestFinal_ex(ctx.get(), out.data(), &len) != 1 || len != out.size())
        throw Error(u"SHA-1 is not available from the crypto library.");
    return out;
}

std::string Sha1::toHex(const Digest& digest) {
    static const char hexDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(40);
    for (uint8_t b : digest) {
        out.push_back(hexDigits[b >> 4]);
        out.push_back(hexDigits[b & 15]);
    }
    return out;
}

std::string Sha1::hex(std::string_view bytes) { return toHex(digest(bytes)); }

String Sha1::hexOfCodeUnits(StringView text) {
    std::string bytes;
    bytes.reserve(text.size());
    // U+0416 is hashed as the byte 0x16.
    for (char16_t c : text) bytes.push_back(static_cast<char>(c & 0xff));
    std::string h = hex(bytes);
    return String(h.begin(), h.end());
}

}  // namespace platform
