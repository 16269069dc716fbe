// KcDbPlotSettingsImp: the data of a page setup with its defaults, and its part of a record.
#pragma once

#include "drawing/runtime/KcadErrorStatus.h"
#include "drawing/runtime/KvArx52Export.h"

#include "base/UseMemPoolBaseObject.h"
#include "geometry/KcGePoint2d.h"

#include "afx/core/afxstr.h"

#include <cstdint>

// Holds one page setup as public members that the owning object and its derived classes can reach
// directly. Filing out and filing in walk the members in the same order, so a new field needs the
// same place in both.
class KcDbDwgFiler;

class KVARX52_API KcDbPlotSettingsImp : public UseMemPoolBaseObject {
 public:
  KcDbPlotSettingsImp();
  ~KcDbPlotSettingsImp() override;
  KcDbPlotSettingsImp(const KcDbPlotSettingsImp&) = delete;
  KcDbPlotSettingsImp& operator=(const KcDbPlotSettingsImp&) = delete;

  //! Reads the page setup's part of a record; text items that are missing keep their value.
  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer);
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const;

  CString m_plotSettingsName;
  CString m_plotCfgName;
  double m_marginXMin = 0.0;
  double m_marginYMin = 0.0;
  double m_marginXMax = 0.0;
  double m_marginYMax = 0.0;
  double m_paperWidth = 1.0;
  double m_paperHeight = 1.0;
  CString m_canonicalMediaName;
  KcGePoint2d m_plotOrigin;
  std::int32_t m_plotPaperUnits = 1;
  // Reading clears a switch before asking for its value, so a record without the item leaves it
  // off.
  bool m_plotViewportBorders = false;
  bool m_plotPlotStyles = false;
  bool m_showPlotStyles = false;
  std::int32_t m_plotRotation = 0;
  bool m_plotCentered = false;
  bool m_plotHidden = false;
  std::int32_t m_shadePlot = 0;
  std::int32_t m_shadePlotResLevel = 0;
  std::int16_t m_shadePlotCustomDPI = 0;
  std::int32_t m_plotType = 0;
  KcGePoint2d m_windowLowerLeft;
  // Starts at (100, 100), which the constructor sets.
  KcGePoint2d m_windowUpperRight;
  CString m_plotViewName;
  // On in a new setup, yet off after reading a record that lacks the item.
  bool m_useStandardScale = true;
  double m_customScaleFirst = 0.0;
  double m_customScaleSecond = 0.0;
  // Starts empty, while the constructor gives the other text fields default names.
  CString m_currentStyleSheet;
  std::int32_t m_stdScaleType = 0;
  double m_stdScale = 1.0;
  bool m_scaleLineweights = false;
  bool m_printLineweights = false;
  bool m_drawViewportsFirst = false;
  bool m_modelType = false;
};
