// Plot settings (device, media, area, scale, flags) and layouts (a paper or model space with its block,
// tab order, limits and extents); the layout manager creates layouts with their blocks.
#pragma once

#include "kit/KitDbExport.h"
#include "kit/OdArray.h"
#include "kit/OdDbObject.h"
#include "kit/OdGePoint2d.h"
#include "kit/OdGePoint3d.h"

#include <vector>

class OdDbLayout;
// Internal to the database library (not exported): the defaults a new layout takes from its drawing.
void odDbInitLayoutDefaults(OdDbLayout& layout, const OdDbDatabase& db, bool model);

class KVKITDB_API OdDbPlotSettings : public OdDbObject {
  KIT_RX_DECLARE_MEMBERS(OdDbPlotSettings)
  KIT_RX_DECLARE_CREATE(OdDbPlotSettings)

 public:
  ~OdDbPlotSettings() override;
  const OdString& getPlotSettingsName() const noexcept { return m_plotSettingsName; }
  void setPlotSettingsName(const OdString& name) { m_plotSettingsName = name; }
  enum PlotPaperUnits : int { kInches = 0, kMillimeters = 1, kPixels = 2 };
  enum PlotRotation : int { k0degrees = 0, k90degrees = 1, k180degrees = 2, k270degrees = 3 };
  enum PlotType : int { kDisplay = 0, kExtents = 1, kLimits = 2, kView = 3, kWindow = 4, kLayout = 5 };
  //! Bits of plotLayoutFlags (DXF 70 of the plot settings).
  enum PlotLayoutFlags : int {
    kPlotViewportBorders = 1,
    kShowPlotStyles = 2,
    kPlotCentered = 4,
    kPlotHidden = 8,
    kUseStandardScale = 16,
    kPlotPlotStyles = 32,
    kScaleLineweights = 64,
    kPrintLineweights = 128,
    kDrawViewportsFirst = 512,
    kModelType = 1024
  };

  const OdString& getPlotCfgName() const noexcept { return m_cfgName; }
  const OdString& getCanonicalMediaName() const noexcept { return m_mediaName; }
  const OdString& getPlotViewName() const noexcept { return m_viewName; }
  const OdString& getCurrentStyleSheet() const noexcept { return m_styleSheet; }
  //! Millimetres.
  void getPlotPaperSize(double& width, double& height) const noexcept;
  void getPlotPaperMargins(double& left, double& bottom, double& right, double& top) const noexcept;
  void getPlotOrigin(double& x, double& y) const noexcept;
  void getPlotWindowArea(double& xmin, double& ymin, double& xmax, double& ymax) const noexcept;
  void getCustomPrintScale(double& numerator, double& denominator) const noexcept;
  bool useStandardScale() const noexcept { return (m_flags & kUseStandardScale) != 0; }
  int stdScaleType() const noexcept { return m_stdScaleType; }
  void getStdScale(double& scale) const noexcept { scale = m_stdScale; }
  PlotPaperUnits plotPaperUnits() const noexcept { return m_paperUnits; }
  PlotRotation plotRotation() const noexcept { return m_rotation; }
  PlotType plotType() const noexcept { return m_plotType; }
  bool plotCentered() const noexcept { return (m_flags & kPlotCentered) != 0; }
  bool plotViewportBorders() const noexcept { return (m_flags & kPlotViewportBorders) != 0; }
  bool showPlotStyles() const noexcept { return (m_flags & kShowPlotStyles) != 0; }
  bool plotHidden() const noexcept { return (m_flags & kPlotHidden) != 0; }
  bool plotPlotStyles() const noexcept { return (m_flags & kPlotPlotStyles) != 0; }
  bool drawViewportsFirst() const noexcept { return (m_flags & kDrawViewportsFirst) != 0; }
  //! True for the settings of model space.
  bool modelType() const noexcept { return (m_flags & kModelType) != 0; }
  bool scaleLineweights() const noexcept { return (m_flags & kScaleLineweights) != 0; }
  bool printLineweights() const noexcept { return (m_flags & kPrintLineweights) != 0; }
  int plotLayoutFlags() const noexcept { return m_flags; }
  //! Stores the bits of PlotLayoutFlags (other bits are kept as given, for files).
  void setPlotLayoutFlags(int flags) noexcept { m_flags = flags; }
  void setPlotViewportBorders(bool on) noexcept { setFlag(kPlotViewportBorders, on); }
  void setShowPlotStyles(bool on) noexcept { setFlag(kShowPlotStyles, on); }
  void setPlotHidden(bool on) noexcept { setFlag(kPlotHidden, on); }
  void setPlotPlotStyles(bool on) noexcept { setFlag(kPlotPlotStyles, on); }
  void setDrawViewportsFirst(bool on) noexcept { setFlag(kDrawViewportsFirst, on); }
  void setModelType(bool modelType) noexcept { setFlag(kModelType, modelType); }
  void setScaleLineweights(bool on) noexcept { setFlag(kScaleLineweights, on); }
  void setPrintLineweights(bool on) noexcept { setFlag(kPrintLineweights, on); }

  //! Every stored field at once, as the file formats carry them: for readers (media names of any device,
  //! custom sizes), writers and copies. setData stores without checks.
  struct Data {
    OdString cfgName;
    OdString mediaName;
    OdString viewName;
    OdString styleSheet;
    double paperWidth = 0.0, paperHeight = 0.0;
    double marginLeft = 0.0, marginBottom = 0.0, marginRight = 0.0, marginTop = 0.0;
    double originX = 0.0, originY = 0.0;
    double windowXMin = 0.0, windowYMin = 0.0, windowXMax = 0.0, windowYMax = 0.0;
    double scaleNumerator = 1.0, scaleDenominator = 1.0;
    int stdScaleType = 16;
    double stdScale = 1.0;
    PlotPaperUnits paperUnits = kMillimeters;
    PlotRotation rotation = k0degrees;
    PlotType plotType = kLayout;
    int flags = 0;
  };
  Data data() const;
  void setData(const Data& data);

 protected:
  OdDbPlotSettings();

 private:
  friend class OdDbPlotSettingsValidator;
  friend void odDbInitLayoutDefaults(OdDbLayout& layout, const OdDbDatabase& db, bool model);
  void setFlag(int bit, bool on) noexcept { m_flags = on ? (m_flags | bit) : (m_flags & ~bit); }

  OdString m_plotSettingsName;
  OdString m_cfgName = u"None";
  OdString m_mediaName;
  OdString m_viewName;
  OdString m_styleSheet;
  double m_paperWidth = 0.0, m_paperHeight = 0.0;
  double m_marginLeft = 0.0, m_marginBottom = 0.0, m_marginRight = 0.0, m_marginTop = 0.0;
  double m_originX = 0.0, m_originY = 0.0;
  double m_windowXMin = 0.0, m_windowYMin = 0.0, m_windowXMax = 0.0, m_windowYMax = 0.0;
  double m_scaleNumerator = 1.0, m_scaleDenominator = 1.0;
  int m_stdScaleType = 16;  //!< 1:1
  double m_stdScale = 1.0;
  PlotPaperUnits m_paperUnits = kMillimeters;
  PlotRotation m_rotation = k0degrees;
  PlotType m_plotType = kLayout;
  int m_flags = kDrawViewportsFirst | kPrintLineweights | kPlotPlotStyles | kUseStandardScale;
};

class KVKITDB_API OdDbLayout : public OdDbPlotSettings {
  KIT_RX_DECLARE_MEMBERS(OdDbLayout)
  KIT_RX_DECLARE_CREATE(OdDbLayout)

 public:
  ~OdDbLayout() override;

  const OdString& getLayoutName() const noexcept { return m_name; }
  //! Refuses with OdError(eInvalidLayoutName) ("Invalid Layout name"): empty, longer than 255
  //! characters, any of < > / \ " : ; ? * | = `, "Model" for a paper layout, a name another layout of
  //! the database has.
  void setLayoutName(const OdString& name);
  //! Stores without checks (the group-chain path and readers).
  void setLayoutNameUnchecked(const OdString& name) { m_name = name; }
  OdDbObjectId getBlockTableRecordId() const noexcept { return m_blockId; }
  void setBlockTableRecordId(OdDbObjectId id) noexcept { m_blockId = id; }
  int getTabOrder() const noexcept { return m_tabOrder; }
  void setTabOrder(int order) noexcept { m_tabOrder = order; }

  const OdGePoint2d& getLIMMIN() const noexcept { return m_limMin; }
  void setLIMMIN(const OdGePoint2d& point) noexcept { m_limMin = point; }
  const OdGePoint2d& getLIMMAX() const noexcept { return m_limMax; }
  void setLIMMAX(const OdGePoint2d& point) noexcept { m_limMax = point; }
  const OdGePoint3d& getINSBASE() const noexcept { return m_insBase; }
  void setINSBASE(const OdGePoint3d& point) noexcept { m_insBase = point; }
  const OdGePoint3d& getEXTMIN() const noexcept { return m_extMin; }
  void setEXTMIN(const OdGePoint3d& point) noexcept { m_extMin = point; }
  const OdGePoint3d& getEXTMAX() const noexcept { return m_extMax; }
  void setEXTMAX(const OdGePoint3d& point) noexcept { m_extMax = point; }
  bool getPSLTSCALE() const noexcept { return m_psLtScale; }
  void setPSLTSCALE(bool on) noexcept { m_psLtScale = on; }
  bool getLIMCHECK() const noexcept { return m_limCheck; }
  void setLIMCHECK(bool on) noexcept { m_limCheck = on; }

  //! The first viewport entity (DXF class "VIEWPORT") of the layout's block in entity order, erased ones
  //! skipped; null when there is none.
  OdDbObjectId overallVportId() const;
  //! Every live viewport entity of the block in entity order.
  void getViewports(OdDbObjectIdArray& ids) const;

 protected:
  OdDbLayout();

 private:
  OdString m_name;
  OdDbObjectId m_blockId;
  int m_tabOrder = 0;
  OdGePoint2d m_limMin{0.0, 0.0};
  OdGePoint2d m_limMax{12.0, 9.0};
  OdGePoint3d m_insBase;
  OdGePoint3d m_extMin{1e20, 1e20, 1e20};
  OdGePoint3d m_extMax{-1e20, -1e20, -1e20};
  bool m_psLtScale = true;
  bool m_limCheck = false;
};

using OdDbPlotSettingsPtr = OdSmartPtr<OdDbPlotSettings>;
using OdDbLayoutPtr = OdSmartPtr<OdDbLayout>;

//! Sets plot settings against a device and its media list. One device ("None") is known; any device
//! name is stored as given. The media list is a built-in table (ISO A4–A0, ANSI A–E, portrait and
//! landscape, zero margins) plus the custom sizes setClosestMediaName added to this validator.
class KVKITDB_API OdDbPlotSettingsValidator : public OdRxObject {
  KIT_RX_DECLARE_MEMBERS(OdDbPlotSettingsValidator)
  KIT_RX_DECLARE_CREATE(OdDbPlotSettingsValidator)

 public:
  ~OdDbPlotSettingsValidator() override;

  //! Stores the device; a non-empty media name is set as setCanonicalMediaName does.
  void setPlotCfgName(OdDbPlotSettings* settings, const OdString& device, const OdString& media = OdString());
  //! A name outside the media list throws OdError(eInvalidInput); else sets it and its paper size.
  void setCanonicalMediaName(OdDbPlotSettings* settings, const OdString& name);
  void setPlotViewName(OdDbPlotSettings* settings, const OdString& name);
  void setCurrentStyleSheet(OdDbPlotSettings* settings, const OdString& name);
  void setPlotOrigin(OdDbPlotSettings* settings, double x, double y);
  void setPlotWindowArea(OdDbPlotSettings* settings, double xmin, double ymin, double xmax, double ymax);
  //! Values outside their enumeration throw OdError(eInvalidInput).
  void setPlotRotation(OdDbPlotSettings* settings, OdDbPlotSettings::PlotRotation rotation);
  void setPlotType(OdDbPlotSettings* settings, OdDbPlotSettings::PlotType type);
  void setPlotPaperUnits(OdDbPlotSettings* settings, OdDbPlotSettings::PlotPaperUnits units);
  //! The media of the list whose size (width × height in `units`, pixels at 96 per inch) lies within
  //! 1 mm in both directions (the closest such one); else a custom media "User<n>_(w_x_h_MM)" of exactly
  //! that size is added to the list. Sets the media name, the paper size (millimetres) and the paper
  //! units. A size that is not positive throws OdError(eInvalidInput). `matchPrintableArea` is accepted
  //! for the interface: every media of the list has zero margins.
  void setClosestMediaName(OdDbPlotSettings* settings, double width, double height,
                           OdDbPlotSettings::PlotPaperUnits units, bool matchPrintableArea);
  //! Standard scale types 0 (scale to fit) … 34; also switches the settings to the standard scale.
  void setStdScaleType(OdDbPlotSettings* settings, int scaleType);
  //! A scale ≤ 0 throws OdError(eInvalidInput).
  void setStdScale(OdDbPlotSettings* settings, double scale);
  //! A negative numerator or a denominator ≤ 0 throws OdError(eInvalidInput); switches to the custom scale.
  void setCustomPrintScale(OdDbPlotSettings* settings, double numerator, double denominator);
  void setPlotCentered(OdDbPlotSettings* settings, bool centered);
  //! Does nothing (the device list is fixed).
  void refreshLists(OdDbPlotSettings* settings);
  //! Every canonical media name of the list, the built-in table first.
  void canonicalMediaNameList(OdDbPlotSettings* settings, OdArray<OdString>& names) const;
  //! The paper size (millimetres) of a media of the list; false when absent.
  bool mediaSize(const OdString& name, double& width, double& height) const;

 protected:
  OdDbPlotSettingsValidator();

 private:
  struct Media {
    OdString name;
    double width;
    double height;
  };
  std::vector<Media> m_custom;
};

using OdDbPlotSettingsValidatorPtr = OdSmartPtr<OdDbPlotSettingsValidator>;

//! Creates, finds, renames, deletes and activates the layouts of a database.
class KVKITDB_API OdDbLayoutManager : public OdRxObject {
  KIT_RX_DECLARE_MEMBERS(OdDbLayoutManager)
  KIT_RX_DECLARE_CREATE(OdDbLayoutManager)

 public:
  ~OdDbLayoutManager() override;
  //! A new paper layout: block "*Paper_Space<n>" linked both ways, entry in "ACAD_LAYOUT", tab order
  //! largest + 1, default plot settings. A name in use throws OdError(eDuplicateRecordName), an invalid
  //! one OdError(eInvalidLayoutName).
  OdDbObjectId createLayout(OdDbDatabase* db, const OdString& name, OdDbObjectId* pBlockId = nullptr);
  //! Case-insensitive; null when absent.
  OdDbObjectId findLayoutNamed(OdDbDatabase* db, const OdString& name) const;
  //! Renames through OdDbLayout::setLayoutName (same refusals); an absent layout throws eKeyNotFound.
  void renameLayout(OdDbDatabase* db, const OdString& oldName, const OdString& newName);
  //! Erases a paper layout and its block with its entities; "Model" and the last paper layout throw
  //! OdError(eInvalidInput), an absent one OdError(eKeyNotFound). A current layout hands over to the
  //! next paper layout in tab order.
  void deleteLayout(OdDbDatabase* db, const OdString& name);
  //! As OdDbDatabase::setCurrentLayout.
  void setCurrentLayout(OdDbDatabase* db, const OdString& name);
  OdString findActiveLayout(OdDbDatabase* db) const;
  //! Layouts (model included).
  int countLayouts(OdDbDatabase* db) const;

 protected:
  OdDbLayoutManager();
};

using OdDbLayoutManagerPtr = OdSmartPtr<OdDbLayoutManager>;

//! The layout-name rule of setLayoutName without the database part (true when the text may be a name).
KVKITDB_API bool odDbIsValidLayoutNameText(const OdString& name);
