// KvgCipher: what a password does to a .kvg body. The key comes from PBKDF2-HMAC-SHA256 over the
// password's UTF-8 bytes and a random salt; its first 32 bytes are the AES-256-GCM key, the next 16
// a check value stored in the header, by which a wrong password is told from a damaged file.
// Windows uses CNG (bcrypt), the native build libcrypto.
#pragma once

#include "kvfile/KvFile52Export.h"
#include "kvfile/KvgBytes.h"

#include <array>
#include <string>

namespace KvgCipher {

constexpr std::size_t kKeyBytes = 32;
constexpr std::size_t kDerivedBytes = 48;  //!< the key, then the check value
using Derived = std::array<std::uint8_t, kDerivedBytes>;

KVFILE52_API bool randomBytes(std::uint8_t* out, std::size_t length);
KVFILE52_API bool derive(const std::u16string& password, const std::uint8_t* salt, std::size_t saltLength,
                         std::uint32_t rounds, Derived& derived);
//! `sealed` becomes the cipher text followed by the 16-byte tag; `extra` is authenticated too.
KVFILE52_API bool seal(const Derived& derived, const std::uint8_t* nonce, const std::uint8_t* extra,
                       std::size_t extraLength, const KvgBuffer& plain, KvgBuffer& sealed);
//! False when the tag does not hold (the bytes or the extra bytes were changed).
KVFILE52_API bool open(const Derived& derived, const std::uint8_t* nonce, const std::uint8_t* extra,
                       std::size_t extraLength, const std::uint8_t* sealed, std::size_t length, KvgBuffer& plain);

//! The password as UTF-8 (unpaired surrogates become U+FFFD).
KVFILE52_API std::string utf8(const std::u16string& text);

}  // namespace KvgCipher
