// KcDbPlotSettingsImp: the definitions of what KcDbPlotSettingsImp.h declares (described there).
#include "drawing/database/KcDbPlotSettingsImp.h"

#include "drawing/database/KcDbDwgFiler.h"

namespace {

//! A text item replaces the field only when the record holds one.
void readText(KcDbDwgFiler* filer, CString& field) {
  const XCHAR* text = nullptr;
  if (filer->readString(text) == Kcad::eOk && text) {
    field = text;
  }
}

//! The record's int item; the field keeps the number as read.
void readNumber(KcDbDwgFiler* filer, std::int32_t& field) {
  int value = 0;
  filer->readInt(&value);
  field = static_cast<std::int32_t>(value);
}

//! Each switch is cleared first, so a record that lacks it reads as off.
void readSwitch(KcDbDwgFiler* filer, bool& field) {
  field = false;
  filer->readBool(&field);
}

}  // namespace

KcDbPlotSettingsImp::KcDbPlotSettingsImp()
    : m_plotSettingsName(u"DefaultPlotSetting"),
      m_plotCfgName(u"DefaultPlotCfgName"),
      m_canonicalMediaName(u"DefaultCanonicalMediaName"),
      m_windowUpperRight(100.0, 100.0),
      m_plotViewName(u"DefaultPlotViewName") {}

KcDbPlotSettingsImp::~KcDbPlotSettingsImp() = default;

Kcad::ErrorStatus KcDbPlotSettingsImp::dwgOutFields(KcDbDwgFiler* filer) const {
  filer->writeString(m_plotSettingsName);
  filer->writeString(m_plotCfgName);
  filer->writeDouble(m_marginXMin);
  filer->writeDouble(m_marginYMin);
  filer->writeDouble(m_marginXMax);
  filer->writeDouble(m_marginYMax);
  filer->writeDouble(m_paperWidth);
  filer->writeDouble(m_paperHeight);
  filer->writeString(m_canonicalMediaName);
  filer->writePoint2d(m_plotOrigin);
  filer->writeInt(m_plotPaperUnits);
  filer->writeBool(m_plotViewportBorders);
  filer->writeBool(m_plotPlotStyles);
  filer->writeBool(m_showPlotStyles);
  filer->writeInt(m_plotRotation);
  filer->writeBool(m_plotCentered);
  filer->writeBool(m_plotHidden);
  filer->writeInt(m_shadePlot);
  filer->writeInt(m_shadePlotResLevel);
  filer->writeInt16(m_shadePlotCustomDPI);
  filer->writeInt(m_plotType);
  filer->writePoint2d(m_windowLowerLeft);
  filer->writePoint2d(m_windowUpperRight);
  filer->writeString(m_plotViewName);
  filer->writeBool(m_useStandardScale);
  filer->writeDouble(m_customScaleFirst);
  filer->writeDouble(m_customScaleSecond);
  filer->writeString(m_currentStyleSheet);
  filer->writeInt(m_stdScaleType);
  filer->writeDouble(m_stdScale);
  filer->writeBool(m_scaleLineweights);
  filer->writeBool(m_printLineweights);
  filer->writeBool(m_drawViewportsFirst);
  filer->writeBool(m_modelType);
  return Kcad::eOk;
}

// The filer answers a missing or mismatched item with zero and never runs past the record, so a
// short or damaged record cannot fail here; the values are kept as read.
Kcad::ErrorStatus KcDbPlotSettingsImp::dwgInFields(KcDbDwgFiler* filer) {
  readText(filer, m_plotSettingsName);
  readText(filer, m_plotCfgName);
  filer->readDouble(&m_marginXMin);
  filer->readDouble(&m_marginYMin);
  filer->readDouble(&m_marginXMax);
  filer->readDouble(&m_marginYMax);
  filer->readDouble(&m_paperWidth);
  filer->readDouble(&m_paperHeight);
  readText(filer, m_canonicalMediaName);
  filer->readPoint2d(&m_plotOrigin);
  readNumber(filer, m_plotPaperUnits);
  readSwitch(filer, m_plotViewportBorders);
  readSwitch(filer, m_plotPlotStyles);
  readSwitch(filer, m_showPlotStyles);
  readNumber(filer, m_plotRotation);
  readSwitch(filer, m_plotCentered);
  readSwitch(filer, m_plotHidden);
  readNumber(filer, m_shadePlot);
  readNumber(filer, m_shadePlotResLevel);
  filer->readInt16(&m_shadePlotCustomDPI);
  readNumber(filer, m_plotType);
  filer->readPoint2d(&m_windowLowerLeft);
  filer->readPoint2d(&m_windowUpperRight);
  readText(filer, m_plotViewName);
  readSwitch(filer, m_useStandardScale);
  filer->readDouble(&m_customScaleFirst);
  filer->readDouble(&m_customScaleSecond);
  readText(filer, m_currentStyleSheet);
  readNumber(filer, m_stdScaleType);
  filer->readDouble(&m_stdScale);
  readSwitch(filer, m_scaleLineweights);
  readSwitch(filer, m_printLineweights);
  readSwitch(filer, m_drawViewportsFirst);
  readSwitch(filer, m_modelType);
  return Kcad::eOk;
}
