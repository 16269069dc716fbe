// ArxData: construction, the initialisation step of the library start-up, the colour lookups and the
// tear-down of the library's process-wide data.
#include "drawing/runtime/ArxData.h"

#include "drawing/document/KcApDocManagerImp.h"
#include "drawing/document/KvQuickCommand.h"
#include "drawing/editor/CCmdRunManager.h"
#include "drawing/runtime/ArxClassHierarchy.h"
#include "drawing/runtime/ArxModule_p.h"
#include "drawing/runtime/KcCmPalette.h"
#include "drawing/runtime/KcRxDictionary.h"
#include "drawing/runtime/KcRxObject.h"
#include "drawing/runtime/KvDraftingSettings.h"

#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvSystemEventManager.h"

#include <iterator>

namespace {

//! The colour names of the library, by block and by layer first, with their language keys.
struct ColorName {
  std::int32_t index;
  const char* key;
  const XCHAR* name;
};

const ColorName kColorNames[] = {
    {0, "ID_ARX_kByblock", u"\u968f\u5757"}, {256, "ID_ARX_kBylayer", u"\u968f\u5c42"}, {1, "ID_ARX_kRed", u"\u7ea2"},
    {2, "ID_ARX_kYellow", u"\u9ec4"},        {3, "ID_ARX_kGreen", u"\u7eff"},           {4, "ID_ARX_kCyan", u"\u9752"},
    {5, "ID_ARX_kBlue", u"\u84dd"},          {6, "ID_ARX_kMagenta", u"\u6d0b\u7ea2"},   {7, "ID_ARX_kWhite", u"\u767d"},
};

//! The icon group of the library.
constexpr int kLibraryIcon = 5;

}  // namespace

ArxData* ArxData::current() {
  // Made on first use, so classes may register from any static initialiser of the process.
  // One guard on the hot path: the data and the cached root class are set up together.
  static ArxData* const s_current = [] {
    static ArxData s_data;
    KcRxObject::gpDesc = s_data.m_pClassHierarchy->root();
    return &s_data;
  }();
  return s_current;
}

ArxData::ArxData() : m_pClassHierarchy(new ArxClassHierarchy()), m_pDocManager(new KcApDocManagerImp()) {
  // The kernel's event manager is made first, so that it outlives this object: the destructor takes
  // the command-run manager off its list.
  Kv::SystemEventManager();
}

ArxData::~ArxData() {
  // Services may still ask their class while they are deleted, so the tree goes last.
  delete m_pSysRegistry;
  m_pSysRegistry = nullptr;
  if (m_pCmdRunManager) {
    if (KvSystemEventManager* events = Kv::SystemEventManager()) {
      events->RemoveReactor(m_pCmdRunManager);
    }
    delete m_pCmdRunManager;
    m_pCmdRunManager = nullptr;
  }
  delete m_pDocManager;
  m_pDocManager = nullptr;
  m_pControl = nullptr;
  delete m_pClassHierarchy;
  m_pClassHierarchy = nullptr;
}

KcRxDictionary* ArxData::createSysRegistry() {
  if (!m_pSysRegistry) {
    m_pSysRegistry = new KcRxDictionary();
  }
  return m_pSysRegistry;
}

void ArxData::initialise() {
  if (m_bInitialised) {
    return;
  }
  m_bInitialised = true;
  if (!m_hIcon) {
    m_hIcon = ArxModule::loadIcon(kLibraryIcon);
  }
  if (!m_pCmdRunManager) {
    m_pCmdRunManager = new CCmdRunManager();
  }
  createSysRegistry();
  for (std::int32_t index = 0; index < KcCmPalette::kEntryCount; ++index) {
    m_rgbToIndex.emplace(KcCmPalette::entry(index), index);  // the first (smallest) index stays
  }
  for (const ColorName& c : kColorNames) {
    m_colorNames[c.index] = c.name;
  }
  if (KvSystemEventManager* events = Kv::SystemEventManager()) {
    events->RegisterReactor(m_pCmdRunManager);
  }
  m_nDefOsmode = Kv::GetDefOsmode();
  Kv::LoadQuickCommandAtStartUp();
  m_anonymousNames.insert(CString(u"TarvoLinetypeShp"));
}

std::int32_t ArxData::indexOfPaletteValue(std::uint32_t rgb) const {
  const auto found = m_rgbToIndex.find(rgb);
  return found == m_rgbToIndex.end() ? -1 : found->second;
}

CString ArxData::colorName(std::int32_t index) const {
  const auto found = m_colorNames.find(index);
  return found == m_colorNames.end() ? CString() : found->second;
}

void ArxData::refreshLanguage() {
  for (const ColorName& c : kColorNames) {
    m_colorNames[c.index] = Kv::GetLanguageString(c.key, c.name);
  }
}
