// KvFileStringData: whole files as hexadecimal text (two upper-case digits a byte) and back, whole
// or in pieces.
#pragma once

#include "base/KvBaseExport.h"

#include "afx/core/afxstr.h"

#include <vector>

class KVBASE52_API KvFileStringData {
 public:
  //! The file's bytes as hexadecimal text ("%02X" each, no separators). False when it cannot be read.
  static bool FileToString(PCXSTR path, CString& text);
  //! Writes the bytes a hexadecimal text encodes to the file (created or truncated). False for an
  //! empty text, a text of odd length or a file that cannot be written.
  static bool StringToFile(const CString& text, PCXSTR path);
  //! Appends the file's hexadecimal text to `pieces` in pieces of `chunkLength` characters (the last
  //! one shorter). False when the file cannot be read or `chunkLength` is below 1.
  static bool FileToVectorString(PCXSTR path, int chunkLength, std::vector<CString>& pieces);
  //! Joins the pieces in order and writes them as StringToFile does.
  static bool VectorStringToFile(const std::vector<CString>& pieces, PCXSTR path);
};
