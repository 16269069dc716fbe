// CStrList: one list text of the row-table format, such as 1, "a,b", (2 3), Nil, -.5, with its item
// count and each item as text, integer or double.
//
// Grammar (parsed on the 8-bit form of the text in the list's code page): optional white space, the
// whole list optionally in parentheses, items separated by one comma and/or white space. An item is
// a number (sign first, then digits and full stops), a "quoted string" (\" inside does not close it),
// a (sub-list) up to its matching parenthesis, or Nil in any case. Anything else ends the list.
#pragma once

#include "base/KvBaseExport.h"

#include "afx/core/afxstr.h"

#include <cstdint>
#include <string>
#include <string_view>

class KVBASE52_API CStrList {
 public:
  //! The value GetIntAt and GetDoubleAt give for an empty list or an item that is not numeric.
  enum : int { kNotNumeric = -999999999 };

  //! An empty list in the application code page.
  CStrList();
  //! The list `text` in the application code page.
  CStrList(PCXSTR text);
  CStrList(const CStrList& other) = default;
  CStrList& operator=(const CStrList& other) = default;
  virtual ~CStrList();

  //! Replaces the text; the code page returns to the application code page.
  void Init(PCXSTR text);
  void SetCodePage(std::uint32_t codePage) { m_nCodePage = codePage; }
  const CString& Data() const noexcept { return m_strList; }

  //! The number of items, parsed in this list's code page.
  int GetCount() const;
  //! Item `index` with its quotes removed, in this list's code page; empty for an empty list.
  CString GetStrAt(int index) const;
  //! Item `index` read as an integer (leading digits only: "1.9" gives 1), or kNotNumeric. Parsed in
  //! the application code page whatever this list's code page is.
  int GetIntAt(int index) const;
  //! Item `index` read as a double, or kNotNumeric. Parsed in the application code page.
  double GetDoubleAt(int index) const;

  //! The number of items of `text`; `codePage` 0 is the application code page.
  static int GetCount(PCXSTR text, std::uint32_t codePage);
  //! Item `index` (from 0) of `text`: an empty string past the end of the list or for a negative
  //! index. With `removeQuote` an item that begins and ends with a double quote loses every leading
  //! and trailing quote. `codePage` 0 is the application code page.
  static CString GetAt(PCXSTR text, int index, bool removeQuote, std::uint32_t codePage);

 private:
  // Item extraction on the 8-bit rest of a list: each helper returns its item and removes it from the
  // front of `rest`, or returns an empty item and removes nothing when no item of its kind starts there.
  // `codePage` tells which bytes lead a double-byte character, so that a trail byte equal to a
  // backslash, quote or parenthesis is not read as one.
  static std::string GetAtHelper(std::string_view& rest, std::uint32_t codePage);
  static std::string GetListAtHelper(std::string_view& rest, std::uint32_t codePage);
  static std::string GetStrAtHelper(std::string_view& rest, std::uint32_t codePage);
  static std::string GetNilAtHelper(std::string_view& rest);
  static std::string GetNumAtHelper(std::string_view& rest);

  CString m_strList;
  std::uint32_t m_nCodePage;
};
