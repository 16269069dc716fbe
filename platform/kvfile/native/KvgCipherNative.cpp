// The body's cipher through libcrypto: PBKDF2-HMAC-SHA256, AES-256-GCM and the system's random bytes.
#include "kvfile/KvgCipher.h"
#include "kvfile/KvgFormat.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace {

using Context = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Provides random bytes, key derivation and authenticated encryption through OpenSSL's EVP calls.
// The bytes from derive are the key of both seal and open, and open succeeds only with the nonce
// and extra bytes that seal was given. A sealed body is the ciphertext followed by its tag. The
// context frees itself on every return path, and open leaves plain empty whenever it returns
// false.
Context newContext() { return Context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free); }

// The null output pointer tells EVP that these bytes are authenticated but not encrypted. This has
// to come after key and nonce are set and before the body's own bytes. No extra bytes counts as
// success without a call.
bool setExtra(EVP_CIPHER_CTX* context, const std::uint8_t* extra, std::size_t length, bool sealing) {
  int written = 0;
  return length == 0 || (sealing ? EVP_EncryptUpdate(context, nullptr, &written, extra, static_cast<int>(length))
                                 : EVP_DecryptUpdate(context, nullptr, &written, extra, static_cast<int>(length))) == 1;
}

}  // namespace

namespace KvgCipher {

bool randomBytes(std::uint8_t* out, std::size_t length) { return RAND_bytes(out, static_cast<int>(length)) == 1; }

bool derive(const std::u16string& password, const std::uint8_t* salt, std::size_t saltLength, std::uint32_t rounds,
            Derived& derived) {
  // The derivation runs over the UTF-8 bytes of the password, so a different encoding here would
  // give a different key.
  const std::string bytes = utf8(password);
  return PKCS5_PBKDF2_HMAC(bytes.data(), static_cast<int>(bytes.size()), salt, static_cast<int>(saltLength),
                           static_cast<int>(rounds), EVP_sha256(), static_cast<int>(derived.size()),
                           derived.data()) == 1;
}

bool seal(const Derived& derived, const std::uint8_t* nonce, const std::uint8_t* extra, std::size_t extraLength,
          const KvgBuffer& plain, KvgBuffer& sealed) {
  Context context = newContext();
  // The order matters: first the cipher, then the nonce length, and only then key and nonce,
  // because the length decides how many nonce bytes are taken. AES-256 uses the first 32 bytes of
  // derived.
  if (!context || EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(Kvg::kNonceBytes), nullptr) != 1 ||
      EVP_EncryptInit_ex(context.get(), nullptr, nullptr, derived.data(), nonce) != 1 ||
      !setExtra(context.get(), extra, extraLength, true)) {
    return false;
  }
  // GCM adds no padding, so 100 plain bytes give 100 bytes of ciphertext with the tag right behind
  // them.
  sealed.resize(plain.size() + Kvg::kTagBytes);
  int written = 0;
  int tail = 0;
  // The tag exists only after the final call, so it is fetched last. An empty body skips the
  // update and still gets a tag.
  if ((!plain.empty() &&
       EVP_EncryptUpdate(context.get(), sealed.data(), &written, plain.data(), static_cast<int>(plain.size())) != 1) ||
      EVP_EncryptFinal_ex(context.get(), sealed.data() + written, &tail) != 1 ||
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(Kvg::kTagBytes),
                          sealed.data() + plain.size()) != 1) {
    sealed.clear();
    return false;
  }
  return true;
}

bool open(const Derived& derived, const std::uint8_t* nonce, const std::uint8_t* extra, std::size_t extraLength,
          const std::uint8_t* sealed, std::size_t length, KvgBuffer& plain) {
  plain.clear();
  // Without this test the subtraction below would wrap around for input shorter than a tag.
  if (length < Kvg::kTagBytes) {
    return false;
  }
  const std::size_t body = length - Kvg::kTagBytes;
  Context context = newContext();
  if (!context || EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(Kvg::kNonceBytes), nullptr) != 1 ||
      EVP_DecryptInit_ex(context.get(), nullptr, nullptr, derived.data(), nonce) != 1 ||
      !setExtra(context.get(), extra, extraLength, false)) {
    return false;
  }
  plain.resize(body);
  int written = 0;
  int tail = 0;
  auto* tag = const_cast<std::uint8_t*>(sealed + body);
  // The update writes plaintext before it is authenticated; the final call compares the tag, which
  // must be set by then. On a mismatch the output is cleared so that no unverified bytes reach the
  // caller.
  if ((body != 0 && EVP_DecryptUpdate(context.get(), plain.data(), &written, sealed, static_cast<int>(body)) != 1) ||
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(Kvg::kTagBytes), tag) != 1 ||
      EVP_DecryptFinal_ex(context.get(), plain.data() + written, &tail) != 1) {
    plain.clear();
    return false;
  }
  return true;
}

}  // namespace KvgCipher
