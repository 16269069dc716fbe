// File contents as hexadecimal text: two upper-case digits per byte ("%02X"), bytes in file order,
// nothing between them. A file of n bytes gives 2n characters; a chunk list is that text cut into
// pieces of one length, the last holding the rest. The whole file is held in memory (bytes and text),
// which suits files of picture size.
#pragma once

#include "afx/core/afxstr.h"

#include <cstdint>
#include <vector>

//! The largest file the readers take: its text's length is still a 32-bit count.
inline constexpr std::int64_t kHexTextMaxFileBytes = 0x3FFFFFFF;

//! The file's bytes as hexadecimal text in `text`: true, or false (text emptied) when the file cannot
//! be opened or read, or is larger than kHexTextMaxFileBytes.
bool FileToHexString(const CString& path, CString& text);
//! Writes the bytes `text` spells to `path` (created, or truncated): true when written. An empty text,
//! an odd length or any pair that is not two hexadecimal digits gives false and leaves no file (an
//! existing one untouched).
bool HexStringToFile(const CString& text, const CString& path);
//! FileToHexString cut into chunks of `chunkLength` characters, appended to `chunks`; an empty file
//! appends nothing. False when the file cannot be read or the length is not above 0.
bool FileToHexChunks(const CString& path, int chunkLength, std::vector<CString>& chunks);
//! HexStringToFile on the chunks joined in order.
bool HexChunksToFile(const CString& path, const std::vector<CString>& chunks);

//! The bytes the hexadecimal text spells into `bytes`: false (bytes emptied) for an empty text, an odd
//! length or a pair that is not two hexadecimal digits.
bool HexTextToBytes(const CString& text, std::vector<std::uint8_t>& bytes);
