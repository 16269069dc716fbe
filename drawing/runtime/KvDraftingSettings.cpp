// Drafting settings read from and written to the application profile.
#include "drawing/runtime/KvDraftingSettings.h"

#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/KvDraftingProfile_p.h"

#include "afx/core/afxapp.h"
#include "afx/core/afxcrt.h"

namespace KvDraftingProfile {

std::int32_t getInt(PCXSTR section, PCXSTR entry, std::int32_t def) {
  CWinApp* app = AfxGetApp();
  return app ? static_cast<std::int32_t>(app->GetProfileInt(section, entry, def)) : def;
}

void writeInt(PCXSTR section, PCXSTR entry, std::int32_t value) {
  if (CWinApp* app = AfxGetApp()) {
    app->WriteProfileInt(section, entry, value);
  }
}

double getReal(PCXSTR entry, PCXSTR def) {
  CWinApp* app = AfxGetApp();
  if (!app) {
    return afx::wtof(def);
  }
  const CString text = app->GetProfileString(kSection, entry, def);
  return afx::wtof(text.GetString());
}

void writeReal(PCXSTR entry, double value) {
  if (CWinApp* app = AfxGetApp()) {
    CString text;
    text.Format(u"%lf", value);
    app->WriteProfileString(kSection, entry, text.GetString());
  }
}

}  // namespace KvDraftingProfile

using namespace KvDraftingProfile;

namespace Kv {

bool GetDynInput() { return getInt(kSection, u"KvDynInputSet", 0) == 1; }
void SetDynInput(bool on) { writeInt(kSection, u"KvDynInputSet", on ? 1 : 0); }

bool GetDynTrace() { return getInt(kSection, u"KvDynTraceSet", 1) == 1; }
void SetDynTrace(bool on) { writeInt(kSection, u"KvDynTraceSet", on ? 1 : 0); }

std::int32_t GetAutoOsnap() { return getInt(kSection, u"KvDynAutoOsnapSet", 0); }
void SetAutoOsnap(std::int32_t mode) { writeInt(kSection, u"KvDynAutoOsnapSet", mode); }

double GetPolarAng() { return getReal(u"KvPolarAngSet", u"45"); }
void SetPolarAng(double angle) { writeReal(u"KvPolarAngSet", angle); }

bool GetGridMode() { return getInt(kSection, u"KvGridModeSet", 0) == 1; }
void SetGridMode(bool on) { writeInt(kSection, u"KvGridModeSet", on ? 1 : 0); }

std::int32_t GetDefOsmode() { return AfxGetApp() ? getInt(u"TARVO_ARXDATA", u"TARVO_DEFOSMODE", 0x3FFF) : 0; }

void SetDefOsmode(std::int32_t mode) {
  writeInt(u"TARVO_ARXDATA", u"TARVO_DEFOSMODE", mode);
  ArxData::current()->setDefOsmode(mode);
}

}  // namespace Kv
