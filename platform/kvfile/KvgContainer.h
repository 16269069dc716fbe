// KvgContainer: the bytes of a .kvg file. A header of 144 bytes (the signature, the version, the
// flags, the lengths, the salt, nonce and check value of a password), the preview picture as it
// is, then the body: the drawing's bytes compressed as an xz stream and, with a password, sealed by
// AES-GCM with the header and the preview as authenticated data. README.md gives every field.
#pragma once

#include "kvfile/KvFile52Export.h"
#include "kvfile/KvgFormat.h"

#include <string>

namespace KvgContainer {

struct Header {
  std::uint32_t version = 0;
  std::uint32_t flags = 0;
  std::uint32_t rounds = 0;
  std::uint32_t previewLength = 0;
  std::uint64_t storedLength = 0;
  std::uint64_t plainLength = 0;
  std::uint8_t salt[Kvg::kSaltBytes] = {};
  std::uint8_t nonce[Kvg::kNonceBytes] = {};
  std::uint8_t check[Kvg::kCheckBytes] = {};
  bool encrypted() const { return (flags & Kvg::kFlagEncrypted) != 0; }
};

//! kNotKvg without the signature or a whole header; kBadVersion for another format version;
//! kDamaged when the lengths do not add up to the file's length.
KVFILE52_API Kvg::Result readHeader(const std::uint8_t* data, std::size_t length, Header& header);
//! A password (not null, not empty) encrypts the body.
KVFILE52_API Kvg::Result write(const Kvg::Drawing& drawing, const KvgBuffer& preview, const std::u16string* password,
                               KvgBuffer& file);
//! The drawing (and the preview when asked for). kPasswordNeeded for an encrypted file read
//! without a password, kWrongPassword when the password's check value differs, kDamaged for any
//! other fault of the bytes.
KVFILE52_API Kvg::Result read(const std::uint8_t* data, std::size_t length, const std::u16string* password,
                              Kvg::Drawing& drawing, KvgBuffer* preview);

}  // namespace KvgContainer
