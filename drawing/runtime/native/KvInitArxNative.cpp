// Kv::kcedGetAcadDwgView natively: views are headless, never windows.
#include "drawing/runtime/KvInitArx.h"

CWnd* Kv::kcedGetAcadDwgView() { return nullptr; }
