// KcDbPlotSettings: the definitions of what KcDbPlotSettings.h declares (described there).
#include "drawing/database/KcDbPlotSettings.h"

#include "drawing/database/KcDbPlotSettingsImp.h"
#include "drawing/runtime/KvStringBuffers.h"

KCRX_DEFINE_MEMBERS(KcDbPlotSettings, KcDbObject, KcRxFamily::create<KcDbPlotSettings>)

KcDbPlotSettings::KcDbPlotSettings() : m_pPlotSettingsImp(new KcDbPlotSettingsImp()) {}

KcDbPlotSettings::~KcDbPlotSettings() { delete m_pPlotSettingsImp; }

Kcad::ErrorStatus KcDbPlotSettings::getPlotSettingsName(XCHAR*& name) const {
  assertReadEnabled();
  return Kv::kcutNewString(m_pPlotSettingsImp->m_plotSettingsName.GetString(), name);
}

Kcad::ErrorStatus KcDbPlotSettings::getPlotSettingsName(const XCHAR*& name) const {
  assertReadEnabled();
  name = m_pPlotSettingsImp->m_plotSettingsName.GetString();
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbPlotSettings::setPlotSettingsName(const XCHAR* name) {
  assertWriteEnabled();
  m_pPlotSettingsImp->m_plotSettingsName = name;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbPlotSettings::getPlotCfgName(const XCHAR*& name) const {
  assertReadEnabled();
  name = m_pPlotSettingsImp->m_plotCfgName.GetString();
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbPlotSettings::setPlotCfgName(const XCHAR* name) {
  assertWriteEnabled();
  m_pPlotSettingsImp->m_plotCfgName = name;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbPlotSettings::getCanonicalMediaName(const XCHAR*& name) const {
  assertReadEnabled();
  name = m_pPlotSettingsImp->m_canonicalMediaName.GetString();
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbPlotSettings::setCanonicalMediaName(const XCHAR* name) {
  assertWriteEnabled();
  m_pPlotSettingsImp->m_canonicalMediaName = name;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbPlotSettings::getPlotViewName(const XCHAR*& name) const {
  assertReadEnabled();
  name = m_pPlotSettingsImp->m_plotViewName.GetString();
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbPlotSettings::setPlotViewName(const XCHAR* name) {
  assertWriteEnabled();
  m_pPlotSettingsImp->m_plotViewName = name;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbPlotSettings::getCurrentStyleSheet(const XCHAR*& name) const {
  assertReadEnabled();
  name = m_pPlotSettingsImp->m_currentStyleSheet.GetString();
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbPlotSettings::setCurrentStyleSheet(const XCHAR* name) {
  assertWriteEnabled();
  m_pPlotSettingsImp->m_currentStyleSheet = name;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbPlotSettings::getPlotPaperMargins(double& xMin, double& yMin, double& xMax, double& yMax) const {
  assertReadEnabled();
  xMin = m_pPlotSettingsImp->m_marginXMin;
  yMin = m_pPlotSettingsImp->m_marginYMin;
  xMax = m_pPlotSettingsImp->m_marginXMax;
  yMax = m_pPlotSettingsImp->m_marginYMax;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbPlotSettings::setPlotPaperMargins(double xMin, double yMin, double xMax, double yMax) {
  assertWriteEnabled();
  m_pPlotSettingsImp->m_marginXMin = xMin;
  m_pPlotSettingsImp->m_marginYMin = yMin;
  m_pPlotSettingsImp->m_marginXMax = xMax;
  m_pPlotSettingsImp->m_marginYMax = yMax;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbPlotSettings::getPlotPaperSize(double& width, double& height) const {
  assertReadEnabled();
  width = m_pPlotSettingsImp->m_paperWidth;
  height = m_pPlotSettingsImp->m_paperHeight;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbPlotSettings::setPlotPaperSize(double width, double height) {
  assertWriteEnabled();
  m_pPlotSettingsImp->m_paperWidth = width;
  m_pPlotSettingsImp->m_paperHeight = height;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbPlotSettings::getPlotOrigin(double& x, double& y) const {
  assertReadEnabled();
  x = m_pPlotSettingsImp->m_plotOrigin.x;
  y = m_pPlotSettingsImp->m_plotOrigin.y;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbPlotSettings::setPlotOrigin(double x, double y) {
  assertWriteEnabled();
  m_pPlotSettingsImp->m_plotOrigin.set(x, y);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbPlotSettings::getPlotWindowArea(double& xMin, double& yMin, double& xMax, double& yMax) const {
  assertReadEnabled();
  xMin = m_pPlotSettingsImp->m_windowLowerLeft.x;
  yMin = m_pPlotSettingsImp->m_windowLowerLeft.y;
  xMax = m_pPlotSettingsImp->m_windowUpperRight.x;
  yMax = m_pPlotSettingsImp->m_windowUpperRight.y;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbPlotSettings::setPlotWindowArea(double xMin, double yMin, double xMax, double yMax) {
  assertWriteEnabled();
  m_pPlotSettingsImp->m_windowLowerLeft.set(xMin, yMin);
  m_pPlotSettingsImp->m_windowUpperRight.set(xMax, yMax);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbPlotSettings::getCustomPrintScale(double& first, double& second) const {
  assertReadEnabled();
  first = m_pPlotSettingsImp->m_customScaleFirst;
  second = m_pPlotSettingsImp->m_customScaleSecond;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbPlotSettings::setCustomPrintScale(double first, double second) {
  assertWriteEnabled();
  m_pPlotSettingsImp->m_customScaleFirst = first;
  m_pPlotSettingsImp->m_customScaleSecond = second;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbPlotSettings::getStdScale(double& scale) const {
  assertReadEnabled();
  scale = m_pPlotSettingsImp->m_stdScale;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbPlotSettings::setStdScale(double scale) {
  assertWriteEnabled();
  m_pPlotSettingsImp->m_stdScale = scale;
  return Kcad::eOk;
}

KcDbPlotSettings::PlotPaperUnits KcDbPlotSettings::plotPaperUnits() const {
  assertReadEnabled();
  return static_cast<PlotPaperUnits>(m_pPlotSettingsImp->m_plotPaperUnits);
}

Kcad::ErrorStatus KcDbPlotSettings::setPlotPaperUnits(PlotPaperUnits value) {
  assertWriteEnabled();
  m_pPlotSettingsImp->m_plotPaperUnits = static_cast<std::int32_t>(value);
  return Kcad::eOk;
}

KcDbPlotSettings::PlotRotation KcDbPlotSettings::plotRotation() const {
  assertReadEnabled();
  return static_cast<PlotRotation>(m_pPlotSettingsImp->m_plotRotation);
}

Kcad::ErrorStatus KcDbPlotSettings::setPlotRotation(PlotRotation value) {
  assertWriteEnabled();
  m_pPlotSettingsImp->m_plotRotation = static_cast<std::int32_t>(value);
  return Kcad::eOk;
}

KcDbPlotSettings::ShadePlotType KcDbPlotSettings::shadePlot() const {
  assertReadEnabled();
  return static_cast<ShadePlotType>(m_pPlotSettingsImp->m_shadePlot);
}

Kcad::ErrorStatus KcDbPlotSettings::setShadePlot(ShadePlotType value) {
  assertWriteEnabled();
  m_pPlotSettingsImp->m_shadePlot = static_cast<std::int32_t>(value);
  return Kcad::eOk;
}

KcDbPlotSettings::ShadePlotResLevel KcDbPlotSettings::shadePlotResLevel() const {
  assertReadEnabled();
  return static_cast<ShadePlotResLevel>(m_pPlotSettingsImp->m_shadePlotResLevel);
}

Kcad::ErrorStatus KcDbPlotSettings::setShadePlotResLevel(ShadePlotResLevel value) {
  assertWriteEnabled();
  m_pPlotSettingsImp->m_shadePlotResLevel = static_cast<std::int32_t>(value);
  return Kcad::eOk;
}

KcDbPlotSettings::PlotType KcDbPlotSettings::plotType() const {
  assertReadEnabled();
  return static_cast<PlotType>(m_pPlotSettingsImp->m_plotType);
}

Kcad::ErrorStatus KcDbPlotSettings::setPlotType(PlotType value) {
  assertWriteEnabled();
  m_pPlotSettingsImp->m_plotType = static_cast<std::int32_t>(value);
  return Kcad::eOk;
}

KcDbPlotSettings::StdScaleType KcDbPlotSettings::stdScaleType() const {
  assertReadEnabled();
  return static_cast<StdScaleType>(m_pPlotSettingsImp->m_stdScaleType);
}

Kcad::ErrorStatus KcDbPlotSettings::setStdScaleType(StdScaleType value) {
  assertWriteEnabled();
  m_pPlotSettingsImp->m_stdScaleType = static_cast<std::int32_t>(value);
  return Kcad::eOk;
}

bool KcDbPlotSettings::plotViewportBorders() const {
  assertReadEnabled();
  return m_pPlotSettingsImp->m_plotViewportBorders;
}

Kcad::ErrorStatus KcDbPlotSettings::setPlotViewportBorders(bool on) {
  assertWriteEnabled();
  m_pPlotSettingsImp->m_plotViewportBorders = on;
  return Kcad::eOk;
}

bool KcDbPlotSettings::plotPlotStyles() const {
  assertReadEnabled();
  return m_pPlotSettingsImp->m_plotPlotStyles;
}

Kcad::ErrorStatus KcDbPlotSettings::setPlotPlotStyles(bool on) {
  assertWriteEnabled();
  m_pPlotSettingsImp->m_plotPlotStyles = on;
  return Kcad::eOk;
}

bool KcDbPlotSettings::showPlotStyles() const {
  assertReadEnabled();
  return m_pPlotSettingsImp->m_showPlotStyles;
}

Kcad::ErrorStatus KcDbPlotSettings::setShowPlotStyles(bool on) {
  assertWriteEnabled();
  m_pPlotSettingsImp->m_showPlotStyles = on;
  return Kcad::eOk;
}

bool KcDbPlotSettings::plotHidden() const {
  assertReadEnabled();
  return m_pPlotSettingsImp->m_plotHidden;
}

Kcad::ErrorStatus KcDbPlotSettings::setPlotHidden(bool on) {
  assertWriteEnabled();
  m_pPlotSettingsImp->m_plotHidden = on;
  return Kcad::eOk;
}

bool KcDbPlotSettings::useStandardScale() const {
  assertReadEnabled();
  return m_pPlotSettingsImp->m_useStandardScale;
}

Kcad::ErrorStatus KcDbPlotSettings::setUseStandardScale(bool on) {
  assertWriteEnabled();
  m_pPlotSettingsImp->m_useStandardScale = on;
  return Kcad::eOk;
}

bool KcDbPlotSettings::scaleLineweights() const {
  assertReadEnabled();
  return m_pPlotSettingsImp->m_scaleLineweights;
}

Kcad::ErrorStatus KcDbPlotSettings::setScaleLineweights(bool on) {
  assertWriteEnabled();
  m_pPlotSettingsImp->m_scaleLineweights = on;
  return Kcad::eOk;
}

bool KcDbPlotSettings::printLineweights() const {
  assertReadEnabled();
  return m_pPlotSettingsImp->m_printLineweights;
}

Kcad::ErrorStatus KcDbPlotSettings::setPrintLineweights(bool on) {
  assertWriteEnabled();
  m_pPlotSettingsImp->m_printLineweights = on;
  return Kcad::eOk;
}

bool KcDbPlotSettings::drawViewportsFirst() const {
  assertReadEnabled();
  return m_pPlotSettingsImp->m_drawViewportsFirst;
}

Kcad::ErrorStatus KcDbPlotSettings::setDrawViewportsFirst(bool on) {
  assertWriteEnabled();
  m_pPlotSettingsImp->m_drawViewportsFirst = on;
  return Kcad::eOk;
}

bool KcDbPlotSettings::modelType() const {
  assertReadEnabled();
  return m_pPlotSettingsImp->m_modelType;
}

Kcad::ErrorStatus KcDbPlotSettings::setModelType(bool on) {
  assertWriteEnabled();
  m_pPlotSettingsImp->m_modelType = on;
  return Kcad::eOk;
}

bool KcDbPlotSettings::plotCentered() const {
  assertReadEnabled();
  return m_pPlotSettingsImp->m_plotCentered;
}

bool KcDbPlotSettings::setPlotCentered(bool on) {
  assertWriteEnabled();
  m_pPlotSettingsImp->m_plotCentered = on;
  return true;
}

std::int16_t KcDbPlotSettings::shadePlotCustomDPI() const {
  assertReadEnabled();
  return m_pPlotSettingsImp->m_shadePlotCustomDPI;
}

Kcad::ErrorStatus KcDbPlotSettings::setShadePlotCustomDPI(std::int16_t dpi) {
  assertWriteEnabled();
  m_pPlotSettingsImp->m_shadePlotCustomDPI = dpi;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbPlotSettings::addToPlotSettingsDict(KcDbDatabase* /*database*/) {
  assertWriteEnabled();
  return Kcad::eInvalidInput;
}

// The object's filing runs the read or write check first.
Kcad::ErrorStatus KcDbPlotSettings::dwgOutFields(KcDbDwgFiler* filer) const {
  if (!filer) {
    return Kcad::eInvalidInput;
  }
  const Kcad::ErrorStatus status = KcDbObject::dwgOutFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  return m_pPlotSettingsImp->dwgOutFields(filer);
}

Kcad::ErrorStatus KcDbPlotSettings::dwgInFields(KcDbDwgFiler* filer) {
  if (!filer) {
    return Kcad::eInvalidInput;
  }
  const Kcad::ErrorStatus status = KcDbObject::dwgInFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  return m_pPlotSettingsImp->dwgInFields(filer);
}
