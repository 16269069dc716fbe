// The facade's drawing-file members (members of Tarvo through this base): reading a drawing into a
// control by the path's extension, the own format, DWF, PDF and DXF imports, saving (with numbered
// backups when asked) and exports, the document's state, previews and passwords of drawing files,
// whole text files, temporary names, picture sizes and the search folders of referenced drawings.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "drawing/runtime/KcDbOpenMode.h"
#include "geometry/KcGePoint3d.h"

#include "afx/core/afxstr.h"

#include <string>

class CBitmap;
class COcxDlg;
class CWnd;
class KcDbDatabase;
class KvDocArx;

class TARVO52_API TarvoFileApi {
 public:
  // --- Reading (1 read and shown; 0 with the reason in the error object).
  //! By extension: "dwf" (or a file without extension the kernel knows as DWF) imports DWF, "bmp",
  //! "jpg" and "png" place the picture in a new drawing, anything else reads DWG, DXF or .kvg.
  static int ReadDwg(COcxDlg* control, const wchar_t* path, bool readOnly, int readContent, const wchar_t* password,
                     unsigned char* data, long length, const wchar_t* webFolder, bool partialLoad,
                     unsigned long timeOut);
  //! The own format from the file or the memory image, whatever the extension.
  static int ReadKvg(COcxDlg* control, const wchar_t* path, const wchar_t* password, unsigned char* data, long length);
  static int ImportDwf(COcxDlg* control, const wchar_t* path);
  static int ImportPdf(COcxDlg* control, const wchar_t* path, int pageOption);
  //! The system's own DXF reader.
  static int MyReadDxfFile(COcxDlg* control, const wchar_t* path);

  // --- Saving (1 written). An empty path with both out pointers saves into memory; an empty path
  // without them saves over the document's own file (never a web path), written beside it first and
  // then put in its place, the old file kept as "<path><n>.bak" (hidden) when auto-backup is on.
  //! Version 409: the library's default DWG version.
  static int SaveDwg(COcxDlg* control, const wchar_t* path, const wchar_t* password, KcDb::KcDbDwgVersion version,
                     unsigned char** outData, long* outLength);
  static int SaveKvg(COcxDlg* control, const wchar_t* path, const wchar_t* password, int kvgVersion, int option,
                     unsigned char** outData, long* outLength);
  static int ExprotDwf(COcxDlg* control, const wchar_t* path);
  //! The entities the display shows inside the rectangle (corners in any order) as a new DWG file.
  static bool SavePartDwg(COcxDlg* control, KcGePoint3d corner1, KcGePoint3d corner2, const wchar_t* path);
  //! The system's own DXF writer; 0 for a null control.
  static int MyWriteDxfFile(COcxDlg* control, const wchar_t* path);
  static bool getPdfProperties(const wchar_t* path, int& pageCount);

  // --- The document and its state.
  static KcDbDatabase* GetDatabase(COcxDlg* control);
  static KvDocArx* GetDoc(COcxDlg* control);
  //! The control whose document owns the database; null when any link is missing.
  static COcxDlg* GetOcxHandleFormDatabase(KcDbDatabase* database);
  //! Empties the drawing and rebuilds the display.
  static void ClearAllData(COcxDlg* control);
  //! The modified flag of the control's drawing (null: the active document's); false without one.
  static bool IsModifyed(COcxDlg* control);
  static void SetIsModifyed(bool modified, COcxDlg* control);
  //! The auto-backup switch of saves over the document's own file; the value before.
  static bool SetIsAutoBakFile(bool on);
  //! The partial-load switch the "OpenDwg" command reads.
  static void SetPartialLoad(bool on);
  static void SetUseNewTeigha(bool on);
  static void SetAppCodePage(unsigned codePage);

  // --- Passwords and previews.
  static bool IsDefinePassword(const wchar_t* path);
  //! Asks for the password of an own-format drawing in a modal dialog: true with the typed text in
  //! `password` on OK; false on Cancel, `password` unchanged. Natively there is no dialog: false.
  static bool ShowPasswordDialog(CString& password);
  //! A new bitmap (owned by the caller) of the preview stored in a .kvg or .dwg file; null otherwise.
  static CBitmap* GetPreviewBmp(const wchar_t* path);
  //! The file dialog with a drawing's thumbnail (`fileName` is not used: no name is preset); the
  //! chosen path, or an empty text on Cancel and natively. Defined with the dialogs.
  static CString DoPreviewFileDialog(int open, PCXSTR defExt, PCXSTR fileName, unsigned long flags, PCXSTR filter,
                                     CWnd* parent, PCXSTR initialFolder, int vistaStyle);
  //! That preview written into a new temporary BMP file; its path, or empty without a preview or when
  //! the file cannot be written.
  static CString GetPreviewBmpFile(const wchar_t* path);

  // --- Files and paths.
  //! The whole file as bytes (up to a zero byte); empty when it cannot be read.
  static std::string ReadTextFile(CString name);
  static std::string ReadTextFile(std::string name);
  //! Creates or truncates the file and writes the bytes; false when it cannot be created.
  static bool WriteTextFile(CString name, std::string bytes);
  //! A new reserved name in the temporary folder (null extension: none).
  static CString GetTmpFileName(const wchar_t* extension);
  //! 1 with the picture's pixel size; 0 (and 10 by 10) when it cannot be read.
  static int GetImageSize(CString path, int& width, int& height);
  static void AddDwgFileSearchPath(CString folder);
  static void ClearDwgFileSearchPath();
  static CString FindDwgFilePath(CString path);

 protected:
  TarvoFileApi() = default;
  ~TarvoFileApi() = default;
};
