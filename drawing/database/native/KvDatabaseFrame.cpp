// Without a windowing system there are no frame windows: the application has no frame to answer.
#include "drawing/database/KvDatabaseGlobals.h"

CMDIFrameWnd* Kv::kcedGetAcadFrame() { return nullptr; }

HWND Kv::vdsw_acadMainWnd() { return nullptr; }
