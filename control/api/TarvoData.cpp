// The global control data.
#include "control/api/TarvoData.h"

#include "control/api/COcxDlgObjectAlloc.h"
#include "control/api/KvTileDisplay.h"
#include "control/api/TarvoCorePlatform_p.h"

#include "kernel/core/KvKernelT.h"

#include "base/KvDebug.h"
#include "base/KvProcessFiles.h"

#include <vector>

TarvoData::TarvoData() : m_propertyReactors(new CPropManagerReactorControl()) {}

TarvoData::~TarvoData() {
  // The resources manager, the scale-bar data and the GDI+ starter are made and freed by the parts
  // that use them; this record only keeps their pointers.
  m_resources = nullptr;
  m_gdiplus = nullptr;
  if (m_isInitOcx) {
    // The host never shut the system down: the controls may reach a kernel that is gone, so they
    // are left alone.
    Kv::BugObj().OutInfoBegin(u"File:%s,Line:%d", KvDebug::ProcFilePath(__FILE__).GetString(), __LINE__);
    Kv::BugObj().OutInfoEndNoFormat(u"m_isInitOcx error");
    if (m_instances) {
      m_instances->DeleteAll(true);
    }
  }
  delete m_instances;
  m_instances = nullptr;
  if (!m_isInitOcx) {
    for (const auto& entry : m_cursorFiles) {
      TarvoCorePlatform::DestroyCursorHandle(entry.second);
    }
    delete m_propertyReactors;
    m_propertyReactors = nullptr;
    delete m_tileDisplay;  // its workers were stopped at shut-down
    m_tileDisplay = nullptr;
  }
}

KvTileDisplay* TarvoData::GetTileDisplay() {
  // A pool a shut-down stopped serves no later start-up: the system started again gets a new one.
  if (m_tileDisplay != nullptr && m_isInitOcx && m_tileDisplay->IsStopped()) {
    delete m_tileDisplay;
    m_tileDisplay = nullptr;
  }
  if (m_tileDisplay == nullptr) {
    m_tileDisplay = new KvTileDisplay();
  }
  return m_tileDisplay;
}

void TarvoData::InitResources(ICallCommandId* commandIdCallback) {
  if (m_instances == nullptr) {
    m_instances = new COcxDlgObjectAlloc();
  }
  m_commandIdCallback = commandIdCallback;
  m_customEvent = nullptr;
}

HCURSOR TarvoData::LoadCursorFile(const CString& path) {
  if (!Kv::IsFileExist(path.GetString(), false)) {
    return nullptr;
  }
  if (const auto it = m_cursorFiles.find(path); it != m_cursorFiles.end()) {
    return it->second;
  }
  // A file that gives no cursor is remembered too, so that it is not read again.
  const HCURSOR cursor = TarvoCorePlatform::LoadCursorFromFile(path);
  m_cursorFiles[path] = cursor;
  return cursor;
}

void TarvoData::SetDisableSelectLayer(const CString& names) {
  CString upper = names;
  upper.MakeUpper();
  std::vector<CString> pieces;
  KvT::AnalyzeString(upper, u";", pieces);
  m_disableSelectLayers.clear();
  m_disableSelectLayers.insert(pieces.begin(), pieces.end());
}

bool TarvoData::IsDisableSelectLayer(CString name) const {
  name.MakeUpper();
  return m_disableSelectLayers.count(name) != 0;
}

namespace Tarvo52 {

TarvoData& Data() {
  static TarvoData data;
  return data;
}

}  // namespace Tarvo52
