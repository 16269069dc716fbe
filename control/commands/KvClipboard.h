// KvClipboard: copy, cut and paste of entities between controls, documents and processes. The
// selection is written as a small drawing in the own format into the temporary folder; only that
// file's name travels through the system clipboard, in the format "KV_CLIPBOARDDATA_FORMAT" (a block
// of 1028 bytes: a 32-bit version, then 512 UTF-16 code units of path). Pasting reads the drawing,
// appends its entities and places them by a drag or at their stored coordinates.
//
// Two guards keep the data safe: a cut erases the selection only once its clipboard drawing was
// written, and a path found on the clipboard (another process may have put it there) is opened only
// when it names a drawing file of the own format directly inside the temporary folder.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "drawing/runtime/KcDbObjectId.h"

#include "afx/core/afx.h"
#include "geometry/KcArray.h"
#include "geometry/KcGePoint3d.h"
#include "geometry/KcGeVector3d.h"

#include <cstdint>
#include <optional>
#include <vector>

class KvDocArx;

class TARVO52_API KvClipboard {
 public:
  //! The size of the clipboard block and of its path field in code units.
  static constexpr std::size_t kBlockSize = 1028;
  static constexpr std::size_t kPathUnits = 512;

  //! Drags copies of the pasted entities from `base` and answers the translation; false when the
  //! drag was cancelled. The move jig of the edit commands installs one; without it the insertion
  //! point is asked with a rubber line from the base point.
  using Dragger = bool (*)(KvDocArx* document, const KcArray<KcDbObjectId>& ids, const KcGePoint3d& base,
                           const CString& prompt, KcGeVector3d& translation);
  static void SetDragger(Dragger dragger);
  static Dragger GetDragger();

  KvClipboard() = default;
  virtual ~KvClipboard();

  // --- The commands.
  //! Asks for the base point (withBasePoint) and a selection, then copies (or cuts) it.
  void CopyToClipboard(bool withBasePoint, bool cut);
  void Paste();
  void PasteOriginal();

  //! The steps after the selection: the reactors' CopyClip, the clipboard drawing written to a new
  //! temporary file, its name put on the clipboard, and for a cut the selection erased, but only once
  //! the drawing was written. The written file's path; empty when nothing was written.
  CString CopySelection(KvDocArx* document, KcArray<KcDbObjectId> ids, const KcGePoint3d& basePoint, bool withBasePoint,
                        bool cut);
  //! Reads the clipboard drawing `path` and appends its entities to the document's current space, hidden
  //! until placed; the new ids. False when it cannot be read or appended.
  bool PasteFile(KvDocArx* document, const CString& path, KcArray<KcDbObjectId>& ids, KcGePoint3d& insertionBase);

  // --- The clipboard.
  //! The clipboard's path when it names an acceptable clipboard drawing (see AcceptableFile), else empty.
  CString GetExistingFileName();
  //! The path of the clipboard block; empty without one or for a newer version.
  CString GetFileName();
  //! Puts a block with `path` on the clipboard (paths are cut to 511 code units).
  void PutFileName(const CString& path);

  // --- The block and the files, for the platform halves and tests.
  static std::vector<std::uint8_t> EncodeBlock(const CString& path);
  //! The path of a block of `length` bytes: none when it is too short, of a newer version, or its path
  //! is not zero-terminated inside the block.
  static std::optional<CString> DecodeBlock(const std::uint8_t* block, std::size_t length);
  //! True for an existing own-format drawing (by its signature) whose folder is the temporary folder
  //! itself (no folder below or above it).
  static bool AcceptableFile(const CString& path);
  //! The temporary folder the clipboard files go to, with its trailing separator.
  static CString TempFolder();
  //! The first free name "<folder><prefix><n>.kvg" from n = 1, its empty file made exclusively; "" when
  //! none can be made.
  static CString FreeFileName(bool withBasePoint);
  //! Deletes every plain clipboard file "~kv$clipboardfile*.kvg" of the temporary folder.
  static void DeletePlainFiles();
};
