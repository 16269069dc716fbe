// Windows type shim: on Windows the real <windows.h>; natively the subset of Win32 types,
// macros and constants that portable code names, with Windows' exact values and layouts. The shim grows
// on demand; every value added here must equal the one in the Windows SDK.
#pragma once

#if defined(_WIN32)

#  include <windows.h>

#else  // native

#  include <cstdint>

// --- Basic types. Windows' `long` is 32-bit: LONG/DWORD are int32_t/uint32_t here, never `long`.
typedef int BOOL;
typedef unsigned char BYTE;
// 16 bits wide, but arithmetic promotes it to signed int, which is why the macros below cast to
// DWORD before shifting by 16.
typedef unsigned short WORD;
typedef std::uint32_t DWORD;
typedef unsigned int UINT;
typedef int INT;
typedef std::int32_t LONG;
typedef std::uint32_t ULONG;
typedef short SHORT;
typedef unsigned short USHORT;
typedef char CHAR;
typedef unsigned char UCHAR;
typedef float FLOAT;
typedef long long LONGLONG;
typedef unsigned long long ULONGLONG;
typedef std::int64_t INT64;
typedef std::uint64_t UINT64;
// The _PTR types are as wide as a pointer, so a pointer survives a round trip through them; LONG
// and DWORD would cut it to 32 bits in a 64-bit build.
typedef std::intptr_t INT_PTR;
typedef std::uintptr_t UINT_PTR;
typedef std::intptr_t LONG_PTR;
typedef std::uintptr_t ULONG_PTR;
typedef ULONG_PTR DWORD_PTR;
typedef ULONG_PTR SIZE_T;
typedef LONG_PTR SSIZE_T;
// WPARAM is unsigned and LPARAM signed: a negative int widened to LPARAM keeps its value, while in
// WPARAM it becomes a large positive number.
typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;
// Signed on purpose: the top bit marks failure, and SUCCEEDED and FAILED test nothing but the
// sign.
typedef LONG HRESULT;
typedef DWORD COLORREF;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef BYTE* LPBYTE;
typedef DWORD* LPDWORD;
typedef BOOL* LPBOOL;
typedef COLORREF* LPCOLORREF;

#  ifndef TRUE
#    define TRUE 1
#  endif
#  ifndef FALSE
#    define FALSE 0
#  endif

#  define MAX_PATH 260

// --- Word macros (minwindef.h).
#  define MAKEWORD(a, b) ((WORD)(((BYTE)(((DWORD_PTR)(a)) & 0xff)) | ((WORD)((BYTE)(((DWORD_PTR)(b)) & 0xff))) << 8))
// Low word first: MAKELONG(0x1234, 0x5678) is 0x56781234. Each half is masked to 16 bits, so a
// negative argument cannot spill into the other half.
#  define MAKELONG(a, b) \
    ((LONG)(((WORD)(((DWORD_PTR)(a)) & 0xffff)) | ((DWORD)((WORD)(((DWORD_PTR)(b)) & 0xffff))) << 16))
// The result is unsigned. A coordinate of -5 packed in an LPARAM comes out as 65531 and has to be
// cast to short to get its sign back.
#  define LOWORD(l) ((WORD)(((DWORD_PTR)(l)) & 0xffff))
// Takes bits 16 to 31 only; in a 64-bit value the upper 32 bits are ignored.
#  define HIWORD(l) ((WORD)((((DWORD_PTR)(l)) >> 16) & 0xffff))
#  define LOBYTE(w) ((BYTE)(((DWORD_PTR)(w)) & 0xff))
#  define HIBYTE(w) ((BYTE)((((DWORD_PTR)(w)) >> 8) & 0xff))
// The DWORD step prevents sign extension. MAKELONG(0, 0x8000) is negative, and widening it
// directly to 64 bits would set the whole upper half; through DWORD the result is 0x80000000.
#  define MAKEWPARAM(l, h) ((WPARAM)(DWORD)MAKELONG(l, h))
#  define MAKELPARAM(l, h) ((LPARAM)(DWORD)MAKELONG(l, h))
#  define MAKELRESULT(l, h) ((LRESULT)(DWORD)MAKELONG(l, h))

// --- Colours (wingdi.h).
#  define RGB(r, g, b) ((COLORREF)(((BYTE)(r) | ((WORD)((BYTE)(g)) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
// Red is the lowest byte: RGB(0x11, 0x22, 0x33) is 0x00332211, the reverse of the usual RRGGBB
// notation.
#  define GetRValue(rgb) (LOBYTE(rgb))
#  define GetGValue(rgb) (LOBYTE(((WORD)(rgb)) >> 8))
#  define GetBValue(rgb) (LOBYTE((rgb) >> 16))

// --- HRESULT values (winerror.h).
#  define S_OK ((HRESULT)0L)
// A success code despite its name: SUCCEEDED(S_FALSE) is true, so code that must tell it from S_OK
// has to compare the value.
#  define S_FALSE ((HRESULT)1L)
// The literals from here on exceed the positive range of 32 bits; the cast to HRESULT turns them
// negative, and comparisons with a stored HRESULT rely on it.
#  define E_NOTIMPL ((HRESULT)0x80004001L)
#  define E_NOINTERFACE ((HRESULT)0x80004002L)
#  define E_POINTER ((HRESULT)0x80004003L)
#  define E_ABORT ((HRESULT)0x80004004L)
#  define E_FAIL ((HRESULT)0x80004005L)
#  define E_UNEXPECTED ((HRESULT)0x8000FFFFL)
#  define E_ACCESSDENIED ((HRESULT)0x80070005L)
#  define E_HANDLE ((HRESULT)0x80070006L)
#  define E_OUTOFMEMORY ((HRESULT)0x8007000EL)
#  define E_INVALIDARG ((HRESULT)0x80070057L)
#  define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#  define FAILED(hr) (((HRESULT)(hr)) < 0)

// --- Handles. As in the SDK with STRICT: DECLARE_HANDLE gives each handle its own pointer type, while
// the SDK's aliases stay aliases (HANDLE and HGLOBAL are void*, HMODULE is HINSTANCE, HCURSOR is HICON),
// so an overload or a conversion that compiles natively also compiles on Windows.
#  define DECLARE_HANDLE(name) \
    struct name##__ {          \
      int unused;              \
    };                         \
    typedef struct name##__* name
typedef void* HANDLE;
// The same type as HANDLE, so overloads on HANDLE and HGLOBAL would be one function defined twice.
typedef HANDLE HGLOBAL;
typedef HANDLE HLOCAL;
DECLARE_HANDLE(HWND);
DECLARE_HANDLE(HDC);
DECLARE_HANDLE(HINSTANCE);
typedef HINSTANCE HMODULE;
DECLARE_HANDLE(HBITMAP);
DECLARE_HANDLE(HICON);
typedef HICON HCURSOR;
DECLARE_HANDLE(HFONT);
DECLARE_HANDLE(HBRUSH);
DECLARE_HANDLE(HPEN);
DECLARE_HANDLE(HRGN);
DECLARE_HANDLE(HMENU);
DECLARE_HANDLE(HPALETTE);
DECLARE_HANDLE(HKEY);
// As void* it accepts a bitmap, pen, brush or font handle without a cast; in C++ the way back to
// the specific handle needs one.
typedef void* HGDIOBJ;

// --- Geometry and messages (windef.h, winuser.h).
typedef struct tagPOINT {
  LONG x;
  LONG y;
} POINT, *PPOINT, *LPPOINT;
typedef const POINT* LPCPOINT;

typedef struct tagSIZE {
  LONG cx;
  LONG cy;
} SIZE, *PSIZE, *LPSIZE;
typedef const SIZE* LPCSIZE;

// By Win32 convention right and bottom lie just outside the area, so the width is right - left:
// left 10 and right 30 span 20 pixels, 10 to 29.
typedef struct tagRECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
} RECT, *PRECT, *LPRECT;
typedef const RECT* LPCRECT;

typedef struct tagMSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
} MSG, *PMSG, *LPMSG;

// Only Windows code reads it (structured-exception filters); portable signatures pass pointers.
struct _EXCEPTION_POINTERS;
// The structure stays incomplete here, so native code can pass the pointer on but not dereference
// it.
typedef struct _EXCEPTION_POINTERS EXCEPTION_POINTERS, *PEXCEPTION_POINTERS;

// --- Window messages.
#  define WM_NULL 0x0000
#  define WM_CREATE 0x0001
#  define WM_DESTROY 0x0002
#  define WM_MOVE 0x0003
#  define WM_SIZE 0x0005
#  define WM_ACTIVATE 0x0006
#  define WM_SETFOCUS 0x0007
#  define WM_KILLFOCUS 0x0008
#  define WM_ENABLE 0x000A
#  define WM_SETREDRAW 0x000B
#  define WM_SETTEXT 0x000C
#  define WM_GETTEXT 0x000D
#  define WM_GETTEXTLENGTH 0x000E
#  define WM_PAINT 0x000F
#  define WM_CLOSE 0x0010
#  define WM_QUIT 0x0012
#  define WM_ERASEBKGND 0x0014
#  define WM_SHOWWINDOW 0x0018
#  define WM_SETCURSOR 0x0020
#  define WM_MOUSEACTIVATE 0x0021
#  define WM_SETFONT 0x0030
#  define WM_GETFONT 0x0031
#  define WM_NOTIFY 0x004E
#  define WM_CONTEXTMENU 0x007B
// An inclusive range bound with WM_KEYLAST. It equals WM_KEYDOWN, so the two cannot both be case
// labels of one switch.
#  define WM_KEYFIRST 0x0100
#  define WM_KEYDOWN 0x0100
#  define WM_KEYUP 0x0101
#  define WM_CHAR 0x0102
#  define WM_DEADCHAR 0x0103
#  define WM_SYSKEYDOWN 0x0104
#  define WM_SYSKEYUP 0x0105
#  define WM_SYSCHAR 0x0106
#  define WM_SYSDEADCHAR 0x0107
#  define WM_UNICHAR 0x0109
#  define WM_KEYLAST 0x0109
#  define WM_INITDIALOG 0x0110
#  define WM_COMMAND 0x0111
#  define WM_SYSCOMMAND 0x0112
#  define WM_TIMER 0x0113
#  define WM_HSCROLL 0x0114
#  define WM_VSCROLL 0x0115
#  define WM_MOUSEFIRST 0x0200
#  define WM_MOUSEMOVE 0x0200
#  define WM_LBUTTONDOWN 0x0201
#  define WM_LBUTTONUP 0x0202
#  define WM_LBUTTONDBLCLK 0x0203
#  define WM_RBUTTONDOWN 0x0204
#  define WM_RBUTTONUP 0x0205
#  define WM_RBUTTONDBLCLK 0x0206
#  define WM_MBUTTONDOWN 0x0207
#  define WM_MBUTTONUP 0x0208
#  define WM_MBUTTONDBLCLK 0x0209
#  define WM_MOUSEWHEEL 0x020A
#  define WM_XBUTTONDOWN 0x020B
#  define WM_XBUTTONUP 0x020C
#  define WM_XBUTTONDBLCLK 0x020D
#  define WM_MOUSEHWHEEL 0x020E
#  define WM_MOUSELAST 0x020E
// Private message numbers are offsets from here or from WM_APP; values below WM_USER belong to the
// system.
#  define WM_USER 0x0400
#  define WM_APP 0x8000

// --- Mouse-message key flags.
#  define MK_LBUTTON 0x0001
#  define MK_RBUTTON 0x0002
// The MK_ values are single bits that arrive combined: Shift with the right button is 0x0006, so
// test with & and not with ==.
#  define MK_SHIFT 0x0004
#  define MK_CONTROL 0x0008
#  define MK_MBUTTON 0x0010

// --- Virtual keys.
#  define VK_LBUTTON 0x01
#  define VK_RBUTTON 0x02
#  define VK_CANCEL 0x03
#  define VK_MBUTTON 0x04
#  define VK_BACK 0x08
#  define VK_TAB 0x09
#  define VK_CLEAR 0x0C
#  define VK_RETURN 0x0D
#  define VK_SHIFT 0x10
#  define VK_CONTROL 0x11
#  define VK_MENU 0x12
#  define VK_PAUSE 0x13
#  define VK_CAPITAL 0x14
#  define VK_ESCAPE 0x1B
#  define VK_SPACE 0x20
#  define VK_PRIOR 0x21
#  define VK_NEXT 0x22
#  define VK_END 0x23
#  define VK_HOME 0x24
#  define VK_LEFT 0x25
#  define VK_UP 0x26
#  define VK_RIGHT 0x27
#  define VK_DOWN 0x28
#  define VK_INSERT 0x2D
#  define VK_DELETE 0x2E
// The function keys are consecutive, so key n is VK_F1 + n - 1: F5 is 0x70 + 4 = 0x74.
#  define VK_F1 0x70
#  define VK_F2 0x71
#  define VK_F3 0x72
#  define VK_F4 0x73
#  define VK_F5 0x74
#  define VK_F6 0x75
#  define VK_F7 0x76
#  define VK_F8 0x77
#  define VK_F9 0x78
#  define VK_F10 0x79
#  define VK_F11 0x7A
#  define VK_F12 0x7B

// --- Message boxes (the SDK spells them as long; here int, so that no 64-bit long reaches callers).
#  define MB_OK 0x00000000
// The button sets are numbers, not bits: MB_YESNOCANCEL (3) contains the bits of both 1 and 2.
// Mask with MB_TYPEMASK and compare.
#  define MB_OKCANCEL 0x00000001
#  define MB_ABORTRETRYIGNORE 0x00000002
#  define MB_YESNOCANCEL 0x00000003
#  define MB_YESNO 0x00000004
#  define MB_RETRYCANCEL 0x00000005
#  define MB_ICONHAND 0x00000010
#  define MB_ICONQUESTION 0x00000020
#  define MB_ICONEXCLAMATION 0x00000030
#  define MB_ICONASTERISK 0x00000040
#  define MB_ICONWARNING MB_ICONEXCLAMATION
#  define MB_ICONERROR MB_ICONHAND
#  define MB_ICONSTOP MB_ICONHAND
#  define MB_ICONINFORMATION MB_ICONASTERISK
#  define MB_DEFBUTTON1 0x00000000L
#  define MB_DEFBUTTON2 0x00000100L
#  define MB_DEFBUTTON3 0x00000200L
#  define MB_APPLMODAL 0x00000000
#  define MB_SYSTEMMODAL 0x00001000
#  define MB_TASKMODAL 0x00002000
#  define MB_SETFOREGROUND 0x00010000
#  define MB_TOPMOST 0x00040000
// The masks take a combined style apart: MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2 is 0x134, which
// yields 4, 0x30 and 0x100.
#  define MB_TYPEMASK 0x0000000F
#  define MB_ICONMASK 0x000000F0
#  define MB_DEFMASK 0x00000F00

// --- Dialog answers.
#  define IDOK 1
#  define IDCANCEL 2
#  define IDABORT 3
#  define IDRETRY 4
#  define IDIGNORE 5
#  define IDYES 6
#  define IDNO 7

// --- Code pages and conversion flags (winnls.h).
#  define CP_ACP 0
#  define CP_OEMCP 1
#  define CP_MACCP 2
#  define CP_THREAD_ACP 3
#  define CP_SYMBOL 42
#  define CP_UTF7 65000
#  define CP_UTF8 65001
// These MB_ flags belong to MultiByteToWideChar, not to message boxes; the value equals
// MB_OKCANCEL, so the compiler cannot notice a mix-up.
#  define MB_PRECOMPOSED 0x00000001
#  define MB_COMPOSITE 0x00000002
#  define MB_USEGLYPHCHARS 0x00000004
#  define MB_ERR_INVALID_CHARS 0x00000008
#  define WC_DISCARDNS 0x00000010
#  define WC_SEPCHARS 0x00000020
#  define WC_DEFAULTCHAR 0x00000040
#  define WC_ERR_INVALID_CHARS 0x00000080
#  define WC_COMPOSITECHECK 0x00000200
#  define WC_NO_BEST_FIT_CHARS 0x00000400

// --- GDI constants (wingdi.h) that portable drawing code names.
#  define CLR_INVALID 0xFFFFFFFF
// The code minus one is a truth table over pen and destination, with bit index pen * 2 +
// destination: R2_COPYPEN is 13 - 1 = 1100 in binary, set exactly where the pen bit is 1.
#  define R2_BLACK 1
#  define R2_NOTMERGEPEN 2
#  define R2_MASKNOTPEN 3
#  define R2_NOTCOPYPEN 4
#  define R2_MASKPENNOT 5
#  define R2_NOT 6
#  define R2_XORPEN 7
#  define R2_NOTMASKPEN 8
#  define R2_MASKPEN 9
#  define R2_NOTXORPEN 10
#  define R2_NOP 11
#  define R2_MERGENOTPEN 12
#  define R2_COPYPEN 13
#  define R2_MERGEPENNOT 14
#  define R2_MERGEPEN 15
#  define R2_WHITE 16
#  define PS_SOLID 0
#  define PS_DASH 1
#  define PS_DOT 2
#  define PS_DASHDOT 3
#  define PS_DASHDOTDOT 4
#  define PS_NULL 5
#  define PS_INSIDEFRAME 6
#  define BS_SOLID 0
#  define BS_NULL 1
#  define BS_HOLLOW BS_NULL
#  define WHITE_BRUSH 0
// Stock brushes and pens share one index range, so a pen continues the numbering after the last
// brush.
#  define LTGRAY_BRUSH 1
#  define GRAY_BRUSH 2
#  define DKGRAY_BRUSH 3
#  define BLACK_BRUSH 4
#  define NULL_BRUSH 5
#  define HOLLOW_BRUSH NULL_BRUSH
#  define WHITE_PEN 6
#  define BLACK_PEN 7
#  define NULL_PEN 8
#  define TRANSPARENT 1
#  define OPAQUE 2
// Bits 16 to 23 hold the truth table of the raster operation, with source 0xCC, destination 0xAA
// and pattern 0xF0. SRCAND is 0xCC & 0xAA = 0x88, and SRCINVERT is 0xCC ^ 0xAA = 0x66.
#  define SRCCOPY 0x00CC0020
#  define SRCPAINT 0x00EE0086
#  define SRCAND 0x008800C6
#  define SRCINVERT 0x00660046
#  define DSTINVERT 0x00550009
#  define PATCOPY 0x00F00021
#  define BLACKNESS 0x00000042
#  define WHITENESS 0x00FF0062

#endif  // native
