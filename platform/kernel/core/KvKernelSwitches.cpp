// The process switches: plain values with getter/setter pairs, start values in KvKernelState_p.h.
#include "kernel/core/KvKernelKv.h"

#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvKernelPlatform_p.h"
#include "kernel/core/KvKernelState_p.h"
#include "kernel/core/KvViewBase.h"

#include <utility>

namespace {
// Gives a reference into the one state object, so setters write in place and the next getter sees
// the change. Nothing is cached here, which is why assigning a fresh KernelState puts every switch
// back to its start value.
kvkernel::ProcessSwitches& S() { return kvkernel::State().switches; }
}  // namespace

namespace Kv {

int GetRunStatus() { return S().runStatus; }
// Like the other plain setters here, this only stores the value: no range check, no redraw and no
// notice to open views.
void SetRunStatus(int value) { S().runStatus = value; }
bool IsInternationalEdition() { return S().internationalEdition; }
void SetInternationalEdition(bool value) { S().internationalEdition = value; }
bool IsExecuteThreadedTasking() { return S().executeThreadedTasking; }
void SetExecuteThreadedTasking(bool value) { S().executeThreadedTasking = value; }
bool GetIsUseTmpMessageCycle() { return S().useTmpMessageCycle; }
void SetIsUseTmpMessageCycle(bool value) { S().useTmpMessageCycle = value; }
bool IsEnablePermanentTrySeh() { return S().permanentTrySeh; }
void SetEnablePermanentTrySeh(bool value) { S().permanentTrySeh = value; }
COLORREF GetDefBkColor() { return S().defBkColor; }
void SetDefBkColor(COLORREF value) { S().defBkColor = value; }
COLORREF GetLayoutBkColor() { return S().layoutBkColor; }
void SetLayoutBkColor(COLORREF value) { S().layoutBkColor = value; }
bool IsShowWidth() { return S().showWidth; }
void SetIsShowWidth(bool value) { S().showWidth = value; }
double ShowWidthScale() { return S().showWidthScale; }
void SetShowWidthScale(double value) { S().showWidthScale = value; }
bool IsDrawCoord() { return S().drawCoord; }
void SetDrawCoord(bool value) { S().drawCoord = value; }
bool IsDrawScaleBar() { return S().drawScaleBar; }
void SetDrawScaleBar(bool value) { S().drawScaleBar = value; }
bool IsDrawCoordOriginPoint() { return S().drawCoordAtOrigin; }
void SetDrawCoordOriginPoint(bool value) { S().drawCoordAtOrigin = value; }
bool IsReverseDrawCoordXY() { return S().reverseCoordXY; }
void SetReverseDrawCoordXY(bool value) { S().reverseCoordXY = value; }
bool IsAutoActive() { return S().autoActive; }
void SetAutoActive(bool value) { S().autoActive = value; }
bool IsHighQualityDraw() { return S().highQualityDraw; }
void SetIsHighQualityDraw(bool value) { S().highQualityDraw = value; }
bool IsHighQualityTTf() { return S().highQualityTTf; }
void SetHighQualityTTf(bool value) { S().highQualityTTf = value; }
bool IsUseOpenGL() { return S().useOpenGL; }
void SetUseOpenGL(bool value) { S().useOpenGL = value; }
// A percentage-like number passed on exactly as set; zero or negative values are not filtered
// here, so code that divides by it has to check.
double GetArcDisplayDensity() { return S().arcDisplayDensity; }
void SetArcDisplayDensity(double value) { S().arcDisplayDensity = value; }
bool IsEnableDrawOrder() { return S().enableDrawOrder; }
void SetEnableDrawOrder(bool value) { S().enableDrawOrder = value; }
bool IsEnablePermanentGrid() { return S().permanentGrid; }
void EnablePermanentGrid(bool value) { S().permanentGrid = value; }
bool IsDrawTemporaryFillOutline() { return S().drawTemporaryFillOutline; }
void SetDrawTemporaryFillOutline(bool value) { S().drawTemporaryFillOutline = value; }
bool IsNewLineTypeAlgorithm() { return S().newLineTypeAlgorithm; }
void UseNewLineTypeAlgorithm(bool value) { S().newLineTypeAlgorithm = value; }
int GetLinetypeTextHeadUp() { return S().linetypeTextHeadUp; }
void SetLinetypeTextHeadUp(int value) { S().linetypeTextHeadUp = value; }
bool IsSpecialDrawTTT() { return S().specialDrawTTT; }
void SetIsSpecialDrawTTT(bool value) { S().specialDrawTTT = value; }
bool IsDisplaySmallObject() { return S().displaySmallObject; }
void SetIsDisplaySmallObject(bool value) { S().displaySmallObject = value; }
bool IsEableUserFastDrawRect() { return S().userFastDrawRect; }
void SetIsEableUserFastDrawRect(bool value) { S().userFastDrawRect = value; }
HCURSOR GetDefaultCursor() { return S().defaultCursor; }
// Only the handle is copied. The cursor is not destroyed when another replaces it, so whoever
// created it must keep it alive while it is set here.
void SetDefaultCursor(HCURSOR value) { S().defaultCursor = value; }
int GetCrossLong() { return S().crossLong; }
void SetCrossLong(int value) { S().crossLong = value; }
COLORREF GetSelectColor() { return S().selectColor; }
void SetSelectColor(COLORREF value) { S().selectColor = value; }
bool IsMouseRButtonEnter() { return S().mouseRButtonEnter; }
void SetMouseRButtonEnter(bool value) { S().mouseRButtonEnter = value; }
bool GetIsUseBlackAndWhitePrint() { return S().blackAndWhitePrint; }
void SetIsUseBlackAndWhitePrint(bool value) { S().blackAndWhitePrint = value; }

// The host kinds are independent bits and several can hold at once: with 3 stored, IsChrome and
// IsChromePPAPI are true and IsInTarvoX is false.
bool IsChrome() { return (S().hostKind & kHostChrome) != 0; }
bool IsChromePPAPI() { return (S().hostKind & kHostChromePPAPI) != 0; }
bool IsInTarvoX() { return (S().hostKind & kHostTarvoX) != 0; }
// Replaces the whole set instead of adding to it: 4 followed by 1 leaves only kHostChrome. To add
// a kind, pass the combined bits.
void SetHostKind(int bits) { S().hostKind = bits; }

// Both outputs are written even when the mode is 0, so test the mode before using the colour.
void GetDefBkGradientColor(COLORREF& color, int& mode) {
  color = S().defBkGradientColor;
  mode = S().defBkGradientMode;
}

// Colour and mode are stored as a pair; switching the gradient off with mode 0 also overwrites the
// remembered colour.
void SetDefBkGradientColor(COLORREF color, int mode) {
  S().defBkGradientColor = color;
  S().defBkGradientMode = mode;
}

int CursorRectWidth() { return S().cursorRectWidth; }
void SetCursorRectWidth(int pixels) { S().cursorRectWidth = pixels; }
int GripRectWdith() { return S().gripWidth; }
void setGripWidth(int pixels) { S().gripWidth = pixels; }

// Returns a copy, so a caller can walk the list while it is being replaced by code it calls, and
// editing the result changes nothing until it is passed to SetTwinkeColor. An empty list is stored
// as given, so check the size before taking an index modulo it.
std::vector<unsigned long> GetTwinkeColor() { return S().twinkeColors; }
void SetTwinkeColor(std::vector<unsigned long> colors) { S().twinkeColors = std::move(colors); }

double GetPrintLineWidthXs() { return S().printLineWidthXs; }
// Stored as given; the start value 1.0 leaves widths unscaled.
void SetPrintLineWidthXs(double factor) { S().printLineWidthXs = factor; }
// A copy of the whole map, so changing one entry means get, edit and set. COLORREF keeps red in
// its lowest byte, so the entry 255 -> 0 maps pure red to black.
std::map<unsigned long, unsigned long> GetPrintColorConfig() { return S().printColorConfig; }
// The new map replaces the old one completely; entries are not merged, and an empty map removes
// all replacements.
void SetPrintColorConfig(std::map<unsigned long, unsigned long> config) { S().printColorConfig = std::move(config); }

// The fallback to the root owner of the active document's view comes with the documents.
HWND GetMainWnd() {
  // A window set explicitly wins over the active document and is returned without checking that it
  // still exists.
  if (S().mainWnd != nullptr) {
    return S().mainWnd;
  }
  // No main window set: the root owner of the active document's view window, if it has one.
  KvDocBase* doc = ActiveDoc();
  // Worked out on each call and not stored, so the answer follows the active document. A missing
  // document or a document without a view ends in null.
  KvViewBase* view = doc != nullptr ? doc->GetView() : nullptr;
  return view != nullptr ? kvkernel::platform::RootOwnerWindow(view->GetViewWnd()) : nullptr;
}
// Passing null brings back the fallback through the active document. The handle is not owned, so
// clear it here when the window is destroyed.
void SetMainWnd(HWND wnd) { S().mainWnd = wnd; }

unsigned SystemCodePage() {
  // Zero marks "not set", so any other number overrides the platform: after setting 65001 this
  // returns 65001, and after setting 0 it asks DefaultCodePage again.
  if (S().codePage != 0) {
    return S().codePage;
  }
  return kvkernel::platform::DefaultCodePage();
}
// Affects later conversions only, such as log paths and the KvTz folder name; 8-bit text already
// handed out keeps its old encoding.
void SetSystemCodePage(unsigned codePage) { S().codePage = codePage; }

}  // namespace Kv
