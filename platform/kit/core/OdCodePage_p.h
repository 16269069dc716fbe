// Decoding of 8-bit text by code page: UTF-8, UTF-16 and ISO 8859-1 here, every other page through the
// platform's converter (iconv natively, the Win32 converter on Windows).
#pragma once

#include "kit/OdCodePage.h"

#include <string>
#include <string_view>

namespace kit {

//! Appends the UTF-16 form of UTF-8 bytes; each broken or cut-off sequence becomes one U+FFFD (for the
//! bytes that began it validly), as Windows reads them.
void decodeUtf8(std::string_view bytes, std::u16string& out);
//! Appends the UTF-8 form; an unpaired surrogate becomes U+FFFD.
void encodeUtf8(std::u16string_view text, std::string& out);
//! Platform half: appends the decoded text and answers true, or false when the platform cannot convert
//! this page (the caller then falls back to ISO 8859-1).
bool decodeWithPlatform(OdCodePageId codePage, std::string_view bytes, std::u16string& out);
//! Platform half: the character a double-byte page gives the pair `lead`, `trail`; false when the page
//! does not define the pair (no default character stands in).
bool decodePairWithPlatform(OdCodePageId codePage, unsigned char lead, unsigned char trail, char16_t& out);
//! Platform half: appends the encoded text, each character the page lacks as a "\U+XXXX" escape (one
//! per UTF-16 unit), and answers true; false when the platform cannot convert this page.
bool encodeWithPlatform(OdCodePageId codePage, std::u16string_view text, std::string& out);

}  // namespace kit
