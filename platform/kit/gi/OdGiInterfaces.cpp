// Run-time classes and the few default answers of the graphics interface.
#include "kit/OdDbObject.h"
#include "kit/OdDbTextStyleTableRecord.h"
#include "kit/OdGiWorldDraw.h"
#include "kit/OdRxClass.h"

KIT_RX_DEFINE_MEMBERS(OdGiDrawable, OdRxObject)
KIT_RX_DEFINE_MEMBERS(OdGiPolyline, OdRxObject)
KIT_RX_DEFINE_MEMBERS(OdGiContext, OdRxObject)
KIT_RX_DEFINE_MEMBERS(OdGiSubEntityTraits, OdRxObject)
KIT_RX_DEFINE_MEMBERS(OdGiGeometry, OdRxObject)
KIT_RX_DEFINE_MEMBERS(OdGiWorldGeometry, OdGiGeometry)
KIT_RX_DEFINE_MEMBERS(OdGiCommonDraw, OdRxObject)
KIT_RX_DEFINE_MEMBERS(OdGiWorldDraw, OdGiCommonDraw)

OdGiDrawable::~OdGiDrawable() = default;
bool OdGiDrawable::worldDraw(OdGiWorldDraw*) const { return false; }
OdDbObjectId OdGiDrawable::id() const { return OdDbObjectId(); }
bool OdGiDrawable::isPersistent() const { return false; }

OdGiPolyline::~OdGiPolyline() = default;

OdGiContext::~OdGiContext() = default;
OdGiDrawablePtr OdGiContext::openDrawable(OdDbObjectId id) {
  if (id.isNull() || id.database() != database() || id.isErased()) {
    return OdGiDrawablePtr();
  }
  OdDbObjectPtr object = id.openObject();
  return OdGiDrawablePtr(object);
}
bool OdGiContext::isPlotGeneration() const { return false; }
OdRxObject* OdGiContext::commandContext() const { return nullptr; }

OdGiSubEntityTraits::~OdGiSubEntityTraits() = default;
OdGiGeometry::~OdGiGeometry() = default;
OdGiWorldGeometry::~OdGiWorldGeometry() = default;
OdGiCommonDraw::~OdGiCommonDraw() = default;
OdGiWorldDraw::~OdGiWorldDraw() = default;

OdGiTextStyle odGiTextStyleOf(const OdDbTextStyleTableRecord& record) {
  OdGiTextStyle style;
  style.setTextSize(record.textSize());
  style.setXScale(record.xScale());
  style.setObliquingAngle(record.obliquingAngle());
  style.setFileName(record.fileName());
  style.setBigFontFileName(record.bigFontFileName());
  OdString typeface;
  bool bold = false;
  bool italic = false;
  int charset = 0;
  int pitchAndFamily = 0;
  record.font(typeface, bold, italic, charset, pitchAndFamily);
  style.setFont(typeface, bold, italic, charset, pitchAndFamily);
  OdUInt32 flags = 0;
  flags |= record.isUpsideDown() ? OdGiTextStyle::kUpsideDown : 0u;
  flags |= record.isVertical() ? OdGiTextStyle::kVertical : 0u;
  flags |= typeface.isEmpty() ? OdGiTextStyle::kShapeFont : 0u;
  flags |= record.isBackwards() ? OdGiTextStyle::kBackwards : 0u;
  style.setFlags(flags);
  return style;
}
