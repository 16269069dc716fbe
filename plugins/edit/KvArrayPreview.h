// CArrayPrvviewEntity: the array dialog's preview picture as an entity of its own (never in a
// database): two dashed axes and a small rectangle per item of the rectangular grid or the polar
// ring, drawn in a fixed 200 by 200 square about the origin whatever the real offsets are.
#pragma once

#include "plugins/edit/KvEdit52Export.h"

#include "drawing/entities/KcDbEntity.h"
#include "drawing/runtime/KcDbObjectId.h"

#include "geometry/KcGePoint3d.h"
#include "geometry/KcGeVector3d.h"

#include <array>
#include <cstdint>
#include <vector>

class KcDbDatabase;

//! What the preview shows: the array type (0 rectangular, 1 polar) and the values of both pages.
struct KvArrayPreviewValues {
  int type = 0;
  double rowOffset = 0, columnOffset = 0, angle = 0;
  std::int32_t rows = 0, columns = 0;
  std::int32_t count = 2, fill = 360, itemAngle = 180;
  bool rotateItems = false;
  //! From the selection's centre towards the array's centre, of length 1.
  KcGeVector3d direction = KcGeVector3d::kXAxis;
};

class KVEDIT52_API CArrayPrvviewEntity : public KcDbEntity {
 public:
  //! One item of the picture: its closed outline (the first corner repeated) and its colour index.
  struct Item {
    std::array<KcGePoint3d, 5> outline;
    std::uint16_t colour = 7;
  };

  //! The linetypes "HIDDEN" and "Continuous" are looked up in `database` (null: none).
  CArrayPrvviewEntity(const KvArrayPreviewValues& values, KcDbDatabase* database);
  ~CArrayPrvviewEntity() override;

  //! The axes in "HIDDEN" and colour 254, then every item.
  bool worldDraw(KcGiWorldDraw* worldDraw) override;
  //! (-100, -100, 0) to (100, 100, 0).
  Kcad::ErrorStatus getGeomExtents(KcDbExtents& extents) const override;

  //! The items in drawing order. Items that would lie wholly outside the picture (a grid reaching
  //! beyond it, a ring going round more than once) are left out, so a large count costs nothing.
  std::vector<Item> items() const;
  const KcDbObjectId& hiddenLinetype() const { return m_hidden; }
  const KcDbObjectId& continuousLinetype() const { return m_continuous; }

 private:
  std::vector<Item> gridItems() const;
  std::vector<Item> ringItems() const;

  KvArrayPreviewValues m_values;
  KcDbObjectId m_hidden;
  KcDbObjectId m_continuous;
};
