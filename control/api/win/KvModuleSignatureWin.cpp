// A module file's Authenticode signature, checked through the system's trust provider and by our own
// reading of the signature: the signed message verifies under its signer's certificate, its message
// digest is that of the signed content, the content's image digest is that of this file, and the
// signer is one of the trusted publishers. The system's verdict alone is not taken: Wine's provider
// checks the digest but accepts a signer whose chain ends in no trusted root; one that only finds the
// chain's root unknown (a publisher the host trusts by thumbprint, not through a root) does not
// refuse it.
#include "control/api/KvModuleSignature_p.h"

#include "afx/core/afx.h"

// clang-format off
#include <windows.h>
#include <bcrypt.h>
#include <wincrypt.h>
#include <softpub.h>
#include <wintrust.h>
// clang-format on

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr DWORD kEncoding = X509_ASN_ENCODING | PKCS_7_ASN_ENCODING;
constexpr std::uint16_t kPkcsSignedData = 2;

bool ReadAll(const CString& path, Bytes& bytes) {
  std::ifstream in(afx::W(path.GetString()), std::ios::binary);
  if (!in) {
    return false;
  }
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

std::uint32_t Read32(const Bytes& b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
         (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

std::uint16_t Read16(const Bytes& b, std::size_t at) { return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8)); }

//! Where a PE file keeps its checksum, its certificate-table entry and the table itself.
struct PeLayout {
  std::size_t checksum = 0;
  std::size_t securityEntry = 0;
  std::size_t table = 0;
  std::size_t tableSize = 0;
};

bool Layout(const Bytes& b, PeLayout& layout) {
  if (b.size() < 0x40 || b[0] != 'M' || b[1] != 'Z') {
    return false;
  }
  const std::size_t pe = Read32(b, 0x3C);
  if (pe > b.size() || b.size() - pe < 24 + 2 || std::memcmp(&b[pe], "PE\0\0", 4) != 0) {
    return false;
  }
  const std::size_t optional = pe + 24;
  const std::uint16_t magic = Read16(b, optional);
  const std::size_t directories = optional + (magic == 0x20B ? 112 : magic == 0x10B ? 96 : 0);
  if (directories == optional || directories + 5 * 8 > b.size()) {
    return false;
  }
  layout.checksum = optional + 64;
  layout.securityEntry = directories + 4 * 8;
  layout.table = Read32(b, layout.securityEntry);
  layout.tableSize = Read32(b, layout.securityEntry + 4);
  return layout.table >= layout.securityEntry + 8 && layout.tableSize >= 8 && layout.table <= b.size() &&
         layout.tableSize <= b.size() - layout.table;
}

//! The signature (PKCS #7 signed data) of the first certificate of the table.
bool SignatureOf(const Bytes& b, const PeLayout& layout, Bytes& signature) {
  const std::uint32_t length = Read32(b, layout.table);
  if (length < 8 || length > layout.tableSize || Read16(b, layout.table + 6) != kPkcsSignedData) {
    return false;
  }
  signature.assign(b.begin() + static_cast<std::ptrdiff_t>(layout.table + 8),
                   b.begin() + static_cast<std::ptrdiff_t>(layout.table + length));
  return true;
}

bool Hash(LPCWSTR algorithm, const std::vector<std::pair<const std::uint8_t*, std::size_t>>& parts, Bytes& digest) {
  BCRYPT_ALG_HANDLE provider = nullptr;
  if (BCryptOpenAlgorithmProvider(&provider, algorithm, nullptr, 0) != 0) {
    return false;
  }
  DWORD length = 0;
  DWORD got = 0;
  BCRYPT_HASH_HANDLE hash = nullptr;
  bool ok =
      BCryptGetProperty(provider, BCRYPT_HASH_LENGTH, reinterpret_cast<PUCHAR>(&length), sizeof length, &got, 0) == 0 &&
      BCryptCreateHash(provider, &hash, nullptr, 0, nullptr, 0, 0) == 0;
  for (const auto& part : parts) {
    ok = ok && BCryptHashData(hash, const_cast<PUCHAR>(part.first), static_cast<ULONG>(part.second), 0) == 0;
  }
  if (ok) {
    digest.resize(length);
    ok = BCryptFinishHash(hash, digest.data(), length, 0) == 0;
  }
  if (hash != nullptr) {
    BCryptDestroyHash(hash);
  }
  BCryptCloseAlgorithmProvider(provider, 0);
  return ok;
}

//! The Authenticode digest of the image: everything before the certificate table but the checksum
//! and the table's directory entry.
bool ImageDigest(const Bytes& b, const PeLayout& layout, LPCWSTR algorithm, Bytes& digest) {
  const std::uint8_t* base = b.data();
  return Hash(algorithm,
              {{base, layout.checksum},
               {base + layout.checksum + 4, layout.securityEntry - layout.checksum - 4},
               {base + layout.securityEntry + 8, layout.table - layout.securityEntry - 8}},
              digest);
}

// --- A small DER reader for the signed content.

struct Der {
  const std::uint8_t* at;
  const std::uint8_t* end;

  //! The next element: its tag and value; false when it does not fit.
  bool Next(std::uint8_t& tag, const std::uint8_t*& value, std::size_t& length) {
    if (end - at < 2) {
      return false;
    }
    tag = *at++;
    std::size_t size = *at++;
    if (size & 0x80) {
      const std::size_t count = size & 0x7F;
      if (count == 0 || count > 4 || static_cast<std::size_t>(end - at) < count) {
        return false;
      }
      size = 0;
      for (std::size_t i = 0; i < count; ++i) {
        size = (size << 8) | *at++;
      }
    }
    if (static_cast<std::size_t>(end - at) < size) {
      return false;
    }
    value = at;
    length = size;
    at += size;
    return true;
  }
  Der Inside(const std::uint8_t* value, std::size_t length) const { return Der{value, value + length}; }
};

constexpr std::uint8_t kSequence = 0x30;
constexpr std::uint8_t kOid = 0x06;
constexpr std::uint8_t kOctets = 0x04;
const Bytes kSha256Oid = {0x60, 0x86, 0x48, 0x01, 0x65, 0x03, 0x04, 0x02, 0x01};
const Bytes kSha1Oid = {0x2B, 0x0E, 0x03, 0x02, 0x1A};

//! The image digest and its algorithm that the signed content (SpcIndirectDataContent) names.
bool ContentDigest(const Bytes& content, LPCWSTR& algorithm, Bytes& digest, Bytes& value) {
  Der outer{content.data(), content.data() + content.size()};
  std::uint8_t tag = 0;
  const std::uint8_t* v = nullptr;
  std::size_t n = 0;
  if (!outer.Next(tag, v, n) || tag != kSequence) {
    return false;
  }
  value.assign(v, v + n);  // the message digest covers the value without its tag and length
  Der indirect = outer.Inside(v, n);
  if (!indirect.Next(tag, v, n) || tag != kSequence || !indirect.Next(tag, v, n) || tag != kSequence) {
    return false;
  }
  Der digestInfo = indirect.Inside(v, n);
  if (!digestInfo.Next(tag, v, n) || tag != kSequence) {
    return false;
  }
  Der algorithmId = digestInfo.Inside(v, n);
  if (!algorithmId.Next(tag, v, n) || tag != kOid) {
    return false;
  }
  const Bytes oid(v, v + n);
  if (oid == kSha256Oid) {
    algorithm = BCRYPT_SHA256_ALGORITHM;
  } else if (oid == kSha1Oid) {
    algorithm = BCRYPT_SHA1_ALGORITHM;
  } else {
    return false;
  }
  if (!digestInfo.Next(tag, v, n) || tag != kOctets) {
    return false;
  }
  digest.assign(v, v + n);
  return true;
}

Bytes MessageParam(HCRYPTMSG message, DWORD type, DWORD index) {
  DWORD size = 0;
  if (!CryptMsgGetParam(message, type, index, nullptr, &size) || size == 0) {
    return {};
  }
  Bytes data(size);
  if (!CryptMsgGetParam(message, type, index, data.data(), &size)) {
    return {};
  }
  data.resize(size);
  return data;
}

//! The signer's "messageDigest" authenticated attribute.
bool SignedMessageDigest(HCRYPTMSG message, Bytes& digest) {
  Bytes attributes = MessageParam(message, CMSG_SIGNER_AUTH_ATTR_PARAM, 0);
  if (attributes.size() < sizeof(CRYPT_ATTRIBUTES)) {
    return false;
  }
  const auto* list = reinterpret_cast<const CRYPT_ATTRIBUTES*>(attributes.data());
  for (DWORD i = 0; i < list->cAttr; ++i) {
    const CRYPT_ATTRIBUTE& attribute = list->rgAttr[i];
    if (std::strcmp(attribute.pszObjId, szOID_PKCS_9_MESSAGE_DIGEST) != 0 || attribute.cValue != 1) {
      continue;
    }
    DWORD size = 0;
    const CRYPT_ATTR_BLOB& blob = attribute.rgValue[0];
    if (!CryptDecodeObject(kEncoding, X509_OCTET_STRING, blob.pbData, blob.cbData, 0, nullptr, &size)) {
      return false;
    }
    Bytes decoded(size);
    if (!CryptDecodeObject(kEncoding, X509_OCTET_STRING, blob.pbData, blob.cbData, 0, decoded.data(), &size)) {
      return false;
    }
    const auto* octets = reinterpret_cast<const CRYPT_DATA_BLOB*>(decoded.data());
    digest.assign(octets->pbData, octets->pbData + octets->cbData);
    return true;
  }
  return false;
}

std::string Hex(const Bytes& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string text;
  for (const std::uint8_t b : bytes) {
    text += digits[b >> 4];
    text += digits[b & 15];
  }
  return text;
}

//! Our own reading: the signed message, its digests and its signer's thumbprint.
bool SignatureHolds(const Bytes& file, const std::vector<std::string>& trusted) {
  PeLayout layout;
  Bytes signature;
  if (!Layout(file, layout) || !SignatureOf(file, layout, signature)) {
    return false;
  }
  HCRYPTMSG message = CryptMsgOpenToDecode(kEncoding, 0, 0, 0, nullptr, nullptr);
  if (message == nullptr) {
    return false;
  }
  bool holds = false;
  HCERTSTORE store = nullptr;
  PCCERT_CONTEXT signer = nullptr;
  if (CryptMsgUpdate(message, signature.data(), static_cast<DWORD>(signature.size()), TRUE)) {
    store = CertOpenStore(CERT_STORE_PROV_MSG, kEncoding, 0, 0, message);
    Bytes signerInfo = MessageParam(message, CMSG_SIGNER_CERT_INFO_PARAM, 0);
    if (store != nullptr && signerInfo.size() >= sizeof(CERT_INFO)) {
      signer = CertGetSubjectCertificateFromStore(store, kEncoding, reinterpret_cast<PCERT_INFO>(signerInfo.data()));
    }
  }
  if (signer != nullptr && CryptMsgControl(message, 0, CMSG_CTRL_VERIFY_SIGNATURE, signer->pCertInfo)) {
    const Bytes content = MessageParam(message, CMSG_CONTENT_PARAM, 0);
    LPCWSTR algorithm = nullptr;
    Bytes named, value, signedDigest, contentDigest, imageDigest;
    BYTE thumb[20] = {};
    DWORD thumbSize = sizeof thumb;
    holds = ContentDigest(content, algorithm, named, value) && SignedMessageDigest(message, signedDigest) &&
            Hash(algorithm, {{value.data(), value.size()}}, contentDigest) && contentDigest == signedDigest &&
            ImageDigest(file, layout, algorithm, imageDigest) && imageDigest == named &&
            CertGetCertificateContextProperty(signer, CERT_SHA1_HASH_PROP_ID, thumb, &thumbSize) &&
            std::find(trusted.begin(), trusted.end(), Hex(Bytes(thumb, thumb + thumbSize))) != trusted.end();
  }
  if (signer != nullptr) {
    CertFreeCertificateContext(signer);
  }
  if (store != nullptr) {
    CertCloseStore(store, 0);
  }
  CryptMsgClose(message);
  return holds;
}

//! The system's trust provider: 0, or the error that refuses the file.
LONG SystemVerdict(const CString& path) {
  const std::wstring wide = afx::W(path.GetString());
  WINTRUST_FILE_INFO file{};
  file.cbStruct = sizeof file;
  file.pcwszFilePath = wide.c_str();
  WINTRUST_DATA data{};
  data.cbStruct = sizeof data;
  data.dwUIChoice = WTD_UI_NONE;
  data.fdwRevocationChecks = WTD_REVOKE_NONE;
  data.dwUnionChoice = WTD_CHOICE_FILE;
  data.pFile = &file;
  data.dwStateAction = WTD_STATEACTION_VERIFY;
  data.dwProvFlags = WTD_CACHE_ONLY_URL_RETRIEVAL;
  GUID action = WINTRUST_ACTION_GENERIC_VERIFY_V2;
  const LONG verdict = WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &data);
  data.dwStateAction = WTD_STATEACTION_CLOSE;
  WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &data);
  return verdict;
}

//! Verdicts about the chain only: the publisher is trusted here by its thumbprint instead.
bool OnlyTheChainIsUnknown(LONG verdict) {
  return verdict == CERT_E_UNTRUSTEDROOT || verdict == CERT_E_CHAINING || verdict == CERT_E_UNTRUSTEDTESTROOT;
}

}  // namespace

namespace KvModuleSignature {

bool Verify(const CString& path, const CString& trustedPublishers) {
  const std::vector<std::string> trusted = Thumbprints(trustedPublishers);
  Bytes file;
  if (trusted.empty() || !ReadAll(path, file)) {
    return false;
  }
  const LONG verdict = SystemVerdict(path);
  if (verdict != 0 && !OnlyTheChainIsUnknown(verdict)) {
    return false;  // no signature, a bad digest, an expired or revoked signer: refused
  }
  return SignatureHolds(file, trusted);
}

}  // namespace KvModuleSignature
