// The kernel's members of the shared utility namespace KvT: string splitting, path and file probes
// and temporary file names. Every function here takes outside input and answers a status; none
// throws or crashes on short, empty, huge or malformed input.
#pragma once

#include "kernel/core/KvKernelExport.h"

#include "afx/core/afx.h"

#include <vector>

class KvDocBase;

namespace KvT {

//! Splits `text` at every character of `separators`, empty pieces kept. No separator in the text:
//! out = {text}, false. Empty text: out empty, false. Otherwise true.
KVKERNEL52_API bool AnalyzeString(CString text, CString separators, std::vector<CString>& out);
//! Starts with "http://", "https://" or "ftp://" (any case).
KVKERNEL52_API bool IsWebPath(CString path);
//! Names a place off this machine's own files: a web path, a "file:" address, or a network (UNC) path
//! in any spelling ("\\host\share", "//host/share", "/\host\share", "\\?\UNC\host\share", a doubled
//! separator anywhere).
KVKERNEL52_API bool IsNetworkPath(CString path);
//! The file's first 6 bytes are "(DWF V".
KVKERNEL52_API bool IsDwfFile(CString path);
//! Non-zero with the pixel size when the header of a local BMP, PNG, JPEG or GIF file gives one;
//! 0 (outputs untouched) for web paths, other formats and damaged headers.
KVKERNEL52_API int GetImageSize(CString path, int& width, int& height);
//! The version number of a DWG file from its 6-byte tag ("AC1015" 23, "AC1027" 31, ...); 0 for
//! other tags and unreadable files.
KVKERNEL52_API int GetDwgVersion(CString path);
//! The same for a tag already read (fewer than 6 bytes: 0).
KVKERNEL52_API int GetDwgVersionFromTag(const char* bytes, int count);

//! A full path for `name`: the name itself when it is an existing absolute path, else
//! "folder\name" for the first folder (in order) where it exists; "" when none.
KVKERNEL52_API CString GetSearchFilePath(const std::vector<CString>& folders, const CString& name);

//! "<temp>\<pid hex><counter hex>.tmp", not existing at return and not created (a name
//! for a folder or for a file the caller makes; a file another user could reach is made by
//! CreateTmpFile).
KVKERNEL52_API CString GetTmpFileName();
//! As GetTmpFileName with `prefix` (null = none) before the numbers.
KVKERNEL52_API CString GetTmpFileNameEx(PCXSTR prefix);
//! A new empty file "<temp>\<prefix><numbers>.<extension>" (null or empty extension = "tmp"), made
//! exclusively (nothing that was at the name is written through); "" when none can be made.
KVKERNEL52_API CString CreateTmpFile(PCXSTR prefix, PCXSTR extension);

// --- Web files (transport through the control core; see Kv::SetTestFetcher).

//! Downloads a web path (http, https, ftp). With `local` empty the file gets a new name in the
//! temporary folder (the URL's extension when it is a plain one) written into `local`; otherwise it
//! is downloaded into `local` as DownLoad3 does. False for other paths and failed transfers, which
//! leave no file behind.
KVKERNEL52_API bool DownLoad(CString url, CString& local);
//! The downloaded file's temporary name, or "".
KVKERNEL52_API CString DownLoad2(CString url);
//! Downloads into `local`; the file there is replaced only when the whole download succeeded.
KVKERNEL52_API bool DownLoad3(CString url, CString local);
//! The control core's FreeControl; 0 without a callback object.
KVKERNEL52_API int FreeOcx(KvDocBase* doc);
//! The control core's ClearSelection of `doc` (null: the active document); 0 without a callback object.
KVKERNEL52_API int ClearCurrentSelect(KvDocBase* doc = nullptr);

// --- The system cursor.

//! The current system cursor.
KVKERNEL52_API HCURSOR GetCursor();
//! Sets the system cursor; answers the previous one.
KVKERNEL52_API HCURSOR SetCursor(HCURSOR cursor);
//! Sets the active document's view cursor to one of the kernel's cursors (kinds 1..30) through the
//! control core; answers what the control core answers. Null, changing nothing, for other kinds, with
//! no active document or without a callback object.
KVKERNEL52_API HCURSOR SetCursor(int kind);

}  // namespace KvT
