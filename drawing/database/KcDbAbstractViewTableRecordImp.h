// KcDbAbstractViewTableRecordImp: the view data of a view record: the 2D window (centre, height,
// width, twist), the 3D view parameters, and the stack of previous views from which a view is
// restored.
#pragma once

#include "drawing/database/KcDbFilerType.h"
#include "drawing/database/KcDbPrvDisplayDataType.h"
#include "drawing/runtime/KcCmColor.h"
#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KcadErrorStatus.h"
#include "drawing/runtime/KvArx52Export.h"

#include "base/UseMemPoolBaseObject.h"
#include "geometry/KcGePoint2d.h"
#include "geometry/KcGePoint3d.h"
#include "geometry/KcGeVector3d.h"

#include <cstdint>
#include <deque>

class KcApDocument;
class KcDbAbstractViewTableRecord;
class KcDbDatabase;
class KcDbDwgFiler;
class KvDisplay;
class KvLayoutViewportComponent;
class KvViewData;

//! One entry of the previous-view stack.
struct KvPrvDisplayData {
  KcGePoint2d m_center;
  double m_height = 0.0;
  double m_width = 0.0;
  double m_viewTwist = 0.0;
  PrvDisplayDataType m_kind = kPrvDisplayDataOpenForModify;
};

class KVARX52_API KcDbAbstractViewTableRecordImp : public UseMemPoolBaseObject {
 public:
  //! The stack keeps at most this many entries.
  enum { kMaxPrvDisplayData = 11 };

  explicit KcDbAbstractViewTableRecordImp(KcDbAbstractViewTableRecord* owner);
  //! Every field, the previous-view stack included; the owner stays this object's own.
  KcDbAbstractViewTableRecordImp(const KcDbAbstractViewTableRecordImp& other);
  KcDbAbstractViewTableRecordImp& operator=(const KcDbAbstractViewTableRecordImp& other);
  ~KcDbAbstractViewTableRecordImp();

  KcDbAbstractViewTableRecord* owner() const { return m_pOwner; }

  // The window; the setters mark a display update as pending.
  KcGePoint2d centerPoint() const { return m_center; }
  void setCenterPoint(const KcGePoint2d& point);
  double height() const { return m_height; }
  void setHeight(double value);
  double width() const { return m_width; }
  void setWidth(double value);
  double viewTwist() const { return m_viewTwist; }
  void setViewTwist(double value);

  KcGePoint3d target() const { return m_target; }
  void setTarget(const KcGePoint3d& value) { m_target = value; }
  KcGeVector3d viewDirection() const { return m_viewDirection; }
  void setViewDirection(const KcGeVector3d& value) { m_viewDirection = value; }
  double lensLength() const { return m_lensLength; }
  void setLensLength(double value) { m_lensLength = value; }
  double frontClipDistance() const { return m_frontClipDistance; }
  void setFrontClipDistance(double value) { m_frontClipDistance = value; }
  double backClipDistance() const { return m_backClipDistance; }
  void setBackClipDistance(double value) { m_backClipDistance = value; }
  bool perspectiveEnabled() const { return m_perspectiveEnabled; }
  void setPerspectiveEnabled(bool on) { m_perspectiveEnabled = on; }
  bool frontClipEnabled() const { return m_frontClipEnabled; }
  void setFrontClipEnabled(bool on) { m_frontClipEnabled = on; }
  bool backClipEnabled() const { return m_backClipEnabled; }
  void setBackClipEnabled(bool on) { m_backClipEnabled = on; }
  bool frontClipAtEye() const { return m_frontClipAtEye; }
  void setFrontClipAtEye(bool on) { m_frontClipAtEye = on; }
  std::int32_t renderMode() const { return m_renderMode; }
  void setRenderMode(std::int32_t mode) { m_renderMode = mode; }
  bool isDefaultLightingOn() const { return m_defaultLightingOn; }
  void setDefaultLightingOn(bool on) { m_defaultLightingOn = on; }
  std::int32_t defaultLightingType() const { return m_defaultLightingType; }
  void setDefaultLightingType(std::int32_t type) { m_defaultLightingType = type; }
  double brightness() const { return m_brightness; }
  void setBrightness(double value) { m_brightness = value; }
  double contrast() const { return m_contrast; }
  void setContrast(double value) { m_contrast = value; }
  KcCmColor ambientLightColor() const { return m_ambientLightColor; }
  void setAmbientLightColor(const KcCmColor& color) { m_ambientLightColor = color; }
  void getUcs(KcGePoint3d& origin, KcGeVector3d& xAxis, KcGeVector3d& yAxis) const;
  void setUcs(const KcGePoint3d& origin, const KcGeVector3d& xAxis, const KcGeVector3d& yAxis);
  double elevation() const { return m_elevation; }
  void setElevation(double value) { m_elevation = value; }

  // Plain field access.
  bool IsUpDisplay() const { return m_bUpDisplay; }
  void SetIsUpDisplay(bool on) { m_bUpDisplay = on; }
  void SetIsAutoRegenWhenClose(bool on) { m_bAutoRegenWhenClose = on; }
  bool IsSavePrvDataing() const { return m_bSavePrvDataing; }
  bool IsRecordPrvData() const { return m_bRecordPrvData; }
  bool IsCheckViewport() const { return m_bCheckViewport; }
  void SetCheckViewport(bool on) { m_bCheckViewport = on; }

  // The display. The view data that a record drives is the one of the layout viewport display
  // bound to it; the operations below without a view data argument find none while no display is
  // bound and return at once. The `...On` forms do the work on a given view data; `regen` tells
  // that the layout needs a regeneration.
  //! Binds the layout viewport whose display the record drives (not owned; null unbinds).
  void SetLayoutViewport(KvLayoutViewportComponent* viewport) { m_pLayoutViewport = viewport; }
  KvLayoutViewportComponent* LayoutViewport() const { return m_pLayoutViewport; }
  //! The bound layout viewport's display; null while unbound or before the display exists.
  KvDisplay* GetDisplayHandle() const;
  //! The view data of the bound display; null while none is bound.
  KvViewData* GetViewData() const;
  //! 291 when nothing is pending (the pending mark is spent) or no display is bound.
  Kcad::ErrorStatus UpDisplay();
  //! Pushes a pending window into `view` and reads the shown window back: 0, or 291 when nothing
  //! was pending.
  Kcad::ErrorStatus UpDisplayOn(KvViewData& view, bool& regen);
  //! Scales the shown window by `factor` about `basePoint` (drawing; null: the view centre). 0, or
  //! the status word of the refused zoom, after which the zoom is forced past the scale limits.
  int ZoomAbsolute(double factor, KcGePoint2d* basePoint, bool& changed);
  int ZoomAbsoluteOn(KvViewData& view, double factor, const KcGePoint2d* basePoint, bool hasDocument, bool& changed,
                     bool& regen);
  //! Scales the shown window by (current view scale / `scale`). 0, or the class of a refusal (16 or
  //! 32); with unlimited scale the 9th consecutive refusal of a class forces the zoom and gives the
  //! forced zoom's status word.
  int Zoom(double scale, KcGePoint2d* basePoint, bool& changed);
  int ZoomOn(KvViewData& view, double scale, const KcGePoint2d* basePoint, bool hasDocument, bool& changed,
             bool& regen);
  //! Pans by a pixel offset; false with the kernel's status on a refusal. With unlimited scale the
  //! 61st consecutive refusal with one status asks for a regeneration.
  bool Pan(int dx, int dy, unsigned long& status, bool reserved, void* bmpDC, bool& changed);
  bool PanOn(KvViewData& view, int dx, int dy, unsigned long& status, bool hasDocument, bool& changed, bool& regen);
  //! The shown window of `view` into the record.
  void ReadBack(const KvViewData& view);
  //! The window's lower-left and upper-right corners, turned by the twist about the centre.
  void WindowCorners(KcGePoint2d& lowerLeft, KcGePoint2d& upperRight) const;

  // The previous-view stack.
  //! False while recording is off, or (unless `force`) when the newest entry has the same kind;
  //! the oldest entry goes when the stack is full.
  bool PushData(PrvDisplayDataType kind, bool force);
  //! The newest entry, removed; false on an empty stack.
  bool PopData(KcGePoint2d& center, double& width, double& height, double& twist);
  //! Pushes once and marks a save in progress; false while recording is off or a save runs.
  bool BeginSavePrvData(PrvDisplayDataType kind, bool force);
  void EndSavePrvData() { m_bSavePrvDataing = false; }
  void SetSavePrvDataing(bool on) { m_bSavePrvDataing = on; }
  std::size_t PrvDataCount() const { return m_prvData.size(); }
  const std::deque<KvPrvDisplayData>& PrvData() const { return m_prvData; }

  //! The view data of the record of `id` when that record is in memory; else null.
  static KcDbAbstractViewTableRecordImp* LoadedImpOf(const KcDbObjectId& id);
  //! Writes the window into a loaded record without opening it: no check, no notification.
  static void SetData(const KcDbObjectId& id, double width, double height, KcGePoint2d& center, double* twist);
  //! Restores the newest previous view of a loaded record through a write open.
  static void PrvView(const KcDbObjectId& id);
  static void RecordPrvViweData(const KcDbObjectId& id, bool on);

  //! The view data's part of the record; with the undo filer and view undo off it files nothing.
  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer);
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const;

 private:
  void copyFields(const KcDbAbstractViewTableRecordImp& other);
  //! The shared start of Zoom, ZoomAbsolute and Pan: write check, pending update dropped.
  void beginViewChange(bool& changed);
  KcDbDatabase* ownerDatabase() const;
  //! The document showing the owner's database, when it has a library document; else null.
  KcApDocument* ownerDocument() const;
  //! Regenerates the bound layout viewport's layout in the owner's document (nothing without one).
  void regenerateLayout(bool updateAfter) const;
  //! Whether the owner is the active viewport record of its database's current layout.
  bool isCurrentViewport() const;
  //! The shown window moved: the display's buffers no longer show it.
  void viewShownChanged() const;
  //! Scales the view rectangle by `s` about the base point; the corners in drawing coordinates.
  static void scaledViewWindow(const KvViewData& view, double s, const KcGePoint2d* basePoint, KcGePoint2d& c0,
                               KcGePoint2d& c1);

  KcGePoint2d m_center;
  double m_height = 100.0;
  double m_width = 100.0;
  double m_viewTwist = 0.0;
  KcDbAbstractViewTableRecord* m_pOwner;  //!< not owned
  bool m_bUpDisplay = false;
  std::deque<KvPrvDisplayData> m_prvData;
  bool m_bSavePrvDataing = false;
  bool m_bRecordPrvData = true;
  bool m_bAutoRegenWhenClose = true;
  KcGePoint3d m_target;
  KcGeVector3d m_viewDirection{0.0, 0.0, 1.0};
  double m_lensLength = 50.0;
  double m_frontClipDistance = 0.0;
  double m_backClipDistance = 0.0;
  bool m_perspectiveEnabled = false;
  bool m_frontClipEnabled = false;
  bool m_backClipEnabled = false;
  bool m_frontClipAtEye = false;
  std::int32_t m_renderMode = 0;
  bool m_defaultLightingOn = true;
  std::int32_t m_defaultLightingType = 1;
  double m_brightness = 0.0;
  double m_contrast = 0.0;
  KcCmColor m_ambientLightColor;
  KcGePoint3d m_ucsOrigin;
  KcGeVector3d m_ucsXAxis{1.0, 0.0, 0.0};
  KcGeVector3d m_ucsYAxis{0.0, 1.0, 0.0};
  double m_elevation = 0.0;
  bool m_bCheckViewport = true;
  std::uint16_t m_nRepeatCount = 0;
  std::uint16_t m_nLastRefusal = 0;
  KvLayoutViewportComponent* m_pLayoutViewport = nullptr;  //!< not owned
};
