// The process's print settings.
#include "control/print/CKvPrintData.h"

#include "control/print/CKvPrintDataPlatform_p.h"
#include "control/print/CKvPrintObject.h"
#include "control/print/KvSpoolerPlatform_p.h"
#include "control/window/KvPrinterBlock.h"

#include "afx/core/afxapp.h"

CKvPrintData g_kvPrintData;

namespace {

constexpr char16_t kSection[] = u"KV_PRINTDATA_SECTION";
constexpr char16_t kLeft[] = u"KV_PRINTDATA_Margin_Left";
constexpr char16_t kTop[] = u"KV_PRINTDATA_Margin_Top";
constexpr char16_t kRight[] = u"KV_PRINTDATA_Margin_Right";
constexpr char16_t kBottom[] = u"KV_PRINTDATA_Margin_Bottom";
constexpr int kSideMargin = 1800;
constexpr int kTopBottomMargin = 1440;

int ProfileInt(PCXSTR key, int fallback) {
  CWinApp* app = AfxGetApp();
  return app != nullptr ? static_cast<int>(app->GetProfileInt(kSection, key, fallback)) : fallback;
}

void WriteProfileInt(PCXSTR key, int value) {
  if (CWinApp* app = AfxGetApp()) {
    app->WriteProfileInt(kSection, key, value);
  }
}

}  // namespace

CKvPrintData::~CKvPrintData() { FreeBlocks(); }

void CKvPrintData::FreeBlocks() {
  Kv::FreePrinterBlock(hDevMode);
  Kv::FreePrinterBlock(hDevNames);
  hDevMode = hDevNames = nullptr;
}

void CKvPrintData::LoadMargins() {
  if (marginsLoaded) {
    return;
  }
  marginsLoaded = true;
  margins = CRect(ProfileInt(kLeft, kSideMargin), ProfileInt(kTop, kTopBottomMargin), ProfileInt(kRight, kSideMargin),
                  ProfileInt(kBottom, kTopBottomMargin));
  correctMargin = false;
}

void CKvPrintData::SaveMargins() {
  WriteProfileInt(kLeft, g_kvPrintData.margins.left);
  WriteProfileInt(kTop, g_kvPrintData.margins.top);
  WriteProfileInt(kRight, g_kvPrintData.margins.right);
  WriteProfileInt(kBottom, g_kvPrintData.margins.bottom);
}

bool CKvPrintData::GetDefaults() {
  FreeBlocks();
  CKvPrintDataPlatform::DefaultBlocks(hDevMode, hDevNames);
  return true;
}

bool CKvPrintData::GetPageInfo(CRect& outMargins, HGLOBAL& devMode, HGLOBAL& devNames, int& width, int& height) {
  if (hDevMode == nullptr) {
    GetDefaults();
  }
  if (hDevMode == nullptr || hDevNames == nullptr) {
    return false;
  }
  devMode = hDevMode;
  devNames = hDevNames;
  outMargins = margins;
  HDC dc = Kv::CreatePrinterDC(hDevNames, hDevMode);
  width = KvSpoolerPlatform::DeviceCaps(dc, HORZSIZE);
  height = KvSpoolerPlatform::DeviceCaps(dc, VERTSIZE);
  KvSpoolerPlatform::DeleteDC(dc);
  return true;
}

bool CKvPrintData::MakeJobParams(KvPrintJob& job) {
  CRect pageMargins;
  int width = 0, height = 0;
  if (!GetPageInfo(pageMargins, job.m_hDevMode, job.m_hDevNames, width, height)) {
    return false;
  }
  job.m_dPaperWidth = width;
  job.m_dPaperHeight = height;
  job.m_hPrinterDC = Kv::CreatePrinterDC(job.m_hDevNames, job.m_hDevMode);
  job.m_dLeft = pageMargins.left;
  job.m_dTop = pageMargins.top;
  job.m_dRight = pageMargins.right;
  job.m_dBottom = pageMargins.bottom;
  job.m_dOffsetX = originX;
  job.m_dOffsetY = originY;
  job.m_dRotation = rotation;
  job.m_dScale = scale;
  job.m_nCopies = copies;
  return true;
}

bool CKvPrintData::SetOrientation(int orientation) {
  if (hDevMode == nullptr) {
    GetDefaults();
  }
  auto* mode = hDevNames != nullptr ? static_cast<DEVMODEW*>(KvPrinterBlock::Lock(hDevMode)) : nullptr;
  if (mode == nullptr) {
    return false;
  }
  const bool changed = mode->dmOrientation != orientation;
  mode->dmOrientation = static_cast<short>(orientation);
  mode->dmFields |= DM_ORIENTATION;
  KvPrinterBlock::Unlock(hDevMode);
  return changed;
}

INT_PTR CKvPrintData::DoPageSetup(CWnd* parent) {
  if (hDevMode == nullptr) {
    GetDefaults();
  }
  CWnd* owner = parent != nullptr ? parent : CKvPrintDataPlatform::ActiveControlWindow();
  CRect shown = margins;
  const INT_PTR result = KvPrintSetup::RunWithRetry(
      [&](DWORD& error) { return CKvPrintDataPlatform::RunPageSetup(owner, hDevMode, hDevNames, shown, error); },
      [this] {
        const bool had = hDevMode != nullptr || hDevNames != nullptr;
        FreeBlocks();
        return had;
      });
  if (result == IDOK || result == IDCANCEL) {
    margins = shown;
    correctMargin = false;
  }
  return result;
}

INT_PTR CKvPrintData::DoPrintSetup(CWnd* parent) {
  if (hDevMode == nullptr) {
    GetDefaults();
  }
  CWnd* owner = parent != nullptr ? parent : CKvPrintDataPlatform::ActiveControlWindow();
  return KvPrintSetup::RunWithRetry(
      [&](DWORD& error) { return CKvPrintDataPlatform::RunPrintSetup(owner, hDevMode, hDevNames, error); },
      [this] {
        const bool had = hDevMode != nullptr || hDevNames != nullptr;
        FreeBlocks();
        return had;
      });
}

namespace KvPrintSetup {

bool IsRetryError(DWORD error) {
  return error == PDERR_DNDMMISMATCH || error == PDERR_PRINTERNOTFOUND || error == PDERR_NODEFAULTPRN;
}

INT_PTR RunWithRetry(const std::function<INT_PTR(DWORD& error)>& run, const std::function<bool()>& drop) {
  for (;;) {
    DWORD error = 0;
    const INT_PTR result = run(error);
    if (result == IDOK || result == IDCANCEL || !IsRetryError(error) || !drop()) {
      return result;
    }
  }
}

}  // namespace KvPrintSetup
