// The facade's web-transfer members (members of Tarvo through this base): drawings opened from web
// paths (also enciphered ones), web files fetched to local files, the drawing uploaded to a web page,
// the upload transport switch and the key setting of the web-path text cipher (KvTextCipher).
// Fetched files land only under names the control makes in the temporary folder.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "afx/core/afxstr.h"

#include <cstdint>

class COcxDlg;
class KvResbuf;

class TARVO52_API TarvoWebApi {
 public:
  //! Opens a local or web path ("{<...>}" texts are deciphered first) in the control: a web file is
  //! fetched into a temporary file, read, and the URL becomes the document's name. 1 when read; else
  //! 0 with the reason in the error object.
  static int OpenWebDwg(COcxDlg* control, const wchar_t* path, int readContent, const wchar_t* password,
                        bool partialLoad);
  //! Fetches the URL ("http://", "https://" or "ftp://" in lower case) into `localPath` (a new temporary
  //! name when empty); 1 when downloaded.
  static int DownLoad(CString url, CString& localPath, int showProgress);
  //! Saves the drawing into a temporary file (save type 4: PDF) and uploads it to the page; the
  //! document keeps its own name and modified flag. 1 when uploaded; `reply` holds the server's answer
  //! or the reason of the failure.
  static int SaveDwgToURL(COcxDlg* control, CString server, CString page, CString fieldLabel, CString port,
                          CString& reply, CString fileLabel, int saveType, unsigned long timeOut);
  //! A picture of the drawing's extents (or, with `area`, of (x1, y1)-(x2, y2)) uploaded to the page;
  //! its format follows the file label's extension (PNG, BMP, else JPEG).
  static int WriteJpgToURL(COcxDlg* control, CString server, CString page, CString fieldLabel, CString port,
                           CString& reply, CString fileLabel, int width, int height, unsigned long* background,
                           bool area, double x1, double y1, double x2, double y2);

  //! Whether every upload goes through libcurl (on at start); servers beginning with "https" always do.
  static void SetUseCurL(bool on);
  //! The two key bytes (low byte first) of the web-path text cipher; hosts that encipher paths
  //! themselves set the same value here.
  static void SetTextCipherKey(std::uint16_t key);
  static std::uint16_t GetTextCipherKey();
  //! The custom function "Kv_EncryptString" (group "Tarvo"): the enciphered form of its one text
  //! argument as a text result; false for an empty argument or result.
  static bool EncryptStringFunction(KvResbuf* arguments, KvResbuf* result);
};
