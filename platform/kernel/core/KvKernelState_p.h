// The kernel's process state: the callback object, the values of Kv::InitKernel and every process
// switch, kept in one place so that a test fixture can put all of it back to the start values.
#pragma once

#include "kernel/core/IKernel.h"
#include "kernel/core/KvKernelExport.h"

#include "afx/core/afx.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TarvoBackGroundBase;

namespace kvkernel {

struct ProcessSwitches {
  int runStatus = 0;
  int hostKind = 0;
  bool internationalEdition = false;
  bool executeThreadedTasking = false;
  bool useTmpMessageCycle = true;
  bool permanentTrySeh = true;
  COLORREF defBkColor = RGB(0, 0, 0);
  COLORREF defBkGradientColor = RGB(0, 0, 0);
  int defBkGradientMode = 0;
  COLORREF layoutBkColor = RGB(128, 128, 128);
  bool showWidth = false;
  double showWidthScale = 1.0;
  bool drawCoord = true;
  bool drawScaleBar = false;
  bool drawCoordAtOrigin = false;
  bool reverseCoordXY = false;
  bool autoActive = false;
  bool highQualityDraw = false;
  bool highQualityTTf = false;
  bool useOpenGL = false;
  double arcDisplayDensity = 100.0;
  bool enableDrawOrder = false;
  bool permanentGrid = false;
  bool drawTemporaryFillOutline = false;
  bool newLineTypeAlgorithm = false;
  int linetypeTextHeadUp = 0;
  bool specialDrawTTT = false;
  bool displaySmallObject = false;
  bool userFastDrawRect = true;
  HCURSOR defaultCursor = nullptr;
  int cursorRectWidth = 7;
  int crossLong = 0;
  int gripWidth = 7;
  COLORREF selectColor = RGB(0, 255, 255);
  std::vector<unsigned long> twinkeColors{RGB(255, 0, 0), RGB(255, 255, 0)};
  bool mouseRButtonEnter = true;
  bool blackAndWhitePrint = false;
  double printLineWidthXs = 1.0;
  std::map<unsigned long, unsigned long> printColorConfig;
  HWND mainWnd = nullptr;
  unsigned codePage = 0;  // 0: the platform's answer
};

struct KernelState {
  std::unique_ptr<IKernel> kernel;
  void* initParams[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
  KvDrawUcsIconFun drawUcsIcon = nullptr;
  KvDrawScaleBarFun drawScaleBar = nullptr;
  TarvoBackGroundBase* backGround = nullptr;
  ProcessSwitches switches;
  CString buildName{u"Tarvo"};
  CString searchPath;  // empty: the kernel's module folder
  //! Counts the changes of searchPath: finders that remember a miss look again after one.
  uint32_t searchPathVersion = 0;
  std::vector<CString> dwgSearchPaths;
  bool logEnabled = false;
  std::string logFolder;  // empty: "%TEMP%\TarvoLog"
  std::string logName{"kernel"};
  CString processTzServer;
  CString downloadTzServer;
  std::function<bool(const CString&, CString&)> testFetcher;
};

//! The one state object, created on first use.
KernelState& State();

}  // namespace kvkernel
