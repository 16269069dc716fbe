// The host's steering of the batch PDF conversion (Tarvo::MultiDwgConvertPdf): a host derives from
// CKvConvertPdfParam and hears the count, may skip drawings, chooses each drawing's pages, papers and
// orientations, and hears about failures. The base class converts every drawing on one default page.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "geometry/KcGePoint3d.h"

#include "afx/core/afxstr.h"

#include <vector>

class COcxDlg;

class TARVO52_API CKvConvertPdfParam {
 public:
  //! One page (one print job) of a drawing.
  struct stuParam {
    KcGePoint3d m_first{0, 0, 0};
    KcGePoint3d m_second{0, 0, 0};
    //! The print job's document name, which the PDF printer takes as the file name.
    CString m_documentName;
    CString m_paperName{u"A2"};
    //! -1 automatic, 1 portrait, 2 landscape.
    int m_orientation = -1;
  };

  CKvConvertPdfParam() = default;
  CKvConvertPdfParam(const CKvConvertPdfParam&) = default;
  CKvConvertPdfParam& operator=(const CKvConvertPdfParam&) = default;
  virtual ~CKvConvertPdfParam();

  //! The drawing `path` did not open.
  virtual void ReoprtOpenFileFailed(CString path);
  //! A page of the drawing `path` did not print, for `reason`.
  virtual void ReoprtConvertFileFailed(CString path, CString reason);
  //! The pages of the opened drawing (its hidden control, valid during this call); 0 skips it. The
  //! base leaves the list empty (one page of the extents on "A2") and answers 1.
  virtual int GetParam(COcxDlg* control, CString path, std::vector<stuParam>& pages);
  //! The number of drawings listed.
  virtual void Begin(int count);
  virtual void End();
  //! Before drawing `index`: clearing `convert` skips it without opening it. The base sets it.
  virtual void Step(int index, CString path, bool& convert);
};
