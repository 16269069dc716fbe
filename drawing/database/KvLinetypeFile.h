// Linetype definition files (.lin): listing the linetypes of a file and turning one definition text
// (dashes, gaps, dots, text and shape elements) into a linetype record. Both read outside text: every
// field is bounded, and lines the reader cannot use are reported on the debug output with their
// line number.
#pragma once

#include "drawing/runtime/KvArx52Export.h"

#include "afx/core/afx.h"

#include <cstdio>
#include <vector>

class KcDbDatabase;
class KcDbLinetypeTableRecord;

namespace Kv {
//! Appends name, description and definition of every complete entry of the file at `path`, in file
//! order. False, with the lists untouched, when the file cannot be read; otherwise whether
//! `definitions` holds anything afterwards.
KVARX52_API bool GetLinetypeFileContent(CString path, std::vector<CString>& names, std::vector<CString>& descriptions,
                                        std::vector<CString>& definitions);
//! A new record (in no database, owned by the caller) with the elements of `definition` (the text
//! after "A,"); null when it holds no element or is not valid. `database` (may be null) serves to find
//! text styles and keeps the shape styles made for shape files.
KVARX52_API KcDbLinetypeTableRecord* CreateLinetypeRecord(CString definition, KcDbDatabase* database);
}  // namespace Kv

//! The longest line the text-file readers keep; longer lines are cut and the rest read as more lines.
constexpr int kKvTextFileLineMax = 2047;

//! Reads one line of 8-bit text into `buffer` (kKvTextFileLineMax + 1 characters, terminated). A line
//! ends at a line feed, the character 127 or the end of the file; carriage returns are dropped. False
//! at the end of the file when no character was read, and for a null file or buffer. `cut` (may be
//! null) tells whether the line was longer than the buffer holds, `length` (may be null) how many
//! characters were stored (more than the terminated text holds when the line has a NUL character).
KVARX52_API bool KvReadTextFileLine(std::FILE* file, char* buffer, bool* cut = nullptr, int* length = nullptr);

//! One line of a linetype file that the reader did not take, and why.
struct KvLinetypeFileProblem {
  int line = 0;  //!< 1-based
  CString what;
};

//! The file reading of Kv::GetLinetypeFileContent on an open file; `problems` (may be null) receives
//! every line that was cut, held a NUL character (the rest of the line is ignored) or was ignored for
//! want of a name or a definition.
KVARX52_API void KvReadLinetypeFile(std::FILE* file, std::vector<CString>& names, std::vector<CString>& descriptions,
                                    std::vector<CString>& definitions, std::vector<KvLinetypeFileProblem>* problems);
