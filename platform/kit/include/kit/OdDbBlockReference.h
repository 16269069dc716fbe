// [INSERT]: a reference to a block record placed by position (OCS of the normal), rotation and scale
// factors, owning its attributes; the rows-and-columns form; the table entity (a reference to its block).
#pragma once

#include "kit/KitDbExport.h"
#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbEntity.h"
#include "kit/OdGeScale3d.h"

#include <vector>

class OdDbAttribute;

class KVKITDB_API OdDbBlockReference : public OdDbEntity {
  KIT_RX_DECLARE_MEMBERS(OdDbBlockReference)
  KIT_RX_DECLARE_CREATE(OdDbBlockReference)

 public:
  ~OdDbBlockReference() override;

  OdDbObjectId blockTableRecord() const noexcept { return m_block; }
  void setBlockTableRecord(OdDbObjectId block) noexcept { m_block = block; }
  const OdGePoint3d& position() const noexcept { return m_position; }
  void setPosition(const OdGePoint3d& position);
  double rotation() const noexcept { return m_rotation; }
  void setRotation(double angle);
  const OdGeScale3d& scaleFactors() const noexcept { return m_scale; }
  //! Refuses (eInvalidInput) a factor with |v| < 1e-10 or not finite, and factors that are not all
  //! equal when the referenced block asks for uniform scaling.
  void setScaleFactors(const OdGeScale3d& scale);
  const OdGeVector3d& normal() const noexcept { return m_normal; }
  void setNormal(const OdGeVector3d& normal);
  //! Block coordinates → WCS: OCS of the normal · position · rotation · scale · (− block origin).
  OdGeMatrix3d blockTransform() const;

  //! The attributes in order (start, done, step, objectId, entity).
  OdDbObjectIteratorPtr attributeIterator() const;
  //! The insert must be resident; a new attribute gets a handle, a resident one is taken over.
  OdDbObjectId appendAttribute(OdDbAttribute* attribute);
  const std::vector<OdDbObjectId>& attributeIds() const noexcept { return m_attributes; }

  //! The block's entities' extents mapped by blockTransform, with the attributes'.
  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  //! Also transforms the attributes; eNotApplicable for a matrix that shears the insert's plane.
  OdResult transformBy(const OdGeMatrix3d& matrix) override;

 protected:
  OdDbBlockReference();
  void forEachSubEntity(const std::function<void(OdDbEntity&)>& visit) const override;

 private:
  OdDbObjectId m_block;
  OdGePoint3d m_position;
  double m_rotation = 0.0;
  OdGeScale3d m_scale{1.0, 1.0, 1.0};
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  std::vector<OdDbObjectId> m_attributes;
};

//! [INSERT with rows and columns]
class KVKITDB_API OdDbMInsertBlock : public OdDbBlockReference {
  KIT_RX_DECLARE_MEMBERS(OdDbMInsertBlock)
  KIT_RX_DECLARE_CREATE(OdDbMInsertBlock)

 public:
  ~OdDbMInsertBlock() override;
  OdUInt16 columns() const noexcept { return m_columns; }
  //! 0 is stored as 1.
  void setColumns(OdUInt16 columns) noexcept { m_columns = columns == 0 ? 1 : columns; }
  OdUInt16 rows() const noexcept { return m_rows; }
  void setRows(OdUInt16 rows) noexcept { m_rows = rows == 0 ? 1 : rows; }
  double columnSpacing() const noexcept { return m_columnSpacing; }
  void setColumnSpacing(double spacing);
  double rowSpacing() const noexcept { return m_rowSpacing; }
  void setRowSpacing(double spacing);

 protected:
  OdDbMInsertBlock();

 private:
  OdUInt16 m_columns = 1;
  OdUInt16 m_rows = 1;
  double m_columnSpacing = 0.0;
  double m_rowSpacing = 0.0;
};

using OdDbBlockReferencePtr = OdSmartPtr<OdDbBlockReference>;
using OdDbMInsertBlockPtr = OdSmartPtr<OdDbMInsertBlock>;
