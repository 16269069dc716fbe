// Kv::kcedGetAcadDwgView natively: views are headless, never windows.
#include "drawing/startup/KvInitArx.h"

CWnd* Kv::kcedGetAcadDwgView() { return nullptr; }
