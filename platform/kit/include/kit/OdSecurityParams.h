// The security parameters a database carries for password-protected saving (stored only: such files
// are not supported, and a save with a password is refused by the writers).
#pragma once

#include "kit/OdString.h"
#include "kit/OdTypes.h"

struct OdSecurityParams {
  enum : OdUInt32 { kEncryptData = 1 };

  OdUInt32 nFlags = 0;
  OdString password;
  OdUInt32 nProvType = 13;
  OdString provName;
  OdUInt32 nAlgId = 0x6801;
  OdUInt32 nKeyLength = 40;
};
