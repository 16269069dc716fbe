// The record the aligned and rotated kinds share: the two extension line origins, the point on
// the dimension line and the oblique angle, with their filing, transform and grips.
#pragma once

#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/dimensions/KcDbDimension.h"

#include "base/UseMemPoolBaseObject.h"

#include "geometry/KcArray.h"
#include "geometry/KcGeContext.h"
#include "geometry/KcGeMatrix3d.h"
#include "geometry/KcGePoint3d.h"
#include "geometry/KcGeVector3d.h"

//! The shared values, in record order; a kind files its own values around them.
class KvDimLinearRecord : public UseMemPoolBaseObject {
 public:
  KcGePoint3d m_xLine1;
  KcGePoint3d m_xLine2;
  KcGePoint3d m_dimLine;
  double m_oblique;

  void readFields(KcDbDwgFiler* filer) {
    filer->readPoint3d(&m_xLine1);
    filer->readPoint3d(&m_xLine2);
    filer->readPoint3d(&m_dimLine);
    filer->readDouble(&m_oblique);
  }

  void writeFields(KcDbDwgFiler* filer) const {
    filer->writePoint3d(m_xLine1);
    filer->writePoint3d(m_xLine2);
    filer->writePoint3d(m_dimLine);
    filer->writeDouble(m_oblique);
  }

  void transformBy(const KcGeMatrix3d& matrix) {
    m_xLine1 = matrix * m_xLine1;
    m_xLine2 = matrix * m_xLine2;
    m_dimLine = matrix * m_dimLine;
  }

  //! The two origins; then the text when it moves on its own, and the dimension line point unless
  //! it is the moving text's own place.
  void appendGrips(const KcDbDimension& dimension, KcArray<KcGePoint3d>& points) const {
    points.append(m_xLine1);
    points.append(m_xLine2);
    const bool moveText = dimension.IsMoveText();
    const KcGePoint3d text = dimension.textPosition();
    if (moveText) {
      points.append(text);
    }
    if (!moveText || !m_dimLine.isEqualTo(text, KcGeContext::gTol)) {
      points.append(m_dimLine);
    }
  }

  //! Moves the grip `index` of appendGrips by `offset`. True when an origin moved (0 or 1), so
  //! the kind can bring its dimension line after it.
  bool moveGrip(KcDbDimension& dimension, int index, const KcGeVector3d& offset) {
    switch (index) {
      case 0:
        m_xLine1 += offset;
        return true;
      case 1:
        m_xLine2 += offset;
        return true;
      case 2: {
        const bool moveText = dimension.IsMoveText();
        const KcGePoint3d moved = (moveText ? dimension.textPosition() : m_dimLine) + offset;
        dimension.useSetTextPosition();
        dimension.setTextPosition(moved);
        if (!moveText) {
          m_dimLine = moved;
        }
        return false;
      }
      case 3: {
        const KcGePoint3d moved = m_dimLine + offset;
        dimension.useSetTextPosition();
        dimension.setTextPosition(moved);
        m_dimLine = moved;
        return false;
      }
      default:
        return false;
    }
  }
};
