// The body's cipher through CNG: PBKDF2-HMAC-SHA256, AES-256-GCM and the system's random bytes.
#include "kvfile/KvgCipher.h"
#include "kvfile/KvgFormat.h"

#include <windows.h>
// bcrypt.h needs the types of windows.h first.
#include <bcrypt.h>

#include <cstring>

namespace {

// Provides random bytes, key derivation and authenticated encryption through CNG, where a
// non-negative status means success. Provider and GcmKey own the CNG handles, so an early return
// releases them, and a null get() is their sign of failure. seal and open build a GcmKey from the
// derived bytes, describe nonce, extra bytes and tag with modeInfo, and do the work in a single
// call. A sealed body is the ciphertext followed by its tag.
bool succeeded(NTSTATUS status) { return status >= 0; }

//! An algorithm provider, closed when it goes.
class Provider {
 public:
  // A failed opening throws nothing; it leaves the handle null, which callers must test through
  // get() and which the destructor skips.
  Provider(LPCWSTR algorithm, ULONG flags) {
    if (!succeeded(BCryptOpenAlgorithmProvider(&m_handle, algorithm, nullptr, flags))) {
      m_handle = nullptr;
    }
  }
  ~Provider() {
    if (m_handle) {
      BCryptCloseAlgorithmProvider(m_handle, 0);
    }
  }
  // Two copies would close the same handle twice.
  Provider(const Provider&) = delete;
  Provider& operator=(const Provider&) = delete;
  BCRYPT_ALG_HANDLE get() const { return m_handle; }

 private:
  BCRYPT_ALG_HANDLE m_handle = nullptr;
};

//! An AES-GCM key of the derived bytes, destroyed when it goes.
class GcmKey {
 public:
  // The chaining mode is set on the provider before the key is generated, because the key takes
  // its mode from there. If any step fails, m_key stays null and m_aes still closes its own
  // handle.
  explicit GcmKey(const KvgCipher::Derived& derived) : m_aes(BCRYPT_AES_ALGORITHM, 0) {
    if (!m_aes.get() ||
        !succeeded(BCryptSetProperty(m_aes.get(), BCRYPT_CHAINING_MODE,
                                     reinterpret_cast<PUCHAR>(const_cast<wchar_t*>(BCRYPT_CHAIN_MODE_GCM)),
                                     sizeof(BCRYPT_CHAIN_MODE_GCM), 0)) ||
        !succeeded(BCryptGenerateSymmetricKey(m_aes.get(), &m_key, nullptr, 0, const_cast<PUCHAR>(derived.data()),
                                              static_cast<ULONG>(KvgCipher::kKeyBytes), 0))) {
      m_key = nullptr;
    }
  }
  ~GcmKey() {
    if (m_key) {
      BCryptDestroyKey(m_key);
    }
  }
  GcmKey(const GcmKey&) = delete;
  GcmKey& operator=(const GcmKey&) = delete;
  BCRYPT_KEY_HANDLE get() const { return m_key; }

 private:
  // The destructor's body destroys the key before the members go, so the provider is closed after
  // the key made from it.
  Provider m_aes;
  BCRYPT_KEY_HANDLE m_key = nullptr;
};

// The structure holds pointers, not copies: nonce, extra and tag must outlive the call that uses
// them. The tag is written when sealing and read when opening, which is why it is not const.
BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO modeInfo(const std::uint8_t* nonce, const std::uint8_t* extra,
                                               std::size_t extraLength, std::uint8_t* tag) {
  BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO info;
  // Sets the structure's size and version, which CNG checks, and zeroes the other fields.
  BCRYPT_INIT_AUTH_MODE_INFO(info);
  info.pbNonce = const_cast<PUCHAR>(nonce);
  info.cbNonce = static_cast<ULONG>(Kvg::kNonceBytes);
  info.pbAuthData = const_cast<PUCHAR>(extra);
  info.cbAuthData = static_cast<ULONG>(extraLength);
  info.pbTag = tag;
  info.cbTag = static_cast<ULONG>(Kvg::kTagBytes);
  return info;
}

}  // namespace

namespace KvgCipher {

bool randomBytes(std::uint8_t* out, std::size_t length) {
  // The null algorithm handle is allowed only together with the flag for the system's preferred
  // generator.
  return succeeded(BCryptGenRandom(nullptr, out, static_cast<ULONG>(length), BCRYPT_USE_SYSTEM_PREFERRED_RNG));
}

bool derive(const std::u16string& password, const std::uint8_t* salt, std::size_t saltLength, std::uint32_t rounds,
            Derived& derived) {
  // PBKDF2 runs on HMAC, so the hash provider has to be opened with the HMAC flag.
  const Provider hmac(BCRYPT_SHA256_ALGORITHM, BCRYPT_ALG_HANDLE_HMAC_FLAG);
  const std::string bytes = utf8(password);
  // CNG refuses a null password pointer even for an empty password.
  static UCHAR empty = 0;
  return hmac.get() &&
         succeeded(BCryptDeriveKeyPBKDF2(
             hmac.get(), bytes.empty() ? &empty : reinterpret_cast<PUCHAR>(const_cast<char*>(bytes.data())),
             static_cast<ULONG>(bytes.size()), const_cast<PUCHAR>(salt), static_cast<ULONG>(saltLength), rounds,
             derived.data(), static_cast<ULONG>(derived.size()), 0));
}

bool seal(const Derived& derived, const std::uint8_t* nonce, const std::uint8_t* extra, std::size_t extraLength,
          const KvgBuffer& plain, KvgBuffer& sealed) {
  const GcmKey key(derived);
  if (!key.get()) {
    return false;
  }
  sealed.resize(plain.size() + Kvg::kTagBytes);
  // The tag's address is taken after the resize, since resizing may move the buffer. CNG then
  // writes the tag straight behind the ciphertext.
  BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO info = modeInfo(nonce, extra, extraLength, sealed.data() + plain.size());
  ULONG written = 0;
  if (!succeeded(BCryptEncrypt(key.get(), const_cast<PUCHAR>(plain.data()), static_cast<ULONG>(plain.size()), &info,
                               nullptr, 0, sealed.data(), static_cast<ULONG>(plain.size()), &written, 0)) ||
      written != plain.size()) {
    sealed.clear();
    return false;
  }
  return true;
}

bool open(const Derived& derived, const std::uint8_t* nonce, const std::uint8_t* extra, std::size_t extraLength,
          const std::uint8_t* sealed, std::size_t length, KvgBuffer& plain) {
  plain.clear();
  // Input shorter than a tag would make the subtraction below wrap around.
  if (length < Kvg::kTagBytes) {
    return false;
  }
  const std::size_t body = length - Kvg::kTagBytes;
  const GcmKey key(derived);
  if (!key.get()) {
    return false;
  }
  // The tag field wants a writable pointer, so it gets a local copy instead of one into the
  // caller's const bytes.
  std::uint8_t tag[Kvg::kTagBytes];
  std::memcpy(tag, sealed + body, sizeof tag);
  BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO info = modeInfo(nonce, extra, extraLength, tag);
  plain.resize(body);
  ULONG written = 0;
  // The call checks the tag itself and returns a failure status on a mismatch; plain is then
  // cleared, so no unverified bytes are handed out.
  if (!succeeded(BCryptDecrypt(key.get(), const_cast<PUCHAR>(sealed), static_cast<ULONG>(body), &info, nullptr, 0,
                               plain.data(), static_cast<ULONG>(body), &written, 0)) ||
      written != body) {
    plain.clear();
    return false;
  }
  return true;
}

}  // namespace KvgCipher
