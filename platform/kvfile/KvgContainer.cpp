// The file's header, preview and body: written in one go, read with every length checked first.
#include "kvfile/KvgContainer.h"

#include "kvfile/KvgBody.h"
#include "kvfile/KvgCipher.h"
#include "kvfile/KvgCompression.h"

#include <cstring>

namespace {

constexpr char16_t kSignature[] = u"Tarvo File";

// Compares the terminating zero too, so a longer text that begins with the signature does not
// match. The caller must have made sure that a whole header is there.
bool hasSignature(const std::uint8_t* data) {
  for (std::size_t i = 0; i < sizeof kSignature / sizeof kSignature[0]; ++i) {
    if ((data[2 * i] | (data[2 * i + 1] << 8)) != kSignature[i]) {
      return false;
    }
  }
  return true;
}

// The field order must stay the same as in readHeader(). `file` must be empty on entry, because
// the padding below counts from the start of the buffer.
void writeHeader(const KvgContainer::Header& header, KvgBuffer& file) {
  KvgByteWriter out(file);
  for (const char16_t unit : kSignature) {
    out.u16(unit);
  }
  while (out.size() < Kvg::kSignatureBytes) {
    out.u8(0);
  }
  out.u32(header.version);
  out.u32(header.flags);
  out.u32(header.rounds);
  out.u32(header.previewLength);
  out.u64(header.storedLength);
  out.u64(header.plainLength);
  out.bytes(header.salt, sizeof header.salt);
  out.bytes(header.nonce, sizeof header.nonce);
  out.bytes(header.check, sizeof header.check);
  // A spare word that fills up the header; readHeader() steps over it without looking at its
  // value.
  out.u32(0);
}

bool sameCheck(const KvgCipher::Derived& derived, const std::uint8_t* check) {
  // Constant time: the check value says nothing through the time it takes to refuse it.
  std::uint8_t difference = 0;
  for (std::size_t i = 0; i < Kvg::kCheckBytes; ++i) {
    difference |= static_cast<std::uint8_t>(derived[KvgCipher::kKeyBytes + i] ^ check[i]);
  }
  return difference == 0;
}

// Writes an encrypted file into the empty `file`. The header has to be complete before it is
// written, since its bytes are authenticated together with the preview: a field changed afterwards
// would make the file impossible to open.
Kvg::Result seal(const std::u16string& password, KvgContainer::Header& header, KvgBuffer& file, const KvgBuffer& packed,
                 const KvgBuffer& preview) {
  header.flags |= Kvg::kFlagEncrypted;
  header.rounds = Kvg::kRounds;
  KvgCipher::Derived derived{};
  // Salt and nonce are drawn anew for every save, so saving the same drawing twice with one
  // password gives a different key and different bytes.
  if (!KvgCipher::randomBytes(header.salt, sizeof header.salt) ||
      !KvgCipher::randomBytes(header.nonce, sizeof header.nonce) ||
      !KvgCipher::derive(password, header.salt, sizeof header.salt, header.rounds, derived)) {
    return Kvg::kCipherUnavailable;
  }
  // Only the part of the derived bytes after the key goes into the file.
  std::memcpy(header.check, derived.data() + KvgCipher::kKeyBytes, sizeof header.check);
  // The sealed length is known beforehand, as sealing adds just the tag: 1000 packed bytes are
  // stored as 1016.
  header.storedLength = packed.size() + Kvg::kTagBytes;
  writeHeader(header, file);
  KvgByteWriter(file).bytes(preview.data(), preview.size());
  KvgBuffer sealed;
  // `file` holds exactly the header and the preview at this point, the same range read() hands to
  // open() as `data` up to `bodyAt`. The sealed bytes may be appended only after this.
  if (!KvgCipher::seal(derived, header.nonce, file.data(), file.size(), packed, sealed)) {
    return Kvg::kCipherUnavailable;
  }
  KvgByteWriter(file).bytes(sealed.data(), sealed.size());
  return Kvg::Result(0);
}

}  // namespace

namespace KvgContainer {

Kvg::Result readHeader(const std::uint8_t* data, std::size_t length, Header& header) {
  if (!data || length < Kvg::kHeaderBytes || !hasSignature(data)) {
    return Kvg::kNotKvg;
  }
  KvgByteReader in(data + Kvg::kSignatureBytes, Kvg::kHeaderBytes - Kvg::kSignatureBytes);
  const std::uint8_t* at = nullptr;
  std::uint32_t reserved = 0;
  // The results of these reads need no test one by one: a failed read makes the later ones fail,
  // and atEnd() below sees it.
  in.u32(header.version);
  in.u32(header.flags);
  in.u32(header.rounds);
  in.u32(header.previewLength);
  in.u64(header.storedLength);
  in.u64(header.plainLength);
  if (in.view(sizeof header.salt, at)) {
    std::memcpy(header.salt, at, sizeof header.salt);
  }
  if (in.view(sizeof header.nonce, at)) {
    std::memcpy(header.nonce, at, sizeof header.nonce);
  }
  if (in.view(sizeof header.check, at)) {
    std::memcpy(header.check, at, sizeof header.check);
  }
  in.u32(reserved);
  // The version is judged before the other fields, so a file of another format version is reported
  // as such and not as damaged.
  if (header.version != Kvg::kFormatVersion) {
    return Kvg::kBadVersion;
  }
  const std::uint64_t rest = length - Kvg::kHeaderBytes;
  // previewLength is compared with `rest` before it is subtracted, so the difference cannot wrap.
  // In a file of 1144 bytes `rest` is 1000, and a preview of 200 requires a storedLength of
  // exactly 800. The limits on the rounds bound the time a file can make the key derivation take.
  if (!in.atEnd() || (header.flags & ~Kvg::kFlagEncrypted) != 0 || header.previewLength > rest ||
      header.storedLength != rest - header.previewLength || header.plainLength > Kvg::kMaxBodyBytes ||
      (header.encrypted() &&
       (header.rounds < Kvg::kMinRounds || header.rounds > Kvg::kMaxRounds || header.storedLength < Kvg::kTagBytes))) {
    return Kvg::kDamaged;
  }
  return Kvg::Result(0);
}

Kvg::Result write(const Kvg::Drawing& drawing, const KvgBuffer& preview, const std::u16string* password,
                  KvgBuffer& file) {
  // writeHeader() pads by the buffer's size, so bytes left from an earlier use would spoil the
  // layout.
  file.clear();
  const KvgBuffer plain = KvgBody::write(drawing);
  KvgBuffer packed;
  if (!KvgCompression::compress(plain, packed)) {
    return Kvg::kCannotWrite;
  }
  Header header;
  header.version = Kvg::kFormatVersion;
  header.previewLength = static_cast<std::uint32_t>(preview.size());
  header.plainLength = plain.size();
  // Without a password the flags, rounds, salt, nonce and check value keep the zeros of a fresh
  // Header.
  if (password && !password->empty()) {
    return seal(*password, header, file, packed, preview);
  }
  header.storedLength = packed.size();
  writeHeader(header, file);
  KvgByteWriter(file).bytes(preview.data(), preview.size());
  KvgByteWriter(file).bytes(packed.data(), packed.size());
  return Kvg::Result(0);
}

Kvg::Result read(const std::uint8_t* data, std::size_t length, const std::u16string* password, Kvg::Drawing& drawing,
                 KvgBuffer* preview) {
  Header header;
  if (const Kvg::Result result = readHeader(data, length, header); result != 0) {
    return result;
  }
  const std::size_t bodyAt = Kvg::kHeaderBytes + header.previewLength;
  // Filled before the password is looked at, so a caller gets the preview even when the result is
  // kPasswordNeeded or kWrongPassword.
  if (preview) {
    preview->assign(data + Kvg::kHeaderBytes, data + bodyAt);
  }
  const std::uint8_t* stored = data + bodyAt;
  std::size_t storedLength = static_cast<std::size_t>(header.storedLength);
  KvgBuffer opened;
  if (header.encrypted()) {
    if (!password || password->empty()) {
      return Kvg::kPasswordNeeded;
    }
    KvgCipher::Derived derived{};
    if (!KvgCipher::derive(*password, header.salt, sizeof header.salt, header.rounds, derived)) {
      return Kvg::kCipherUnavailable;
    }
    // Tested before open(), whose failure then means that the bytes were changed, not that the
    // password was wrong.
    if (!sameCheck(derived, header.check)) {
      return Kvg::kWrongPassword;
    }
    if (!KvgCipher::open(derived, header.nonce, data, bodyAt, stored, storedLength, opened)) {
      return Kvg::kDamaged;
    }
    // `stored` now points into `opened`, which therefore lives outside this block until the body
    // has been unpacked.
    stored = opened.data();
    storedLength = opened.size();
  }
  KvgBuffer plain;
  // The body must unpack to exactly plainLength bytes and then parse to its end; failing either
  // counts as damage.
  if (!KvgCompression::decompress(stored, storedLength, header.plainLength, plain) || !KvgBody::read(plain, drawing)) {
    return Kvg::kDamaged;
  }
  return Kvg::Result(0);
}

}  // namespace KvgContainer
