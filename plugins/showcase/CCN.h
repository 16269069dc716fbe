// CCN: signatures in the cells of a drawing's title blocks. A title block is found from its printed
// labels: a single-line text "项目负责人" (insertion point P) with the sheet format's two other labels at
// fixed probe points; every cell is a fixed offset from B = P + 2 Y (tables in CCN.cpp). A signature is
// a reference, on the layer "MyCustomCN", of a block read from a drawing file (downloaded first when
// the source is a web address, through the control's download, the file removed after use), named by
// the file's plain name and based at its extents' middle, half a unit up.
//
// - placeSignature: in every title block of every layout (the current one first, then the others in
//   the layout dictionary's order; the current one made current again on every return), the role's
//   cell gets a reference unless it holds one; the block is made once per call, when a cell first
//   needs it. True when some cell holds a signature afterwards; false (the drawing as it was) when the
//   file does not download, read or insert.
// - findSignature / hasSignature / eraseSignature: the signature within 5 of the role's cell in the
//   first title block of the current layout.
// Formats: "A3" selects the A3 layout, anything else the A2 one. Roles are the seven cell keys.
#pragma once

#include "drawing/runtime/KcDbObjectId.h"

#include "afx/core/afxstr.h"

#include <map>
#include <set>
#include <vector>

class KcGePoint3d;

class CCN {
 public:
  using Cells = std::map<CString, KcGePoint3d>;

  CCN() = default;
  virtual ~CCN() = default;
  CCN(const CCN&) = delete;
  CCN& operator=(const CCN&) = delete;

  bool placeSignature(const CString& format, const CString& role, const CString& source);
  KcDbObjectId findSignature(const CString& format, const CString& role);
  bool eraseSignature(const CString& format, const CString& role);
  bool hasSignature(const CString& format, const CString& role);

  //! The next title block whose anchor is not taken yet: the anchor is taken and its cells filled.
  bool readTitleBlockA3(std::set<KcDbObjectId>& taken, Cells& cells);
  bool readTitleBlockA2(std::set<KcDbObjectId>& taken, Cells& cells);
  //! The string of the nearest single-line text whose insertion point lies within 5 of the point;
  //! empty when none.
  CString textAt(const KcGePoint3d& point);
  //! The nearest signature reference whose position lies within `reach` of the point; null when none.
  KcDbObjectId signatureAt(const KcGePoint3d& point, double reach = 1.0);
  //! The layouts' names in the layout dictionary's order.
  std::vector<CString> layoutNames();

 private:
  //! The next title block of the sheet format ("A3", else A2).
  bool readTitleBlock(const CString& format, std::set<KcDbObjectId>& taken, Cells& cells);
  //! One pass over the current layout's title blocks (the block made when first needed); false when
  //! making the block failed.
  bool signPass(const CString& format, const CString& role, const CString& source, KcDbObjectId& block, bool& signed_);
};
