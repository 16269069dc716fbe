// KcDbPlotSettings: one page setup of a drawing (device and paper, margins, origin, rotation, what
// is plotted, the scale, the plot style sheet and a few switches). The values are only stored and
// filed; nothing is plotted here. Layouts derive it, so each layout carries its own page setup.
#pragma once

#include "drawing/database/KcDbObject.h"
#include "drawing/runtime/KcadErrorStatus.h"
#include "drawing/runtime/KvArx52Export.h"

#include <cstdint>

class KcDbDatabase;
class KcDbPlotSettingsImp;

class KVARX52_API KcDbPlotSettings : public KcDbObject {
 public:
  KCRX_DECLARE_MEMBERS(KcDbPlotSettings);

  // The settings are kept and filed as plain 32-bit numbers; no value is refused, so these types
  // hold any number a caller or a record gives.
  enum PlotPaperUnits : std::int32_t {};
  enum PlotRotation : std::int32_t {};
  enum ShadePlotType : std::int32_t {};
  enum ShadePlotResLevel : std::int32_t {};
  enum PlotType : std::int32_t {};
  enum StdScaleType : std::int32_t {};

  KcDbPlotSettings();
  ~KcDbPlotSettings() override;

  //! 0 and the object's own text, valid until the name changes.
  Kcad::ErrorStatus getPlotSettingsName(const XCHAR*& name) const;
  //! 0 and a new copy of the name that the caller frees with Kv::kcutDelString.
  Kcad::ErrorStatus getPlotSettingsName(XCHAR*& name) const;
  Kcad::ErrorStatus setPlotSettingsName(const XCHAR* name);
  Kcad::ErrorStatus getPlotCfgName(const XCHAR*& name) const;
  Kcad::ErrorStatus setPlotCfgName(const XCHAR* name);
  Kcad::ErrorStatus getPlotPaperMargins(double& xMin, double& yMin, double& xMax, double& yMax) const;
  Kcad::ErrorStatus setPlotPaperMargins(double xMin, double yMin, double xMax, double yMax);
  Kcad::ErrorStatus getPlotPaperSize(double& width, double& height) const;
  Kcad::ErrorStatus setPlotPaperSize(double width, double height);
  Kcad::ErrorStatus getCanonicalMediaName(const XCHAR*& name) const;
  Kcad::ErrorStatus setCanonicalMediaName(const XCHAR* name);
  Kcad::ErrorStatus getPlotOrigin(double& x, double& y) const;
  Kcad::ErrorStatus setPlotOrigin(double x, double y);

  PlotPaperUnits plotPaperUnits() const;
  Kcad::ErrorStatus setPlotPaperUnits(PlotPaperUnits units);
  bool plotViewportBorders() const;
  Kcad::ErrorStatus setPlotViewportBorders(bool on);
  bool plotPlotStyles() const;
  Kcad::ErrorStatus setPlotPlotStyles(bool on);
  bool showPlotStyles() const;
  Kcad::ErrorStatus setShowPlotStyles(bool on);
  PlotRotation plotRotation() const;
  Kcad::ErrorStatus setPlotRotation(PlotRotation rotation);
  bool plotCentered() const;
  //! Always true.
  bool setPlotCentered(bool on);
  bool plotHidden() const;
  Kcad::ErrorStatus setPlotHidden(bool on);
  ShadePlotType shadePlot() const;
  Kcad::ErrorStatus setShadePlot(ShadePlotType type);
  ShadePlotResLevel shadePlotResLevel() const;
  Kcad::ErrorStatus setShadePlotResLevel(ShadePlotResLevel level);
  std::int16_t shadePlotCustomDPI() const;
  Kcad::ErrorStatus setShadePlotCustomDPI(std::int16_t dpi);
  PlotType plotType() const;
  Kcad::ErrorStatus setPlotType(PlotType type);
  Kcad::ErrorStatus getPlotWindowArea(double& xMin, double& yMin, double& xMax, double& yMax) const;
  Kcad::ErrorStatus setPlotWindowArea(double xMin, double yMin, double xMax, double yMax);
  Kcad::ErrorStatus getPlotViewName(const XCHAR*& name) const;
  Kcad::ErrorStatus setPlotViewName(const XCHAR* name);
  bool useStandardScale() const;
  Kcad::ErrorStatus setUseStandardScale(bool on);
  Kcad::ErrorStatus getCustomPrintScale(double& first, double& second) const;
  Kcad::ErrorStatus setCustomPrintScale(double first, double second);
  Kcad::ErrorStatus getCurrentStyleSheet(const XCHAR*& name) const;
  Kcad::ErrorStatus setCurrentStyleSheet(const XCHAR* name);
  StdScaleType stdScaleType() const;
  Kcad::ErrorStatus setStdScaleType(StdScaleType type);
  Kcad::ErrorStatus getStdScale(double& scale) const;
  Kcad::ErrorStatus setStdScale(double scale);
  bool scaleLineweights() const;
  Kcad::ErrorStatus setScaleLineweights(bool on);
  bool printLineweights() const;
  Kcad::ErrorStatus setPrintLineweights(bool on);
  bool drawViewportsFirst() const;
  Kcad::ErrorStatus setDrawViewportsFirst(bool on);
  bool modelType() const;
  Kcad::ErrorStatus setModelType(bool on);

  //! Page setups are not kept in a dictionary of their own: checks write mode and returns
  //! eInvalidInput for any database.
  Kcad::ErrorStatus addToPlotSettingsDict(KcDbDatabase* database);

  //! The object's fields, then the page setup's 34 items.
  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer) override;
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const override;

 protected:
  //! The page setup's data, for classes that derive a page setup.
  KcDbPlotSettingsImp* plotSettingsImp() const { return m_pPlotSettingsImp; }

 private:
  KcDbPlotSettingsImp* m_pPlotSettingsImp;
};
