/*
 * Wraps libsodium for two kinds of secret. Passwords get a slow, salted hash that takes a verify
 * call to compare, while random tokens get a fast hash without a salt, so equal tokens give equal
 * hashes and the hash can serve as a lookup key. Initialise must succeed before the rest is used.
 */
#include "server/http/Credentials.h"

#include <mutex>

#include <sodium.h>

#include "protocol/ServicesApi.h"

namespace vt::server::Credentials {

namespace api = protocol::services;

namespace {
// Interactive costs: about a tenth of a second and 64 MiB a sign-in on a desktop processor.
const unsigned long long kOpsLimit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
const size_t kMemLimit = crypto_pwhash_MEMLIMIT_INTERACTIVE;
} // namespace

bool Initialise()
{
    // sodium_init gives 1 when it has already run, so a repeated call counts as success too.
    return sodium_init() >= 0;
}

std::string HashPassword(const std::string& password)
{
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), kOpsLimit, kMemLimit,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        return {};
    return out;
}

bool VerifyPassword(const std::string& hash, const std::string& password)
{
    if (hash.empty() || hash.size() >= crypto_pwhash_STRBYTES)
        return false;
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

void VerifyAgainstNothing(const std::string& password)
{
    static std::once_flag made;
    static std::string decoy;
    // Made once, even when several threads arrive together; the first call also pays for this
    // hashing.
    std::call_once(made, [] { decoy = HashPassword("no account has this password"); });
    VerifyPassword(decoy, password);
}

std::string NewToken()
{
    unsigned char bytes[api::kTokenBytes];
    randombytes_buf(bytes, sizeof bytes);
    char hex[api::kTokenBytes * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
    sodium_memzero(bytes, sizeof bytes);
    return hex;
}

std::string Hash(const std::string& token)
{
    unsigned char out[crypto_generichash_BYTES];
    crypto_generichash(out, sizeof out, reinterpret_cast<const unsigned char*>(token.data()), token.size(),
                       nullptr, 0);
    // The length is passed because the binary hash may contain zero bytes, at which a C string
    // would end.
    return std::string(reinterpret_cast<const char*>(out), sizeof out);
}

bool LooksLikeToken(const std::string& text)
{
    if (text.size() != api::kTokenBytes * 2)
        return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

} // namespace vt::server::Credentials
