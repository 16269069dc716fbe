// The per-control map object, the zoom-level questions and the loading of the map library.
#include "control/api/KvGis.h"

#include "control/api/TarvoCorePlatform_p.h"
#include "control/api/TarvoData.h"
#include "control/api/TarvoEvents.h"

#include "kernel/core/KvRender.h"

#include "base/KvProcessFiles.h"

#include <cstdint>

namespace {

IKvMap* RegisteredMap() { return Tarvo52::Data().m_map; }

//! The image library the map library needs; it stays loaded once it was.
bool LoadImageLibrary(const CString& folder) {
  static HMODULE image = nullptr;
  if (image != nullptr) {
    return true;
  }
  CString path;
  path.Format(u"%s\\cximageu.dll", folder.GetString());
  if (!Kv::IsFileExist(path.GetString(), false)) {
    return false;
  }
  image = TarvoCorePlatform::LoadLibraryFile(path);
  return image != nullptr;
}

}  // namespace

// --- KvGisBackGround

KvGisBackGround::KvGisBackGround(COcxDlg* control, CKvCDCBackGroud* background)
    : m_map(control), m_pBackground(background) {
  if (m_pBackground != nullptr) {
    m_pBackground->AddReactor(this);
  }
}

KvGisBackGround::~KvGisBackGround() {
  if (m_pBackground != nullptr) {
    m_pBackground->RemoveReactor(this);
  }
}

bool KvGisBackGround::Draw(KvBmpDC* buffer, COcxDlg*, COLORREF, const KcGePoint3d& minCorner,
                           const KcGePoint3d& maxCorner, CPoint minPixel, CPoint maxPixel, double, bool) {
  return buffer != nullptr && m_map.Draw(buffer->GetDC(), 0, minCorner, maxCorner, minPixel, maxPixel) > 0;
}

// --- KvGis

KvGis::KvGis(COcxDlg* control) : m_pControl(control) {
  if (IKvMap* map = RegisteredMap()) {
    m_handle = map->CreateMap(control);
  }
}

KvGis::~KvGis() {
  if (IKvMap* map = RegisteredMap()) {
    map->FreeMap(m_pControl, m_handle);
  }
}

KvGis::KvGis(const KvGis& other) = default;
KvGis& KvGis::operator=(const KvGis& other) = default;

int KvGis::Draw(CDC* dc, unsigned long flags, const KcGePoint3d& firstCorner, const KcGePoint3d& secondCorner,
                const CPoint& firstPixel, const CPoint& secondPixel) {
  IKvMap* map = RegisteredMap();
  if (map == nullptr || m_handle == 0) {
    return 0;
  }
  return map->DrawMap(m_pControl, m_handle, dc, static_cast<std::uint32_t>(flags), firstCorner, secondCorner,
                      firstPixel, secondPixel);
}

void* KvGis::GetData() const { return reinterpret_cast<void*>(static_cast<std::intptr_t>(m_handle)); }

// --- CKvMapOpt

CKvMapOpt::CKvMapOpt() : m_pMap(RegisteredMap()) {}

CKvMapOpt::~CKvMapOpt() = default;

int CKvMapOpt::QueryScale(int direction, double* value, int* level, double* ratio, double scale) {
  return m_pMap != nullptr ? m_pMap->FitZoomScale(scale, value, level, ratio, direction) : 0;
}

// --- The map library

bool KvGisLibrary::Load(const CString& folder) {
  TarvoData& data = Tarvo52::Data();
  if (data.m_mapLibrary != nullptr) {
    return true;
  }
  CString path;
  path.Format(u"%s\\%s", folder.GetString(), data.m_mapLibraryName.GetString());
  if (!Kv::IsFileExist(path.GetString(), false)) {
    return false;
  }
  if (data.m_loadImageLibraryFirst != 0 && !LoadImageLibrary(folder)) {
    return false;
  }
  HMODULE library = TarvoCorePlatform::LoadLibraryFile(path);
  if (library == nullptr) {
    return false;
  }
  const TarvoCorePlatform::MapLibraryInit init = TarvoCorePlatform::FindMapLibraryInit(library);
  if (init == nullptr) {
    TarvoCorePlatform::FreeLibraryModule(library);
    return false;
  }
  // It stays loaded whatever its start answers; the map interface registers itself from inside.
  data.m_mapLibrary = library;
  return init();
}
