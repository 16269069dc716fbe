// Icons of toolbar and menu rows: resource modules mapped as data from fixed folders only.
#include "control/window/win/KvBarIcons.h"

#include "control/api/TarvoModules.h"
#include "control/window/KvWebFiles.h"

#include "kernel/core/KvKernelKv.h"

#include "base/CStrList.h"
#include "base/KvBaseDll.h"
#include "base/KvProcessFiles.h"
#include "base/KvTextHelpers.h"

#include "afx/win/afxgdi.h"

namespace {

int AddBitmap(HBITMAP handle, COLORREF transparent, CImageList& images) {
  if (handle == nullptr) {
    return -1;
  }
  CBitmap bitmap;
  bitmap.Attach(handle);
  return images.Add(&bitmap, transparent);
}

}  // namespace

std::vector<CString> KvBarModuleFolders() {
  std::vector<CString> folders;
  const CString search = Kv::GetSearchPath();
  if (!search.IsEmpty()) {
    folders.push_back(search);
  }
  const CString control = TarvoModules::ControlFolder();
  if (!control.IsEmpty() && control.CompareNoCase(search) != 0) {
    folders.push_back(control);
  }
  return folders;
}

HMODULE KvLoadBarModule(const CString& name) {
  if (!KvBarFiles::IsPlainFileName(name)) {
    return nullptr;
  }
  const CString file = KvBarFiles::MakeVersionedModuleName(name);
  for (const CString& folder : KvBarModuleFolders()) {
    CString path;
    path.Format(u"%s\\%s", folder.GetString(), file.GetString());
    if (!Kv::IsFileExist(path.GetString(), false)) {
      continue;
    }
    // A full path and a resource-only mapping: the module's code never runs and no other folder is
    // searched for it or for what it imports.
    HMODULE module =
        ::LoadLibraryExW(afx::W(path.GetString()), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (module != nullptr) {
      return module;
    }
  }
  return nullptr;
}

KvBarIconLoader::KvBarIconLoader(const KvBarFileHeader& header, const CString& fileFolder, const CString& webFolder,
                                 bool toolBar, bool largeIcons)
    : m_transparent(header.transparent),
      m_headerName(header.module),
      m_fileFolder(fileFolder),
      m_webFolder(webFolder),
      m_toolBar(toolBar),
      m_largeIcons(largeIcons) {
  if (!m_headerName.IsEmpty()) {
    m_header = KvLoadBarModule(m_headerName);
  }
}

KvBarIconLoader::~KvBarIconLoader() {
  for (const auto& entry : m_modules) {
    if (entry.second != nullptr) {
      ::FreeLibrary(entry.second);
    }
  }
  if (m_header != nullptr) {
    ::FreeLibrary(m_header);
  }
}

HMODULE KvBarIconLoader::CachedModule(const CString& name) {
  const auto it = m_modules.find(name);
  if (it != m_modules.end()) {
    return it->second;
  }
  // A failure is remembered too: each module is tried once per file.
  return m_modules[name] = KvLoadBarModule(name);
}

CString KvBarIconLoader::BitmapFile(const KvIconSource& source) {
  CString path;
  if (source.kind == KvIconSource::kLocal) {
    path.Format(u"%s\\%s", (m_toolBar ? m_fileFolder : Kv::GetSearchPath()).GetString(), source.name.GetString());
    return path;
  }
  if (source.kind != KvIconSource::kWeb || m_webFolder.IsEmpty()) {
    return path;
  }
  CString url;
  url.Format(u"%s/%s", m_webFolder.GetString(), source.name.GetString());
  m_downloads.push_back(std::make_unique<CDownLoadToTempFile>(url, false));
  path = m_downloads.back()->GetFileName();
  if (path.IsEmpty() && m_toolBar) {
    CString text;
    text.Format(u"加载工具条图标失败：%s", url.GetString());
    ::OutputDebugStringW(afx::W(text.GetString()));
  }
  return path;
}

int KvBarIconLoader::Load(const CString& icon, const KvIconSource& source, CImageList& images) {
  if (images.GetSafeHandle() == nullptr) {
    return -1;
  }
  HMODULE module = m_header;
  if (source.kind == KvIconSource::kModule) {
    module = CachedModule(source.name);
  }
  if (source.kind == KvIconSource::kLocal || source.kind == KvIconSource::kWeb) {
    const CString file = BitmapFile(source);
    if (file.IsEmpty()) {
      return -1;
    }
    return AddBitmap(
        static_cast<HBITMAP>(::LoadImageW(nullptr, afx::W(file.GetString()), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE)),
        m_transparent, images);
  }
  if (module == nullptr || icon.IsEmpty()) {
    return -1;
  }
  HANDLE bitmap = nullptr;
  if (KvT::IsNumerical(icon.GetString())) {
    const int id = CStrList(icon.GetString()).GetIntAt(0);
    bitmap = ::LoadImageW(module, MAKEINTRESOURCEW(id & 0xFFFF), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR);
  } else {
    const CString name = m_toolBar && m_largeIcons ? icon + u"_L" : icon;
    bitmap = ::LoadImageW(module, afx::W(name.GetString()), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR);
  }
  return AddBitmap(static_cast<HBITMAP>(bitmap), m_transparent, images);
}
