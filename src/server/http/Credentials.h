#pragma once
// Password hashes and tokens. Passwords are kept only as Argon2id hashes (libsodium's string form,
// which carries its own salt and costs). Tokens and installation keys are random; the server keeps
// only their hash, so a copy of its file opens no session.
#include <string>

namespace vt::server::Credentials {

/// Prepares the library; false when it cannot run (then nothing here may be used).
bool Initialise();

/// The Argon2id hash of a password; empty when the hashing failed (out of memory).
std::string HashPassword(const std::string& password);
bool VerifyPassword(const std::string& hash, const std::string& password);
/// Spends the time of a verification, for a name that has no account, so that the answer's delay
/// does not tell which names exist.
void VerifyAgainstNothing(const std::string& password);

/// A new random token: 32 bytes as 64 lower-case hex digits.
std::string NewToken();
/// The stored form of a token or key (32 bytes, binary).
std::string Hash(const std::string& token);
/// Whether a text looks like a token (64 hex digits) before it is looked up.
bool LooksLikeToken(const std::string& text);

} // namespace vt::server::Credentials
