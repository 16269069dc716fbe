// Tarvo: the exported static facade through which the control shell, host programs and plug-ins
// drive the system. It holds no state; its functions come in themed groups, one base class each.
#pragma once

#include "control/api/Tarvo52Export.h"
#include "control/api/TarvoCoreApi.h"
#include "control/api/TarvoFileApi.h"
#include "control/api/TarvoFontApi.h"
#include "control/api/TarvoImageApi.h"
#include "control/api/TarvoLanguageApi.h"
#include "control/api/TarvoLayoutApi.h"
#include "control/api/TarvoLinetypeApi.h"
#include "control/api/TarvoPictureApi.h"
#include "control/api/TarvoSwitchApi.h"
#include "control/api/TarvoUtilityApi.h"
#include "control/api/TarvoWebApi.h"

#if defined(_WIN32)
#  include "control/api/TarvoShellFileApi.h"
#endif

// The shell's file-type registration exists on Windows only.
#if defined(_WIN32)
class TARVO52_API Tarvo : public TarvoCoreApi,
                          public TarvoLanguageApi,
                          public TarvoSwitchApi,
                          public TarvoUtilityApi,
                          public TarvoWebApi,
                          public TarvoFontApi,
                          public TarvoLinetypeApi,
                          public TarvoLayoutApi,
                          public TarvoFileApi,
                          public TarvoImageApi,
                          public TarvoPictureApi,
                          public TarvoShellFileApi {
#else
class TARVO52_API Tarvo : public TarvoCoreApi,
                          public TarvoLanguageApi,
                          public TarvoSwitchApi,
                          public TarvoUtilityApi,
                          public TarvoWebApi,
                          public TarvoFontApi,
                          public TarvoLinetypeApi,
                          public TarvoLayoutApi,
                          public TarvoFileApi,
                          public TarvoImageApi,
                          public TarvoPictureApi {
#endif
 public:
  virtual ~Tarvo();

 protected:
  Tarvo();
};
