// The platform's check of a module file's code signature: a valid Authenticode signature whose
// signer's SHA-1 thumbprint is one of the trusted publishers, over exactly this file's contents.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "afx/core/afxstr.h"

#include <string>
#include <vector>

namespace KvModuleSignature {

//! The thumbprints of a setting text: hexadecimal (upper-cased, blanks and colons dropped),
//! separated by ";" or ","; pieces that are not 40 hexadecimal digits are left out.
TARVO52_API std::vector<std::string> Thumbprints(const CString& setting);

//! True only when the file carries a signature that verifies and its signer is trusted.
TARVO52_API bool Verify(const CString& path, const CString& trustedPublishers);

}  // namespace KvModuleSignature
