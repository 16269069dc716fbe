// KcDbViewportImp: the data of a paper-space viewport (frame on the paper, view into model space and
// the view settings), and the frame corners that the write-block of the database asks for.
#pragma once

#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KvArx52Export.h"

#include "afx/core/afxstr.h"
#include "base/UseMemPoolBaseObject.h"
#include "geometry/KcGePoint2d.h"
#include "geometry/KcGePoint3d.h"
#include "geometry/KcGeVector2d.h"
#include "geometry/KcGeVector3d.h"

#include <cstdint>

class KcDbViewport;

class KVARX52_API KcDbViewportImp : public UseMemPoolBaseObject {
 public:
  explicit KcDbViewportImp(KcDbViewport* owner) : m_pOwner(owner) {}

  //! The frame corners (centre -+ half the size, z 0); false when a size or the view height is zero,
  //! the viewport has no database or is not valid.
  bool getFrameCorners(KcGePoint3d& lowerLeft, KcGePoint3d& upperRight) const;
  //! Width, height and view height all non-zero and the viewport valid.
  bool hasWindow() const;

  double m_height = 0.0;
  double m_width = 0.0;
  KcGePoint3d m_centerPoint;
  KcGePoint3d m_viewTarget;
  KcGeVector3d m_viewDirection{0.0, 0.0, 1.0};
  double m_viewHeight = 0.0;
  KcGePoint2d m_viewCenter;
  double m_twistAngle = 0.0;
  bool m_nonRectClipOn = false;
  KcDbSoftOwnershipId m_nonRectClipEntityId;
  KcDbViewport* m_pOwner;
  KcGePoint3d m_ucsOrigin;
  KcGeVector3d m_ucsXAxis{1.0, 0.0, 0.0};
  KcGeVector3d m_ucsYAxis{0.0, 1.0, 0.0};
  KcGePoint2d m_snapBasePoint;
  KcGeVector2d m_snapIncrement{1.0, 1.0};
  KcGeVector2d m_gridIncrement{1.0, 1.0};
  double m_lensLength = 0.0;
  bool m_frontClipOn = false;
  bool m_backClipOn = false;
  bool m_frontClipAtEyeOn = false;
  double m_frontClipDistance = 0.0;
  double m_backClipDistance = 0.0;
  bool m_perspectiveOn = false;
  bool m_ucsFollowModeOn = false;
  bool m_ucsIconVisible = false;
  bool m_ucsIconAtOrigin = true;
  bool m_fastZoomOn = false;
  std::int32_t m_circleSides = 1;
  bool m_snapOn = false;
  bool m_snapIsometric = false;
  double m_snapAngle = 0.0;
  bool m_gridOn = false;
  bool m_hiddenLinesRemoved = false;
  bool m_locked = false;
  bool m_on = false;
  CString m_plotStyleSheet;
  std::int32_t m_renderMode = 0;
  double m_brightness = 0.0;
  double m_contrast = 0.0;
  bool m_valid = true;
  double m_customScale = 1.0;
  std::int32_t m_standardScale = 2;
};
