// KcDbMlineStyle: the named look of multilines: the elements (parallel lines) with their offsets,
// colours and linetypes, and the cap, miter and fill settings. Styles live in the drawing's
// "ACAD_MLINESTYLE" dictionary; multilines refer to them by id.
#pragma once

#include "drawing/database/KcDbObject.h"
#include "drawing/runtime/KcCmColor.h"

#include "afx/core/afxstr.h"

class KcDbMlineStyleImp;

class KVARX52_API KcDbMlineStyle : public KcDbObject {
 public:
  KCRX_DECLARE_MEMBERS(KcDbMlineStyle);

  KcDbMlineStyle();
  ~KcDbMlineStyle() override;

  void setName(const CString& name);
  CString name() const;
  void setDescription(const CString& description);
  CString description() const;
  void setShowMiters(bool on);
  bool showMiters() const;
  void setStartSquareCap(bool on);
  bool startSquareCap() const;
  void setStartRoundCap(bool on);
  bool startRoundCap() const;
  void setStartInnerArcs(bool on);
  bool startInnerArcs() const;
  void setEndSquareCap(bool on);
  bool endSquareCap() const;
  void setEndRoundCap(bool on);
  bool endRoundCap() const;
  void setEndInnerArcs(bool on);
  bool endInnerArcs() const;
  void setFilled(bool on);
  bool filled() const;
  void setFillColor(const KcCmColor& color);
  const KcCmColor& fillColor() const;
  Kcad::ErrorStatus setStartAngle(double angle);
  double startAngle() const;
  Kcad::ErrorStatus setEndAngle(double angle);
  double endAngle() const;

  //! Appends an element; `index` receives its index. The last argument is not consulted.
  Kcad::ErrorStatus addElement(int& index, double offset, const KcCmColor& color, KcDbObjectId linetype,
                               bool checkOffset = true);
  //! 3 for an index not below the count.
  Kcad::ErrorStatus removeElementAt(int index);
  int numElements() const;
  //! 3 for an index not below the count.
  Kcad::ErrorStatus setElement(int index, double offset, const KcCmColor& color, KcDbObjectId linetype);
  Kcad::ErrorStatus getElementAt(int index, double& offset, KcCmColor& color, KcDbObjectId& linetype) const;

  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer) override;
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const override;

 private:
  KcDbMlineStyleImp* m_pImp;
};
