// MD5 digests (RFC 1321) of byte strings and of files, as 32 lower-case hexadecimal characters.
#pragma once

#include "base/KvBaseExport.h"

#include "afx/core/afxstr.h"

#include <string>

namespace KvT {

//! The MD5 digest of every byte of `text` (zero bytes included), e.g. "900150983cd24fb0d6963f7d28e17f72"
//! for "abc".
KVBASE52_API std::string getMd5(const std::string& text);

//! The MD5 digest of the file's bytes. A file that cannot be opened or read gives the digest of no input
//! ("d41d8cd98f00b204e9800998ecf8427e"), the same as an empty file.
KVBASE52_API std::string getFileMd5(const CString& path);

}  // namespace KvT
