// The grid items of points and polyline vertices. CKvGridCoordProperty is one axis (X, Y or Z) of a
// point; the three axes of one point share a KvCoordGroup, which the X item owns, and each has a
// button that asks the palette to let the user pick the whole point. CKvGridVertexProperty is the
// vertex selector of a polyline row (a number from 1 to the vertex count, chosen, not typed); the X,
// Y, Z items (CKvGridVertexCoordProperty) and the start and end widths (CKvGridVertexWidthProperty)
// of the selected vertex depend on it.
#pragma once

#include "geometry/KcGePoint3d.h"

#include "afx/propgrid/afxpropertygridctrl.h"

class CKvGridCoordProperty;
class CKvGridVertexProperty;
class CObjectPropertyDialog;

//! The three axis items of one point and the point being applied to them.
struct KvCoordGroup {
  CKvGridCoordProperty* pX = nullptr;
  CKvGridCoordProperty* pY = nullptr;
  CKvGridCoordProperty* pZ = nullptr;  //!< may be null
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  //! Set only while a picked point is announced, so that the writer moves the whole point.
  bool bApplying = false;

  //! Shows the point in the axis items (three decimals); when one changed, announces the last one
  //! changed once, with bApplying set.
  void SetPoint(double px, double py, double pz);
  //! The number `item` shows and its axis (0, 1, 2 as it is pX, pY, pZ); false when the text is no
  //! number or the item is none of the three (the axis is then -1).
  bool GetAxisValue(CMFCPropertyGridProperty* item, int& axis, double& value) const;
  //! The axis of `item` in the group; -1 for none.
  int AxisOf(const CMFCPropertyGridProperty* item) const;
};

class CKvGridCoordProperty : public CMFCPropertyGridProperty {
  DECLARE_DYNAMIC(CKvGridCoordProperty)

 public:
  //! Sent (not posted) to the grid's parent with this item as lParam: run the point pick soon.
  static constexpr UINT kPickPointMessage = 0x1A69;

  CKvGridCoordProperty(const CString& name, const CString& value, PCXSTR description, DWORD_PTR data);
  //! Deletes the group when this item owns it.
  ~CKvGridCoordProperty() override;

  void OnDrawButton(CDC* dc, CRect rect) override;
  void OnClickButton(CPoint point) override;

  //! A new empty group owned by this item (the one it owned before goes).
  KvCoordGroup* CreateGroup();
  //! Refers to `group` without owning it (the one it owned before goes).
  void SetGroup(KvCoordGroup* group);
  KvCoordGroup* GetGroup() const { return m_pGroup; }
  //! Shows the picked point, when one was picked, through the group.
  void ApplyPickedPoint();

  bool m_bPicked = false;
  KcGePoint3d m_ptPicked;

 private:
  void DropOwnGroup();

  KvCoordGroup* m_pGroup = nullptr;
  bool m_bOwnGroup = false;
};

class CKvGridVertexCoordProperty : public CKvGridCoordProperty {
  DECLARE_DYNAMIC(CKvGridVertexCoordProperty)

 public:
  using CKvGridCoordProperty::CKvGridCoordProperty;
  CKvGridVertexProperty* m_pVertex = nullptr;
};

class CKvGridVertexWidthProperty : public CMFCPropertyGridProperty {
  DECLARE_DYNAMIC(CKvGridVertexWidthProperty)

 public:
  CKvGridVertexWidthProperty(const CString& name, const CString& value, PCXSTR description);
  CKvGridVertexProperty* m_pVertex = nullptr;
};

class CKvGridVertexProperty : public CMFCPropertyGridProperty {
  DECLARE_DYNAMIC(CKvGridVertexProperty)

 public:
  CKvGridVertexProperty(const CString& name, const CString& value, PCXSTR description, DWORD_PTR data);

  CKvGridVertexCoordProperty* m_pX = nullptr;
  CKvGridVertexCoordProperty* m_pY = nullptr;
  CKvGridVertexCoordProperty* m_pZ = nullptr;
  CKvGridVertexWidthProperty* m_pStartWidth = nullptr;
  CKvGridVertexWidthProperty* m_pEndWidth = nullptr;
  CObjectPropertyDialog* m_pPane = nullptr;
};
