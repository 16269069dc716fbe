// New GUIDs as text in the 8-4-4-4-12 form of upper-case hexadecimal digits, without braces.
#pragma once

#include "base/KvBaseExport.h"

#include "afx/core/afx.h"

namespace KvT {

//! A new GUID as text, such as "6B29FC40-CA47-1067-B31D-00DD010662DA". The text lives in storage of
//! the calling thread that this thread's next call overwrites: copy it before calling again.
KVBASE52_API PCXSTR CreateGUID();

}  // namespace KvT
