// Value rules shared by the profile stores: the INI integer and string rules and the hex text of binary
// values, identical on both builds.
#pragma once

#include "afx/core/afx.h"

#include <memory>
#include <vector>

class IProfileStore;

namespace afx::profile {

//! The INI integer rule: the leading decimal integer with its sign; no digits reads 0.
int ParseInt(PCXSTR text);
//! Decimal text of `value`.
CString IntText(int value);
//! The INI string rule: blanks (space, tab) removed at both ends, then one pair of enclosing double
//! quotes.
CString CleanValue(const CString& raw);
//! Binary values as upper-case hex, two digits per byte.
CString HexText(const BYTE* data, UINT bytes);
//! Inverse of HexText (either case); false for an odd length or a non-hex digit.
bool ParseHex(const CString& text, std::vector<BYTE>& data);

//! The store of an application that set none (one definition per platform): with `registryKey` the
//! registry on Windows and the INI file $HOME/.config/kv/<registryKey>/<profileName>.ini natively;
//! without it the INI file `profileName` (the Windows folder resolves a bare name on Windows,
//! $HOME/.config/kv natively).
std::unique_ptr<IProfileStore> MakeDefaultStore(PCXSTR profileName, PCXSTR registryKey);

}  // namespace afx::profile
