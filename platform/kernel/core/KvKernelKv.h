// The kernel's members of the shared namespace Kv: start and stop, process switches, build
// information, language lookup, search paths, the log and the tile-service settings. The base and
// drawing libraries declare their own members of Kv in their own headers.
#pragma once

#include "kernel/core/IKernel.h"
#include "kernel/core/KvKernelExport.h"

#include "afx/core/afx.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class KvSystemEventManager;
class KvSystemEventCallUpDisplayReactor;
class KvTempMemoryBuffer;
class TarvoBackGroundBase;
template <class T>
class CReactorControl;

namespace Kv {

// --- Start and stop.

//! First call: keeps `kernel` (owned from then on), the five values and the two overlay callbacks.
//! A later call with a null `kernel` replaces only the five values; a later non-null `kernel`
//! replaces the previous object (which is deleted) and the overlays.
KVKERNEL52_API void InitKernel(IKernel* kernel, void* p1, void* p2, void* p3, void* p4, void* p5,
                               KvDrawUcsIconFun drawUcsIcon, KvDrawScaleBarFun drawScaleBar);
//! Releases every display of every live document, deletes the callback object, clears the overlays
//! and the background hook. System events are the caller's to fire.
KVKERNEL52_API void UnInitKernel();
//! One of the five values of Kv::InitKernel (i in 0..4), else null.
KVKERNEL52_API void* GetInitParam(int i);
//! The callback object, or null before Kv::InitKernel and after Kv::UnInitKernel.
KVKERNEL52_API IKernel* GetIKernel();
KVKERNEL52_API KvDrawUcsIconFun GetDrawUcsIconFun();
KVKERNEL52_API KvDrawScaleBarFun GetDrawScaleBarFun();

// --- System events and hooks (singletons usable before Kv::InitKernel and after Kv::UnInitKernel).

KVKERNEL52_API KvSystemEventManager* SystemEventManager();
KVKERNEL52_API CReactorControl<KvSystemEventCallUpDisplayReactor>* SystemEventCallUpDisplayFunManager();
//! The one background hook (not owned); null removes it.
KVKERNEL52_API void SetDrawBackGrondCall(TarvoBackGroundBase* hook);
KVKERNEL52_API TarvoBackGroundBase* GetDrawBackGrondCall();
KVKERNEL52_API KvTempMemoryBuffer* GetTempMemoryBuffer();

// --- Process switches.

enum RunStatus { kRuningAtIE = 2 };
KVKERNEL52_API int GetRunStatus();
KVKERNEL52_API void SetRunStatus(int status);

enum HostKind { kHostChrome = 0x1, kHostChromePPAPI = 0x2, kHostTarvoX = 0x4 };
KVKERNEL52_API bool IsChrome();
KVKERNEL52_API bool IsChromePPAPI();
KVKERNEL52_API bool IsInTarvoX();
//! Bits of HostKind.
KVKERNEL52_API void SetHostKind(int bits);

KVKERNEL52_API bool IsInternationalEdition();
KVKERNEL52_API void SetInternationalEdition(bool on);
KVKERNEL52_API bool IsExecuteThreadedTasking();
KVKERNEL52_API void SetExecuteThreadedTasking(bool on);
KVKERNEL52_API bool GetIsUseTmpMessageCycle();
KVKERNEL52_API void SetIsUseTmpMessageCycle(bool on);
KVKERNEL52_API bool IsEnablePermanentTrySeh();
KVKERNEL52_API void SetEnablePermanentTrySeh(bool on);

KVKERNEL52_API COLORREF GetDefBkColor();
KVKERNEL52_API void SetDefBkColor(COLORREF color);
//! The gradient colour and mode (0 = no gradient).
KVKERNEL52_API void GetDefBkGradientColor(COLORREF& color, int& mode);
KVKERNEL52_API void SetDefBkGradientColor(COLORREF color, int mode);
KVKERNEL52_API COLORREF GetLayoutBkColor();
KVKERNEL52_API void SetLayoutBkColor(COLORREF color);

KVKERNEL52_API bool IsShowWidth();
KVKERNEL52_API void SetIsShowWidth(bool on);
KVKERNEL52_API double ShowWidthScale();
KVKERNEL52_API void SetShowWidthScale(double scale);
KVKERNEL52_API bool IsDrawCoord();
KVKERNEL52_API void SetDrawCoord(bool on);
KVKERNEL52_API bool IsDrawScaleBar();
KVKERNEL52_API void SetDrawScaleBar(bool on);
//! New coordinate icons: drawn at the origin point / with the X and Y texts swapped.
KVKERNEL52_API bool IsDrawCoordOriginPoint();
KVKERNEL52_API void SetDrawCoordOriginPoint(bool on);
KVKERNEL52_API bool IsReverseDrawCoordXY();
KVKERNEL52_API void SetReverseDrawCoordXY(bool on);
//! New views activate their document when the pointer enters them.
KVKERNEL52_API bool IsAutoActive();
KVKERNEL52_API void SetAutoActive(bool on);
KVKERNEL52_API bool IsHighQualityDraw();
KVKERNEL52_API void SetIsHighQualityDraw(bool on);
KVKERNEL52_API bool IsHighQualityTTf();
KVKERNEL52_API void SetHighQualityTTf(bool on);
//! Kept for callers; the kernel draws without OpenGL.
KVKERNEL52_API bool IsUseOpenGL();
KVKERNEL52_API void SetUseOpenGL(bool on);
//! Segment density of arcs (100 = normal).
KVKERNEL52_API double GetArcDisplayDensity();
KVKERNEL52_API void SetArcDisplayDensity(double density);
KVKERNEL52_API bool IsEnableDrawOrder();
KVKERNEL52_API void SetEnableDrawOrder(bool on);
KVKERNEL52_API bool IsEnablePermanentGrid();
KVKERNEL52_API void EnablePermanentGrid(bool on);
KVKERNEL52_API bool IsDrawTemporaryFillOutline();
KVKERNEL52_API void SetDrawTemporaryFillOutline(bool on);
KVKERNEL52_API bool IsNewLineTypeAlgorithm();
KVKERNEL52_API void UseNewLineTypeAlgorithm(bool on);
//! Non-zero keeps linetype texts readable.
KVKERNEL52_API int GetLinetypeTextHeadUp();
KVKERNEL52_API void SetLinetypeTextHeadUp(int headUp);
KVKERNEL52_API bool IsSpecialDrawTTT();
KVKERNEL52_API void SetIsSpecialDrawTTT(bool on);
//! True: units under one pixel are drawn as one pixel; false: they are skipped.
KVKERNEL52_API bool IsDisplaySmallObject();
KVKERNEL52_API void SetIsDisplaySmallObject(bool on);
KVKERNEL52_API bool IsEableUserFastDrawRect();
KVKERNEL52_API void SetIsEableUserFastDrawRect(bool on);
KVKERNEL52_API HCURSOR GetDefaultCursor();
KVKERNEL52_API void SetDefaultCursor(HCURSOR cursor);
//! Pick-box width in pixels.
KVKERNEL52_API int CursorRectWidth();
KVKERNEL52_API void SetCursorRectWidth(int pixels);
//! Cross-hair length in pixels; 0 = across the whole view.
KVKERNEL52_API int GetCrossLong();
KVKERNEL52_API void SetCrossLong(int pixels);
KVKERNEL52_API int GripRectWdith();
KVKERNEL52_API void setGripWidth(int pixels);
KVKERNEL52_API COLORREF GetSelectColor();
KVKERNEL52_API void SetSelectColor(COLORREF color);
//! Blink colours, cycled by the blink painter.
KVKERNEL52_API std::vector<unsigned long> GetTwinkeColor();
KVKERNEL52_API void SetTwinkeColor(std::vector<unsigned long> colors);
//! True: right button up inside a message cycle counts as Enter.
KVKERNEL52_API bool IsMouseRButtonEnter();
KVKERNEL52_API void SetMouseRButtonEnter(bool on);
KVKERNEL52_API bool GetIsUseBlackAndWhitePrint();
KVKERNEL52_API void SetIsUseBlackAndWhitePrint(bool on);
//! Print lineweight multiplier.
KVKERNEL52_API double GetPrintLineWidthXs();
KVKERNEL52_API void SetPrintLineWidthXs(double factor);
//! Print colour map (colour -> colour), applied before black-and-white.
KVKERNEL52_API std::map<unsigned long, unsigned long> GetPrintColorConfig();
KVKERNEL52_API void SetPrintColorConfig(std::map<unsigned long, unsigned long> config);
//! The window last set; without one the root owner of the active document's view window, or null.
KVKERNEL52_API HWND GetMainWnd();
KVKERNEL52_API void SetMainWnd(HWND wnd);
//! Windows: the ANSI code page; natively 936, unless set.
KVKERNEL52_API unsigned SystemCodePage();
//! 0 restores the platform's answer.
KVKERNEL52_API void SetSystemCodePage(unsigned codePage);

// --- Build information.

KVKERNEL52_API CString GetBulidName();
//! The same text; valid until the name is set again.
KVKERNEL52_API PCXSTR _GetBulidName();
KVKERNEL52_API void SetBulidName(const CString& name);
KVKERNEL52_API void GetBulidVersion(int& major, int& minor);
KVKERNEL52_API void GetBulidInformation(CString& name, CString& description, CString& sourceTag);

// --- Language.

//! The control core's text for the 8-bit key, else `def` (null gives an empty text).
KVKERNEL52_API CString GetLanguageString(const char* key, PCXSTR def);
//! The control core's language key, else "zh".
KVKERNEL52_API CString GetLanguageKey();

// --- Search paths.

//! One folder; by default the folder of the kernel's module.
KVKERNEL52_API CString GetSearchPath();
//! An empty text restores the default.
KVKERNEL52_API void SetSearchPath(CString folder);
KVKERNEL52_API void AddDwgFileSearchPath(CString folder);
KVKERNEL52_API void ClearDwgFileSearchPath();
//! The path when it exists, else its file name in each added folder (in order), then in the search
//! path; an empty text when none.
KVKERNEL52_API CString FindDwgFilePath(CString path);
//! As FindDwgFilePath, then the path's last two components under each folder.
KVKERNEL52_API CString FindDwgFilePath2(CString path);

// --- Log (off by default; failures are silent).

KVKERNEL52_API void InitLogNew();
KVKERNEL52_API void EnableLogNew(bool on);
KVKERNEL52_API bool isEnableLogNew();
//! Folder and base name of the log file; empty values keep the defaults.
KVKERNEL52_API void SetLogPathNew(std::string folder, std::string name);
//! Appends "[yyyy-mm-dd hh:mm:ss.mmm][pid:tid] text" to "<folder>\<name>_<yyyymmdd>.log"; `name`
//! overrides the base name for this line.
KVKERNEL52_API void WriteLogNew(std::string text, const char* name = nullptr);
//! The file the next line would go to (for the log's readers).
KVKERNEL52_API CString GetLogFileNew(const char* name = nullptr);

// --- Web files.

//! The transport of KvT::DownLoad* when no callback object is installed (tests, tools): fetch the
//! URL into the file named by the second argument, true on success. Empty removes it.
KVKERNEL52_API void SetTestFetcher(std::function<bool(const CString& url, CString& localFile)> fetcher);

// --- Tile service settings (stored only).

KVKERNEL52_API void SetProcessTzServer(CString server);
KVKERNEL52_API void SetDownloadTzServer(CString server);
KVKERNEL52_API CString GetProcessTzServer();
KVKERNEL52_API CString GetDownloadTzServer();
//! "%TEMP%\KvTz" (8-bit, in the system code page), created on the first call.
KVKERNEL52_API std::string GetKvTzTmpFileDir();

}  // namespace Kv
