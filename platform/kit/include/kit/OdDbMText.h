// [MTEXT]: multi-line text. Location, direction and normal in WCS; the rotation is the direction's
// angle in the object coordinate system of the normal.
#pragma once

#include "kit/KitDbExport.h"
#include "kit/OdDbEntity.h"
#include "kit/OdGePoint2d.h"
#include "kit/OdGePoint3d.h"
#include "kit/OdGeVector3d.h"

//! One laid-out run of a multi-line text (explodeFragments).
struct OdDbMTextFragment {
  OdGePoint3d location;
  OdGeVector3d normal;
  OdGeVector3d direction;
  OdString text;
  OdString font;
  OdString bigfont;
  OdGePoint2d extents;
  double capsHeight = 0.0;
  double widthFactor = 1.0;
  double obliqueAngle = 0.0;
  double trackingFactor = 1.0;
  OdUInt32 color = 0;  //!< entity colour word
  bool stackTop = false;
  bool stackBottom = false;
  bool underlined = false;
  bool overlined = false;
  OdGePoint3d underPoints[2];
  OdGePoint3d overPoints[2];
  OdString fontname;  //!< TrueType face
  bool bold = false;
  bool italic = false;
};

//! Called once per fragment while it answers 1.
using OdDbMTextEnum = int (*)(OdDbMTextFragment* fragment, void* context);

class KVKITDB_API OdDbMText : public OdDbEntity {
  KIT_RX_DECLARE_MEMBERS(OdDbMText)
  KIT_RX_DECLARE_CREATE(OdDbMText)

 public:
  enum AttachmentPoint : int {
    kTopLeft = 1,
    kTopCenter = 2,
    kTopRight = 3,
    kMiddleLeft = 4,
    kMiddleCenter = 5,
    kMiddleRight = 6,
    kBottomLeft = 7,
    kBottomCenter = 8,
    kBottomRight = 9
  };
  enum FlowDirection : int { kLtoR = 1, kRtoL = 2, kTtoB = 3, kBtoT = 4, kByStyle = 5 };

  ~OdDbMText() override;

  const OdGePoint3d& location() const noexcept { return m_location; }
  void setLocation(const OdGePoint3d& location);
  const OdGeVector3d& direction() const noexcept { return m_direction; }
  //! Projected into the plane of the normal and normalised; a direction along the normal (or zero)
  //! becomes the x axis of the normal's OCS.
  void setDirection(const OdGeVector3d& direction);
  //! The direction's angle in the OCS of the normal.
  double rotation() const;
  //! Re-derives the direction from the angle.
  void setRotation(double angle);
  const OdGeVector3d& normal() const noexcept { return m_normal; }
  //! Keeps the rotation: the direction is re-derived in the new plane.
  void setNormal(const OdGeVector3d& normal);
  double textHeight() const noexcept { return m_height; }
  void setTextHeight(double height);
  double width() const noexcept { return m_width; }
  void setWidth(double width);
  double lineSpacingFactor() const noexcept { return m_spacingFactor; }
  //! Clamped to 0.25–4 (non-finite → 1).
  void setLineSpacingFactor(double factor);
  //! 1 at least, 2 exactly.
  int lineSpacingStyle() const noexcept { return m_spacingStyle; }
  void setLineSpacingStyle(int style);
  AttachmentPoint attachment() const noexcept { return m_attachment; }
  //! Outside 1–9 → top left.
  void setAttachment(AttachmentPoint attachment);
  FlowDirection flowDirection() const noexcept { return m_flow; }
  //! Outside 1–5 → left to right.
  void setFlowDirection(FlowDirection flow);
  const OdString& contents() const noexcept { return m_contents; }
  void setContents(const OdString& contents);
  OdDbObjectId textStyle() const noexcept { return m_textStyle; }
  void setTextStyle(OdDbObjectId style) noexcept { m_textStyle = style; }
  //! Lines of the contents: paragraph breaks ("\P") plus one.
  int numberOfLines() const;

  //! Laid-out runs are not computed by this kit yet: throws OdError(eNotImplementedYet).
  void explodeFragments(OdDbMTextEnum fn, void* context) const;

  //! Location, width × lines × height placed by the attachment point, rotated in the plane.
  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  //! location → M·location; x' = M·direction, y' = M·(normal × direction); normal' = x' × y' normalised;
  //! direction' = x' normalised; height × |y'|, width × |x'|. A mirror flips the normal, so the text
  //! reads from its new side.
  OdResult transformBy(const OdGeMatrix3d& matrix) override;

 protected:
  OdDbMText();

 private:
  OdGePoint3d m_location;
  OdGeVector3d m_direction = OdGeVector3d::kXAxis;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  double m_height = 1.0;
  double m_width = 0.0;
  double m_spacingFactor = 1.0;
  int m_spacingStyle = 1;
  AttachmentPoint m_attachment = kTopLeft;
  FlowDirection m_flow = kLtoR;
  OdString m_contents;
  OdDbObjectId m_textStyle;
};

using OdDbMTextPtr = OdSmartPtr<OdDbMText>;
