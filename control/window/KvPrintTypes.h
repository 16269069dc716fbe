// The spooler's records and constants that printing shares with Windows: the device mode, the device
// names, the document information and the device-capability indices. On Windows they are the system's
// own; natively the subset printing reads, laid out as Windows lays them out.
#pragma once

#include "afx/core/afx.h"

#if defined(_WIN32)
#  include <windows.h>
// (after <windows.h>)
#  include <cderr.h>
#  include <commdlg.h>
#  include <winspool.h>
#else
#  include <cstddef>

typedef char16_t WCHAR;

struct DEVMODEW {
  WCHAR dmDeviceName[32];
  WORD dmSpecVersion;
  WORD dmDriverVersion;
  WORD dmSize;
  WORD dmDriverExtra;
  DWORD dmFields;
  short dmOrientation;
  short dmPaperSize;
  short dmPaperLength;
  short dmPaperWidth;
  short dmScale;
  short dmCopies;
};
typedef DEVMODEW* LPDEVMODEW;

struct DEVNAMES {
  WORD wDriverOffset;
  WORD wDeviceOffset;
  WORD wOutputOffset;
  WORD wDefault;
};

struct DOCINFOW {
  int cbSize;
  const WCHAR* lpszDocName;
  const WCHAR* lpszOutput;
  const WCHAR* lpszDatatype;
  DWORD fwType;
};

typedef BOOL (*ABORTPROC)(HDC, int);

#  define DM_ORIENTATION 0x00000001
#  define DM_PAPERSIZE 0x00000002
#  define DM_PAPERLENGTH 0x00000004
#  define DM_PAPERWIDTH 0x00000008
#  define DM_OUT_BUFFER 2
#  define DM_IN_BUFFER 8
#  define DMORIENT_PORTRAIT 1
#  define DMORIENT_LANDSCAPE 2
#  define DC_PAPERS 2
#  define DC_PAPERNAMES 16

#  define HORZSIZE 4
#  define VERTSIZE 6
#  define HORZRES 8
#  define VERTRES 10
#  define LOGPIXELSX 88
#  define LOGPIXELSY 90
#  define PHYSICALWIDTH 110
#  define PHYSICALHEIGHT 111
#  define PHYSICALOFFSETX 112
#  define PHYSICALOFFSETY 113

#  define SP_ERROR (-1)
#  define SP_APPABORT (-2)
#  define SP_USERABORT (-3)
#  define SP_OUTOFDISK (-4)
#  define SP_OUTOFMEMORY (-5)

#  define PDERR_DNDMMISMATCH 0x1009
#  define PDERR_PRINTERNOTFOUND 0x100B
#  define PDERR_NODEFAULTPRN 0x100C
#endif
