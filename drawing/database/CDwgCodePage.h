// CDwgCodePage: the Windows code page of a drawing's DWGCODEPAGE name ("ansi_1252", "dos850",
// "gb2312", ...). One table per process, built when the library loads.
#pragma once

#include "drawing/runtime/KvArx52Export.h"

#include "afx/core/afxstr.h"

#include <cstdint>
#include <map>

class KVARX52_API CDwgCodePage {
 public:
  //! The code page assumed for names the table does not know.
  enum : std::int32_t { kDefaultCodePage = 936 };

  //! The process's table.
  static const CDwgCodePage& instance();

  CDwgCodePage();
  virtual ~CDwgCodePage();

  //! Case-blind: "ansi_N" and "dosN" give N (0 without digits); other names their table entry;
  //! unknown names 936.
  std::int32_t codePage(const CString& name) const;

 private:
  std::map<CString, std::int32_t> m_codePages;
};
