// CObjectPropertyData: one property row, the property of one key of one entity, read and written
// through the provider of the entity's class with the row's key, class and entity id (a row never
// opens the entity itself). CObjectPropertyDatas: the row of the same property of several entities;
// it reports the first member's identity and value, compares the members for sameness and repeats
// every write on each member.
#pragma once

#include "drawing/runtime/KcCmColor.h"
#include "drawing/runtime/KcDbObjectId.h"

#include "afx/core/afxstr.h"
#include "geometry/KcArray.h"
#include "geometry/KcGePoint3d.h"

#include <cstdint>
#include <vector>

class CObjectPropertyKcDbEntity;
class KcRxClass;

class CObjectPropertyData {
 public:
  CObjectPropertyData(std::int32_t key, std::int32_t kind, std::int32_t groupIndex, KcRxClass* propertyClass,
                      const KcDbObjectId& objectId, CObjectPropertyKcDbEntity* provider, bool readOnly);
  virtual ~CObjectPropertyData();
  CObjectPropertyData(const CObjectPropertyData&) = delete;
  CObjectPropertyData& operator=(const CObjectPropertyData&) = delete;

  virtual std::int32_t getInt();
  virtual void setInt(std::int32_t value);
  virtual bool isSameValue();
  virtual bool isSameX();
  virtual bool isSameY();
  virtual bool isSameZ();
  virtual KcCmColor getColor();
  virtual void setColor(const KcCmColor& color);
  virtual CString getString();
  virtual void setString(CString value);
  virtual double getReal(std::int32_t subIndex);
  virtual void setReal(double value, std::int32_t subIndex);
  virtual KcGePoint3d getPoint(std::int32_t subIndex);
  virtual void setPoint(KcGePoint3d point, std::int32_t subIndex);
  //! Replaces one coordinate (axis 0, 1 or 2) of the point at the sub-index; another axis writes nothing.
  virtual void setPointCoord(double value, std::int32_t axis, std::int32_t subIndex);
  virtual std::int32_t kind();
  virtual KcRxClass* propertyClass();
  //! The name and description of the row's entry in its provider's map chain; unchanged when the
  //! chain has no entry of the row's key and class.
  virtual void getNameAndDescription(CString& name, CString& description);
  virtual bool isReadOnly();
  virtual bool isEditable();
  virtual void appendObjectIds(KcArray<KcDbObjectId>& ids);

  // Read directly by the manager while it builds.
  std::int32_t key;
  std::int32_t groupIndex;
  bool used = false;

 protected:
  //! The identity of a multi-entity row, which forwards every query to its first member.
  CObjectPropertyData();

  std::int32_t m_kind;
  KcRxClass* m_propertyClass;
  KcDbObjectId m_objectId;
  CObjectPropertyKcDbEntity* m_provider;
  bool m_readOnly;
};

class CObjectPropertyDatas : public CObjectPropertyData {
 public:
  //! Takes over the members (two or more, of the same key and class).
  explicit CObjectPropertyDatas(std::vector<CObjectPropertyData*> rows);
  ~CObjectPropertyDatas() override;

  std::int32_t getInt() override;
  void setInt(std::int32_t value) override;
  bool isSameValue() override;
  bool isSameX() override;
  bool isSameY() override;
  bool isSameZ() override;
  KcCmColor getColor() override;
  //! On every member, with the progress meter "修改对象颜色.." of the status bar.
  void setColor(const KcCmColor& color) override;
  CString getString() override;
  void setString(CString value) override;
  double getReal(std::int32_t subIndex) override;
  void setReal(double value, std::int32_t subIndex) override;
  KcGePoint3d getPoint(std::int32_t subIndex) override;
  void setPoint(KcGePoint3d point, std::int32_t subIndex) override;
  //! On every member, so that each entity keeps its own other coordinates.
  void setPointCoord(double value, std::int32_t axis, std::int32_t subIndex) override;
  std::int32_t kind() override;
  KcRxClass* propertyClass() override;
  void getNameAndDescription(CString& name, CString& description) override;
  bool isReadOnly() override;
  bool isEditable() override;
  void appendObjectIds(KcArray<KcDbObjectId>& ids) override;

  const std::vector<CObjectPropertyData*>& rows() const { return m_rows; }

 private:
  bool isSameAxis(int axis);

  std::vector<CObjectPropertyData*> m_rows;
};
