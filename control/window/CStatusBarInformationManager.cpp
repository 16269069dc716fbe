// The status information relay, the coordinate text and the tip-once rule.
#include "control/window/CStatusBarInformationManager.h"

#include "control/api/Tarvo.h"
#include "control/api/TarvoData.h"

#include "drawing/document/KvResbuf.h"

#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvSystemEventManager.h"

#include <map>
#include <string>

namespace {

//! The relays by document (one per document; the relay adds and removes itself).
std::map<const KvDocBase*, CStatusBarInformationManager*>& Relays() {
  // Passes the progress and text of a document's status face on to registered receivers, and
  // composes the coordinate text shown when there is no new tip. Each relay enters itself in this
  // map and attaches to the face on construction, and undoes both on destruction. A notification
  // reaches Update, which sends either progress values or a text obtained from KvStatusTipOnce.
  // That text falls back to MakeStatusText, which asks the receivers, then the host, and finally
  // formats the numbers itself. The map, the busy flag and the remembered tip are shared by all
  // relays.
  static std::map<const KvDocBase*, CStatusBarInformationManager*> relays;
  return relays;
}

//! Set while a relay passes a notification on: a notification of any relay meanwhile is dropped.
bool g_relayBusy = false;

//! The type code the status-text event's values carry.
constexpr int kEventValueCode = -10;

bool TextFromReceivers(CStatusBarInformationManager* manager, double x, double y, double z, CString& text) {
  bool made = false;
  manager->ForEachReactor([&](CStatusBarInformationReactor* reactor) {
    // The result is handed back to the walk so that it can end at the first receiver that made a
    // text; a later one would otherwise overwrite the answer.
    made = reactor->CreateProgressBarText(x, y, z, text);
    return made;
  });
  return made;
}

bool TextFromHost(CStatusBarInformationManager* manager, double x, double y, double z, CString& text) {
  const TarvoData& data = Tarvo52::Data();
  if (!data.m_statusTextEvent || data.m_customEvent == nullptr) {
    return false;
  }
  KvResbuf values;
  values.AddDouble(x, kEventValueCode);
  values.AddDouble(y, kEventValueCode);
  values.AddDouble(z, kEventValueCode);
  CString answer;
  COcxDlg* control = manager != nullptr ? manager->GetControl() : nullptr;
  // An empty answer counts as no answer. The text is assigned only on success, so the caller can
  // go on to the next source with it untouched.
  if (!Tarvo::FireCustomEventToTarvoX(control, L"Kv_SendStatustText", &values, answer) || answer.IsEmpty()) {
    return false;
  }
  text = answer;
  return true;
}

//! The text as the receivers' wide text (UTF-16 on Windows, UTF-32 natively).
std::wstring WideOf(const CString& text) {
  std::wstring wide;
  const XCHAR* p = text.GetString();
  for (int i = 0; i < text.GetLength(); ++i) {
    const unsigned code = p[i];
    const unsigned next = i + 1 < text.GetLength() ? p[i + 1] : 0u;
    // With four-byte wchar_t a surrogate pair is joined into one character: D83D DE00 gives
    // 0x10000 + 0xF400 + 0x200 = 0x1F600. An unpaired surrogate, or any unit where wchar_t has two
    // bytes, is copied as it is.
    if (sizeof(wchar_t) == 4 && code >= 0xD800 && code < 0xDC00 && next >= 0xDC00 && next < 0xE000) {
      wide += static_cast<wchar_t>(0x10000 + ((code - 0xD800) << 10) + (next - 0xDC00));
      ++i;
    } else {
      wide += static_cast<wchar_t>(code);
    }
  }
  return wide;
}

}  // namespace

CStatusBarInformationReactor::CStatusBarInformationReactor() = default;
CStatusBarInformationReactor::CStatusBarInformationReactor(const CStatusBarInformationReactor&) = default;
CStatusBarInformationReactor& CStatusBarInformationReactor::operator=(const CStatusBarInformationReactor&) = default;
CStatusBarInformationReactor::~CStatusBarInformationReactor() = default;
void CStatusBarInformationReactor::ShowProgressBar(int) {}
void CStatusBarInformationReactor::SetProgressBarRange(int) {}
void CStatusBarInformationReactor::SetProgressBarPos(int) {}
void CStatusBarInformationReactor::SetProgressBarText(const wchar_t*) {}
bool CStatusBarInformationReactor::CreateProgressBarText(double, double, double, CString&) { return false; }

CStatusBarInformationManager::CStatusBarInformationManager(KvDocBase* doc, COcxDlg* control)
    : m_pDoc(doc), m_pControl(control) {
  if (m_pDoc != nullptr) {
    // A second relay for the same document replaces the first in the map, though both stay
    // attached to the face.
    Relays()[m_pDoc] = this;
    m_pDoc->GetInformationFace()->Attach(this);
  }
}

CStatusBarInformationManager::~CStatusBarInformationManager() {
  if (m_pDoc == nullptr) {
    return;
  }
  // The document is used here, so it must outlive its relay.
  m_pDoc->GetInformationFace()->Detach(this);
  const auto it = Relays().find(m_pDoc);
  // The entry may by now belong to a newer relay of the same document; only the relay that is
  // registered may remove it.
  if (it != Relays().end() && it->second == this) {
    Relays().erase(it);
  }
}

CStatusBarInformationManager* CStatusBarInformationManager::Of(const KvDocBase* doc) {
  const auto it = Relays().find(doc);
  return it == Relays().end() ? nullptr : it->second;
}

void CStatusBarInformationManager::Update(CInformationFace* face) {
  // Leaving early without receivers also matters for the tip: Next would mark it as shown although
  // nobody saw it.
  if (IsStatusQuiet(m_pDoc) || face == nullptr || GetCount() == 0 || g_relayBusy) {
    return;
  }
  g_relayBusy = true;
  if (face->IsShowProgressBar()) {
    // Both values are read before any receiver is called, so all receivers get the same figures
    // even if one of them changes the face.
    const int range = face->GetProgressBarRange();
    const int pos = face->GetProgressBarPos();
    ForEachReactor([](CStatusBarInformationReactor* r) { r->ShowProgressBar(1); });
    ForEachReactor([range](CStatusBarInformationReactor* r) { r->SetProgressBarRange(range); });
    ForEachReactor([pos](CStatusBarInformationReactor* r) { r->SetProgressBarPos(pos); });
  } else {
    // Used only outside progress display, so a tip set during progress is still unshown when the
    // progress ends.
    static KvStatusTipOnce tips;
    ForEachReactor([](CStatusBarInformationReactor* r) { r->ShowProgressBar(0); });
    // The text must outlive the loop, because the receivers get a bare pointer into it.
    const std::wstring text = WideOf(tips.Next(face, this));
    ForEachReactor([&text](CStatusBarInformationReactor* r) { r->SetProgressBarText(text.c_str()); });
  }
  g_relayBusy = false;
}

bool MakeStatusText(CString& text, CStatusBarInformationManager* manager, double x, double y, double z) {
  if (manager != nullptr && TextFromReceivers(manager, x, y, z, text)) {
    return true;
  }
  if (TextFromHost(manager, x, y, z, text)) {
    return true;
  }
  const int precision = Tarvo52::Data().m_coordPrecision;
  if (precision > 0) {
    // Each precision argument applies to the value after it: with precision 2, the point (1.5, 2,
    // 0) gives "1.50,  2.00,  0.00".
    text.Format(u"%.*lf,  %.*lf,  %.*lf", precision, x, precision, y, precision, z);
  } else {
    // Truncated toward zero, as the integer conversion does.
    text.Format(u"%d,  %d,  %d", static_cast<int>(x), static_cast<int>(y), static_cast<int>(z));
  }
  return true;
}

CString KvStatusTipOnce::Next(CInformationFace* face, CStatusBarInformationManager* manager) {
  const CString tip = face->GetTipInfo();
  // With the tip "Saved", the first call returns it and the second finds it equal to the last one
  // and goes on to the coordinates. A different tip is shown at once.
  if (!tip.IsEmpty() && tip != m_lastTip) {
    m_lastTip = tip;
    return tip;
  }
  // Forgetting the tip lets the same text be shown again when it is set anew.
  m_lastTip.Empty();
  face->SetTipInfo(CString());
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  face->GetCursorCoord(x, y, z);
  const KcGePoint3d ucs = face->GetUcs();
  CString text;
  // A cursor at (110, 60, 0) with the origin at (100, 50, 0) is shown as (10, 10, 0).
  MakeStatusText(text, manager, x - ucs.x, y - ucs.y, z - ucs.z);
  return text;
}

bool IsStatusQuiet(const KvDocBase* doc) {
  const KvSystemEventManager* system = Kv::SystemEventManager();
  // Either condition is enough, and a null document leaves only the system check.
  return (system != nullptr && system->IsSystemDestroying()) || (doc != nullptr && doc->IsFastExit());
}
