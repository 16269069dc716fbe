// KvTableSearch: reads tables made of single-line texts out of a drawing. Do finds a line of texts
// holding the header units from left to right and cuts the texts under (or over) each header into
// rows; Do2 reads the texts of a window into rows and columns of given widths.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "afx/core/afxstr.h"
#include "geometry/KcGePoint3d.h"

#include <vector>

class KcDbDatabase;

class TARVO52_API KvTableSearch {
 public:
  struct Unit {
    CString text;
    double reach = 1.0;
  };

  KvTableSearch();
  KvTableSearch(const KvTableSearch& other);
  KvTableSearch& operator=(const KvTableSearch& other);
  virtual ~KvTableSearch();

  bool TableHeadIsEmpty() const { return m_units.empty(); }
  //! Appends a header unit; a column reaches (reach - 1) header widths beyond its header on each side.
  bool AddTableHeadUnit(const CString& text, double reach);
  //! Replaces `rows` with the rows of every table found (null database: the working one; null block:
  //! "*Model_Space"); true when `rows` is non-empty afterwards.
  bool Do(std::vector<std::vector<CString>>& rows, KcDbDatabase* database, const XCHAR* block);
  //! Appends the rows read from the window of the active document (new vectors, the caller's).
  static bool Do2(KcGePoint3d first, KcGePoint3d second, const std::vector<double>& widths,
                  std::vector<std::vector<CString>*>& rows);

  const std::vector<Unit>& Units() const { return m_units; }

 private:
  std::vector<Unit> m_units;
};
