// CBiaoWJ: a row-table file, a text file of list-text rows (CStrList) with "//" and ";" comment
// lines, read into an array of rows and written back row by row or all at once.
//
// Files are 8-bit text in the application code page (Kv::GetAppCodePage) with CR LF line ends. Rows
// are stored without the blanks, tabs and line-end characters around them; a line may hold at most
// 4094 bytes, and its text ends at a zero byte. Failures leave a message in Kv::ErrObj() and return 0.
#pragma once

#include "base/KvBaseExport.h"

#include "afx/core/afxcoll.h"
#include "afx/core/afxstr.h"

#include <memory>

class CFile;
class CStrList;

class KVBASE52_API CBiaoWJ {
 public:
  //! The longest line Read accepts, in bytes (without its line feed).
  enum : int { kMaxLineBytes = 4094 };

  CBiaoWJ();
  CBiaoWJ(const CBiaoWJ&) = delete;
  CBiaoWJ& operator=(const CBiaoWJ&) = delete;
  //! Closes a file made by Create.
  virtual ~CBiaoWJ();

  //! Closes a file made by Create, empties the rows and loads the rows of `path` (see Read). 1 or 0;
  //! after a failure the table is empty.
  int Open(PCXSTR path);
  //! Creates `path` for WriteRow. An existing file is an error unless `overwrite` is non-zero, in
  //! which case it is deleted first. 1 or 0.
  int Create(PCXSTR path, int overwrite);
  //! Writes `row` without its trailing white space, and a line end, to the file made by Create.
  int WriteRow(PCXSTR row);
  //! Closes the file made by Create, if any. Always 1.
  int Close();

  int GetRowCount() const;
  //! 1 and `list` set to row `index` (in the application code page); 0 when there is no such row.
  int GetRowAt(int index, CStrList& list) const;
  //! 1; `rows` becomes a copy of all rows.
  int GetAllRow(CStringArray& rows) const;

  //! Loads the rows of `path` into `rows` (emptied once the file is open): every line that is not
  //! empty and does not begin with "//" or ";" once trimmed. 1 or 0; `rows` is left alone when the
  //! file cannot be opened and is empty after a failure while reading (a line too long included).
  static int Read(PCXSTR path, CStringArray& rows);
  //! Writes all `rows` to `path` as WriteRow does; the existence rule of Create applies. 1 or 0.
  static int Write(PCXSTR path, const CStringArray& rows, int overwrite);

 private:
  std::unique_ptr<CFile> m_pFile;  //!< the file made by Create; null when none is open
  CStringArray m_aRows;
};
