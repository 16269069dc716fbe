// CKvInISet: the two passes over the start-up settings file. The second pass is driven by tables:
// yes/no keys by their rule, text keys by their field, the rest by a small handler each.
#include "control/api/CKvInISet.h"

#include "control/api/TarvoDataFields.h"
#include "control/api/TarvoPlatform_p.h"

#include "drawing/runtime/KvArxSwitches.h"

#include "kernel/core/KvKernelKv.h"
#include "kernel/fonts/KvShxFilesManage.h"

#include "base/CStrList.h"
#include "base/KvBaseDll.h"
#include "base/KvDebug.h"
#include "base/KvProcessFiles.h"
#include "base/KvTextHelpers.h"

#include "afx/core/afxcrt.h"

#include <algorithm>
#include <cstdint>

namespace {

// "not N": anything but "N" (an empty value too) is yes. "is Y": only "Y" is yes.
enum class YesRule { NotN, IsY };

bool isYes(YesRule rule, const CString& value) { return rule == YesRule::NotN ? value != u"N" : value == u"Y"; }

std::uint8_t byteOf(bool on) { return on ? 1 : 0; }

struct SwitchKey {
  const char16_t* key;
  YesRule rule;
  void (*apply)(TarvoDataFields& fields, bool on);
};

const SwitchKey kSwitchKeys[] = {
    {u"ShowToolBar", YesRule::NotN, [](TarvoDataFields& f, bool on) { f.m_showToolBars = byteOf(on); }},
    {u"ShowStatusBar", YesRule::NotN, [](TarvoDataFields& f, bool on) { f.m_showStatusBar = byteOf(on); }},
    {u"ReadDwgExRecord", YesRule::NotN, [](TarvoDataFields&, bool on) { Kv::SetIsReadDwgExRecord(on); }},
    {u"IsSupportEntHandle", YesRule::NotN, [](TarvoDataFields&, bool on) { Kv::SetIsSupportEntHandle(on); }},
    {u"ReadNamedObjectsDictionary", YesRule::NotN,
     [](TarvoDataFields&, bool on) { Kv::SetIsReadNamedObjectsDictionary(on); }},
    {u"UseExToolBarTip", YesRule::IsY, [](TarvoDataFields& f, bool on) { f.m_useExToolBarTip = byteOf(on); }},
    {u"UseIntelliSelect", YesRule::IsY, [](TarvoDataFields& f, bool on) { f.m_intelliSelect = byteOf(on); }},
    {u"DisableExitProcess", YesRule::IsY,
     [](TarvoDataFields& f, bool on) {
       f.m_disableExitProcess = byteOf(on);
       if (on) {
         Kv::BugObj()._Out(u"DisableExitProcess");
       }
     }},
    {u"IsUseBlackAndWhitePrint", YesRule::NotN, [](TarvoDataFields&, bool on) { Kv::SetIsUseBlackAndWhitePrint(on); }},
    {u"IsRButtonDownZoomWindow", YesRule::NotN,
     [](TarvoDataFields& f, bool on) { f.m_rButtonZoomWindow = byteOf(on); }},
    {u"EnableSaveDwgButton", YesRule::IsY, [](TarvoDataFields& f, bool on) { f.m_saveDwgButton = byteOf(on); }},
    {u"IsOnlyReadOpen", YesRule::NotN, [](TarvoDataFields& f, bool on) { f.m_onlyReadOpen = byteOf(on); }},
    {u"IsDynToolTip", YesRule::NotN, [](TarvoDataFields&, bool on) { Kv::SetDynToolTip(on); }},
    {u"TransparenceRunToolBarCommand", YesRule::IsY,
     [](TarvoDataFields&, bool on) { Kv::SetIsUseTmpMessageCycle(!on); }},
    {u"EnableUndoRecord", YesRule::IsY, [](TarvoDataFields&, bool on) { Kv::SetIsEnableUndo(on); }},
    {u"ShowModelBar", YesRule::IsY, [](TarvoDataFields& f, bool on) { f.m_showModelBar = byteOf(on); }},
    {u"HighQualityDraw", YesRule::IsY, [](TarvoDataFields&, bool on) { Kv::SetIsHighQualityDraw(on); }},
    {u"EnableCustomEntity", YesRule::IsY, [](TarvoDataFields&, bool on) { Kv::SetEnableCustomEntity(on); }},
    {u"ShowCustomStatusBar", YesRule::IsY, [](TarvoDataFields& f, bool on) { f.m_showCustomStatusBar = byteOf(on); }},
    {u"DefaultUseArrowCursor", YesRule::IsY,
     [](TarvoDataFields&, bool on) { Kv::SetDefaultCursor(on ? TarvoArrowCursor() : nullptr); }},
    {u"IsUseLeftButtonMoveView", YesRule::IsY,
     [](TarvoDataFields& f, bool on) { f.m_leftButtonMoveView = byteOf(on); }},
    {u"IsDisplaySmallObject", YesRule::IsY, [](TarvoDataFields&, bool on) { Kv::SetIsDisplaySmallObject(on); }},
    {u"IsDrawCoord", YesRule::IsY, [](TarvoDataFields&, bool on) { Kv::SetDrawCoord(on); }},
    {u"IsEnableDrawOrder", YesRule::IsY, [](TarvoDataFields&, bool on) { Kv::SetEnableDrawOrder(on); }},
    {u"IsSpecialDrawTTT", YesRule::IsY, [](TarvoDataFields&, bool on) { Kv::SetIsSpecialDrawTTT(on); }},
};

struct TextKey {
  const char16_t* key;
  CString TarvoDataFields::*field;
};

const TextKey kTextKeys[] = {
    {u"DefCommand", &TarvoDataFields::m_defCommand},
    {u"ResDir", &TarvoDataFields::m_resPath},
    {u"LogoBmp", &TarvoDataFields::m_logoBmp},
    {u"LogoUrl", &TarvoDataFields::m_logoUrl},
};

// Keys whose value is one of two exact texts; any other value leaves the field as it is.
struct ChoiceKey {
  const char16_t* key;
  const char16_t* yes;
  const char16_t* no;
  void (*apply)(TarvoDataFields& fields, bool on);
};

const ChoiceKey kChoiceKeys[] = {
    {u"ShowCommandWindow", u"Y", u"N", [](TarvoDataFields& f, bool on) { f.m_showCommandWindow = byteOf(on); }},
    {u"CommandEditMessgaeProcModify", u"1", u"0",
     [](TarvoDataFields& f, bool on) { f.m_commandMessageModify = on ? 1 : 0; }},
    {u"ShowMenuBar", u"Y", u"N", [](TarvoDataFields& f, bool on) { f.m_showMenuBar = byteOf(on); }},
};

// The view background: three integers red, green and blue, each taken modulo 256.
void applyBackgroundColor(const CString& value) {
  if (value.IsEmpty()) {
    return;
  }
  const CStrList parts(value.GetString());
  const auto part = [&parts](int index) -> std::uint32_t { return static_cast<std::uint8_t>(parts.GetIntAt(index)); };
  Kv::SetDefBkColor(static_cast<COLORREF>(part(0) | part(1) << 8 | part(2) << 16));
}

bool isNumber(const CString& value) { return KvT::IsNumerical(value.GetString()); }

// The keys with a handler of their own; any other key is ignored ("ShxDir" belongs to the first pass).
void applyOtherKey(const CString& key, const CString& value, TarvoDataFields& fields) {
  if (key == u"ViewBlkColor") {
    applyBackgroundColor(value);
  } else if (key == u"CoordDisplayPrecision") {
    fields.m_coordPrecision = afx::wtoi(value.GetString());
  } else if (key == u"DynToolTipTime") {
    if (isNumber(value)) {
      Kv::SetDynToolTipTime(std::max(50, afx::wtoi(value.GetString())));
    }
  } else if (key == u"MagnifyingClassScale") {
    if (isNumber(value)) {
      // Stored as Tarvo::SetMagnifyingClassScale stores it.
      fields.m_magnifierScale = std::clamp(afx::wtof(value.GetString()), 1.0, 12.0);
    }
  } else if (key == u"ArcDisplayDensity") {
    if (!value.IsEmpty() && isNumber(value)) {
      Kv::SetArcDisplayDensity(afx::wtof(value.GetString()));
    }
  }
}

}  // namespace

CKvInISet::CKvInISet() = default;

CKvInISet::~CKvInISet() = default;

bool CKvInISet::Open(PCXSTR name) {
  if (Kv::isServerMode() || !name || !*name) {
    return false;
  }
  CString path(name);
  if (path.Find(u':') < 0 && path[0] != u'\\' && path[0] != u'/') {
    path.Format(u"%s\\%s", Kv::GetDllPath().GetString(), name);
  }
  return m_file.Open(path.GetString()) != 0;
}

void CKvInISet::ReadShxDir() {
  CStrList row;
  for (int i = 0; m_file.GetRowAt(i, row); ++i) {
    if (row.GetStrAt(0) == u"ShxDir") {
      Kv::SetShxFileDir(row.GetStrAt(1).GetString());
    }
  }
}

void CKvInISet::Apply() { Apply(TarvoDataFields::Get()); }

void CKvInISet::Apply(TarvoDataFields& fields) {
  CStrList row;
  for (int i = 0; m_file.GetRowAt(i, row); ++i) {
    ApplyRow(row, fields);
  }
}

void CKvInISet::ApplyRow(const CStrList& row, TarvoDataFields& fields) {
  ApplyKey(row.GetStrAt(0), row.GetStrAt(1), fields);
}

void CKvInISet::ApplyKey(const CString& key, const CString& value, TarvoDataFields& fields) {
  for (const SwitchKey& k : kSwitchKeys) {
    if (key == k.key) {
      k.apply(fields, isYes(k.rule, value));
      return;
    }
  }
  for (const TextKey& k : kTextKeys) {
    if (key == k.key) {
      fields.*k.field = value;
      return;
    }
  }
  for (const ChoiceKey& k : kChoiceKeys) {
    if (key == k.key) {
      if (value == k.yes || value == k.no) {
        k.apply(fields, value == k.yes);
      }
      return;
    }
  }
  applyOtherKey(key, value, fields);
}
