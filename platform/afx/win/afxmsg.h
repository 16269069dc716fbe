// Message maps: the table types, the DECLARE_/BEGIN_/END_MESSAGE_MAP macros and the ON_* entries.
// Every entry stores a thunk instantiated on the handler's member-function pointer, so a handler of
// the wrong signature does not compile (the thunk's static_assert names the expected signature).
#pragma once

#include "afx/core/afx.h"
#include "afx/core/afxtypes.h"

#include <commctrl.h>

#include <type_traits>

// Turns a class's list of handlers into a static table that can be walked at run time, with each
// row pairing a match key with a function that unpacks the message. BEGIN_MESSAGE_MAP opens the
// table inside a static member function, the entry macros add rows, and END_MESSAGE_MAP closes it
// and links it to the base class's map. Whoever dispatches fills an AFX_MSGCALL, finds a row by
// message, code and id, and calls its pfn. The thunk casts the target to the handler's class,
// converts the raw parameters and reports through its return value whether the search is over. The
// message's own answer travels separately, in lResult or through AFX_NOTIFY::pResult.
class CCmdTarget;
class CCmdUI;
class CWnd;
class CDC;

//! What a thunk sees of one dispatched message or command.
struct AFX_MSGCALL {
  UINT message = 0;  //!< window message (0 for commands)
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  UINT nID = 0;            //!< command or control id
  int nCode = 0;           //!< notification code
  // The thunks cast this without any check, so its real type must match the kind of entry being
  // run.
  void* pExtra = nullptr;  //!< CCmdUI* for update handlers, AFX_NOTIFY* for notifications
  // Thunks of most void handlers leave this untouched, so such a message answers 0 unless the
  // caller sets another value.
  LRESULT lResult = 0;     //!< the message's result, set by window-message thunks
};

//! Runs one handler; TRUE when the message counts as handled.
typedef BOOL (*AFX_PMSG)(CCmdTarget* target, AFX_MSGCALL& call);

// The entry macros fill this aggregate by position, so moving or inserting a field means changing
// each of them.
struct AFX_MSGMAP_ENTRY {
  UINT nMessage;            //!< WM_*, WM_COMMAND / WM_NOTIFY for commands, WM_REFLECT_BASE + x for reflection
  // Codes of controls and notifications are cut to 16 bits, while CN_UPDATE_COMMAND_UI is stored
  // as 0xFFFFFFFF, so an update entry can never equal one of them. An incoming notification code
  // has to be cut the same way before it is compared.
  UINT nCode;               //!< control or notification code (16 bits), CN_UPDATE_COMMAND_UI
  UINT nID;                 //!< first control id
  UINT nLastID;             //!< last control id (== nID for single entries)
  // An address and not a value, because a registered message gets its number at run time: the
  // variable may be filled after the table is built, but it must live as long as the table.
  const UINT* pRegistered;  //!< ON_REGISTERED_MESSAGE: the variable holding the message number
  AFX_PMSG pfn;             //!< null ends the table
};

struct AFX_MSGMAP {
  // Holds the function itself, so the base's table is fetched only when a walk gets there. A walk
  // up the chain must test for null before calling.
  const AFX_MSGMAP* (*pfnGetBaseMap)();  //!< null for CCmdTarget's map
  // No count is kept: the rows run up to the one whose pfn is null.
  const AFX_MSGMAP_ENTRY* lpEntries;
};

//! Extra data of a WM_NOTIFY dispatch.
struct AFX_NOTIFY {
  // Notification handlers write their answer through this pointer; the notify thunks do not copy
  // it to AFX_MSGCALL::lResult.
  LRESULT* pResult;
  NMHDR* pNMHDR;
};

//! Filled by OnCmdMsg when asked only whether a handler exists.
struct AFX_CMDHANDLERINFO {
  CCmdTarget* pTarget;
};

// Message numbers of the layer.
#define WM_SIZEPARENT 0x0361
#define WM_IDLEUPDATECMDUI 0x0363
#define WM_INITIALUPDATE 0x0364
#define WM_KICKIDLE 0x036A
// Added to the original message number, so a control's reflected entries never match the entries
// for its own messages: WM_COMMAND, 0x0111, becomes 0xBD11.
#define WM_REFLECT_BASE 0xBC00
#define CN_COMMAND 0
#define CN_UPDATE_COMMAND_UI (-1)
// Marks ON_REGISTERED_MESSAGE entries (the number itself is in pRegistered).
#define AFX_REGISTERED_MESSAGE_MARK 0xC002u
// Old message number that stands for every WM_CTLCOLOR* in entries.
#ifndef WM_CTLCOLOR
#  define WM_CTLCOLOR 0x0019
#endif

#define afx_msg

namespace afx::msg {

// Declared but not defined, so a handler that does not fit the specialisation below, such as a
// const or noexcept member function, fails to compile.
template <class F>
struct MemberFn;
// Splits a pointer type into class and signature: void (CView::*)(UINT, CPoint) gives Class =
// CView and Sig = void(UINT, CPoint). For an inherited handler, Class is the base that declares
// it, even when the pointer was written with the derived class's name.
template <class C, class R, class... A>
struct MemberFn<R (C::*)(A...)> {
  using Class = C;
  using Sig = R(A...);
};

template <auto Fn>
using ClassOf = typename MemberFn<decltype(Fn)>::Class;

// The comparison is exact and includes the return type; a handler that could merely be called with
// the same arguments is refused.
template <auto Fn, class Sig>
inline constexpr bool kIs = std::is_same_v<typename MemberFn<decltype(Fn)>::Sig, Sig>;

template <auto Fn>
ClassOf<Fn>* Obj(CCmdTarget* t) {
  // An unchecked downcast: it holds only because a map is walked for an object of the class that
  // owns it. The class must be complete here and must not derive virtually from CCmdTarget.
  return static_cast<ClassOf<Fn>*>(t);
}

//! The object of a window handle (permanent or temporary); defined with CWnd.
AFX_EXT_API CWnd* WndFromHandle(HWND hWnd);
//! The CDC object of a device-context handle (temporary); defined with CDC.
AFX_EXT_API CDC* DcFromHandle(HDC hDC);

// The casts to short keep the sign, which matters left of or above the origin: lp = 0x0010FFFB has
// a low word of 65531, which becomes x = -5, with y = 16.
inline CPoint PointOf(LPARAM lp) { return CPoint(static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))); }

// --- Window messages.
template <auto Fn>
BOOL V(CCmdTarget* t, AFX_MSGCALL&) {
  // Serves commands and control notifications as well as messages without arguments, since it
  // reads nothing from the call.
  static_assert(kIs<Fn, void()>, "handler must be void ()");
  (Obj<Fn>(t)->*Fn)();
  // A void handler has no way to decline, so the message counts as handled as soon as it has run.
  return TRUE;
}
template <auto Fn>
BOOL Create(CCmdTarget* t, AFX_MSGCALL& c) {
  static_assert(kIs<Fn, int(LPCREATESTRUCT)>, "handler must be int (LPCREATESTRUCT)");
  // The int is widened with its sign, so a handler's -1 reaches Windows as -1 and makes the
  // window's creation fail.
  c.lResult = (Obj<Fn>(t)->*Fn)(reinterpret_cast<LPCREATESTRUCT>(c.lParam));
  return TRUE;
}
template <auto Fn>
BOOL Size(CCmdTarget* t, AFX_MSGCALL& c) {
  static_assert(kIs<Fn, void(UINT, int, int)>, "handler must be void (UINT, int, int)");
  (Obj<Fn>(t)->*Fn)(static_cast<UINT>(c.wParam), static_cast<short>(LOWORD(c.lParam)),
                    static_cast<short>(HIWORD(c.lParam)));
  return TRUE;
}
// The id keeps its full pointer width, so a timer id made from an address survives on 64-bit
// Windows.
template <auto Fn>
BOOL Timer(CCmdTarget* t, AFX_MSGCALL& c) {
  static_assert(kIs<Fn, void(UINT_PTR)>, "handler must be void (UINT_PTR)");
  (Obj<Fn>(t)->*Fn)(static_cast<UINT_PTR>(c.wParam));
  return TRUE;
}
// Used for both focus messages: wParam is the window losing the focus for WM_SETFOCUS and the one
// gaining it for WM_KILLFOCUS. The handle is null when there is no such window.
template <auto Fn>
BOOL Focus(CCmdTarget* t, AFX_MSGCALL& c) {
  static_assert(kIs<Fn, void(CWnd*)>, "handler must be void (CWnd*)");
  (Obj<Fn>(t)->*Fn)(WndFromHandle(reinterpret_cast<HWND>(c.wParam)));
  return TRUE;
}
template <auto Fn>
BOOL ShowWindow(CCmdTarget* t, AFX_MSGCALL& c) {
  static_assert(kIs<Fn, void(BOOL, UINT)>, "handler must be void (BOOL, UINT)");
  (Obj<Fn>(t)->*Fn)(static_cast<BOOL>(c.wParam), static_cast<UINT>(c.lParam));
  return TRUE;
}
// The handler gets the sender's own structure, which is valid only while the message is being
// handled.
template <auto Fn>
BOOL WindowPos(CCmdTarget* t, AFX_MSGCALL& c) {
  static_assert(kIs<Fn, void(WINDOWPOS*)>, "handler must be void (WINDOWPOS*)");
  (Obj<Fn>(t)->*Fn)(reinterpret_cast<WINDOWPOS*>(c.lParam));
  return TRUE;
}
template <auto Fn>
BOOL Enable(CCmdTarget* t, AFX_MSGCALL& c) {
  static_assert(kIs<Fn, void(BOOL)>, "handler must be void (BOOL)");
  (Obj<Fn>(t)->*Fn)(static_cast<BOOL>(c.wParam));
  return TRUE;
}
template <auto Fn>
BOOL SetCursor(CCmdTarget* t, AFX_MSGCALL& c) {
  static_assert(kIs<Fn, BOOL(CWnd*, UINT, UINT)>, "handler must be BOOL (CWnd*, UINT, UINT)");
  // The handler's BOOL becomes the message result, where TRUE stops further cursor processing. It
  // does not decide whether the message was handled; that is the TRUE returned below.
  c.lResult = (Obj<Fn>(t)->*Fn)(WndFromHandle(reinterpret_cast<HWND>(c.wParam)), LOWORD(c.lParam), HIWORD(c.lParam));
  return TRUE;
}
template <auto Fn>
BOOL NcHitTest(CCmdTarget* t, AFX_MSGCALL& c) {
  static_assert(kIs<Fn, LRESULT(CPoint)>, "handler must be LRESULT (CPoint)");
  c.lResult = (Obj<Fn>(t)->*Fn)(PointOf(c.lParam));
  return TRUE;
}
// The handler edits the structure in place, and that is how its limits get back to Windows; there
// is no result to set.
template <auto Fn>
BOOL MinMax(CCmdTarget* t, AFX_MSGCALL& c) {
  static_assert(kIs<Fn, void(MINMAXINFO*)>, "handler must be void (MINMAXINFO*)");
  (Obj<Fn>(t)->*Fn)(reinterpret_cast<MINMAXINFO*>(c.lParam));
  return TRUE;
}
// lParam may be null for this message, so the handler must test the string before reading it.
template <auto Fn>
BOOL Setting(CCmdTarget* t, AFX_MSGCALL& c) {
  static_assert(kIs<Fn, void(UINT, PCXSTR)>, "handler must be void (UINT, PCXSTR)");
  (Obj<Fn>(t)->*Fn)(static_cast<UINT>(c.wParam), reinterpret_cast<PCXSTR>(c.lParam));
  return TRUE;
}
// The point is in client coordinates and can be negative while the window has captured the mouse.
template <auto Fn>
BOOL Mouse(CCmdTarget* t, AFX_MSGCALL& c) {
  static_assert(kIs<Fn, void(UINT, CPoint)>, "handler must be void (UINT, CPoint)");
  (Obj<Fn>(t)->*Fn)(static_cast<UINT>(c.wParam), PointOf(c.lParam));
  return TRUE;
}
// lParam is split into repeat count and flags: 0xC01E0001 on a key release gives a count of 1 and
// flags of 0xC01E, whose top bit marks the release.
template <auto Fn>
BOOL Key(CCmdTarget* t, AFX_MSGCALL& c) {
  static_assert(kIs<Fn, void(UINT, UINT, UINT)>, "handler must be void (UINT, UINT, UINT)");
  (Obj<Fn>(t)->*Fn)(static_cast<UINT>(c.wParam), LOWORD(c.lParam), HIWORD(c.lParam));
  return TRUE;
}
template <auto Fn>
BOOL GetDlgCode(CCmdTarget* t, AFX_MSGCALL& c) {
  static_assert(kIs<Fn, UINT()>, "handler must be UINT ()");
  c.lResult = (Obj<Fn>(t)->*Fn)();
  return TRUE;
}
// A menu asked for from the keyboard arrives with lParam = -1, which PointOf turns into (-1, -1);
// the handler must choose a position itself in that case.
template <auto Fn>
BOOL ContextMenu(CCmdTarget* t, AFX_MSGCALL& c) {
  static_assert(kIs<Fn, void(CWnd*, CPoint)>, "handler must be void (CWnd*, CPoint)");
  (Obj<Fn>(t)->*Fn)(WndFromHandle(reinterpret_cast<HWND>(c.wParam)), PointOf(c.lParam));
  return TRUE;
}
template <auto Fn>
BOOL DrawItem(CCmdTarget* t, AFX_MSGCALL& c) {
  static_assert(kIs<Fn, void(int, LPDRAWITEMSTRUCT)>, "handler must be void (int, LPDRAWITEMSTRUCT)");
  (Obj<Fn>(t)->*Fn)(static_cast<int>(c.wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(c.lParam));
  // The handler returns nothing, so the thunk itself tells Windows that the item was drawn.
  c.lResult = TRUE;
  return TRUE;
}
template <auto Fn>
BOOL MeasureItem(CCmdTarget* t, AFX_MSGCALL& c) {
  // The handler writes the item's size into the structure that lParam points to, so that memory
  // must be the sender's own and not a copy.
  static_assert(kIs<Fn, void(int, LPMEASUREITEMSTRUCT)>, "handler must be void (int, LPMEASUREITEMSTRUCT)");
  (Obj<Fn>(t)->*Fn)(static_cast<int>(c.wParam), reinterpret_cast<LPMEASUREITEMSTRUCT>(c.lParam));
  c.lResult = TRUE;
  return TRUE;
}
template <auto Fn>
BOOL EraseBkgnd(CCmdTarget* t, AFX_MSGCALL& c) {
  static_assert(kIs<Fn, BOOL(CDC*)>, "handler must be BOOL (CDC*)");
  // A result of 0 tells Windows that the background still needs erasing, and the next BeginPaint
  // then reports it in fErase.
  c.lResult = (Obj<Fn>(t)->*Fn)(DcFromHandle(reinterpret_cast<HDC>(c.wParam)));
  return TRUE;
}
//! WM_CTLCOLOR*: c.nCode carries the control type (CTLCOLOR_*).
template <auto Fn>
BOOL CtlColor(CCmdTarget* t, AFX_MSGCALL& c) {
  static_assert(kIs<Fn, HBRUSH(CDC*, CWnd*, UINT)>, "handler must be HBRUSH (CDC*, CWnd*, UINT)");
  // Neither wParam nor lParam holds the control type, so nCode must be set before this runs. Only
  // the brush's handle is passed on: the handler's class keeps ownership and must keep the brush
  // alive while the control paints with it.
  c.lResult = reinterpret_cast<LRESULT>((Obj<Fn>(t)->*Fn)(DcFromHandle(reinterpret_cast<HDC>(c.wParam)),
                                                          WndFromHandle(reinterpret_cast<HWND>(c.lParam)),
                                                          static_cast<UINT>(c.nCode)));
  return TRUE;
}
//! Reflected WM_CTLCOLOR*: a null brush declines (the parent answers).
template <auto Fn>
BOOL CtlColorReflect(CCmdTarget* t, AFX_MSGCALL& c) {
  static_assert(kIs<Fn, HBRUSH(CDC*, UINT)>, "handler must be HBRUSH (CDC*, UINT)");
  // The target is the control itself here, so there is no window argument as there is in CtlColor.
  HBRUSH brush = (Obj<Fn>(t)->*Fn)(DcFromHandle(reinterpret_cast<HDC>(c.wParam)), static_cast<UINT>(c.nCode));
  c.lResult = reinterpret_cast<LRESULT>(brush);
  return brush != nullptr;
}
// The handler gets both parameters unconverted. Its result is only the message's answer: returning
// 0 does not pass the message on.
template <auto Fn>
BOOL Message(CCmdTarget* t, AFX_MSGCALL& c) {
  static_assert(kIs<Fn, LRESULT(WPARAM, LPARAM)>, "handler must be LRESULT (WPARAM, LPARAM)");
  c.lResult = (Obj<Fn>(t)->*Fn)(c.wParam, c.lParam);
  return TRUE;
}

// --- Commands, update handlers, notifications.
template <auto Fn>
BOOL CommandEx(CCmdTarget* t, AFX_MSGCALL& c) {
  static_assert(kIs<Fn, BOOL(UINT)>, "handler must be BOOL (UINT)");
  // Here the handler's own result decides: FALSE means not handled, so the search for a handler
  // can go on.
  return (Obj<Fn>(t)->*Fn)(c.nID);
}
// Also serves ON_CONTROL_RANGE. The id is the handler's only means of telling which member of the
// range fired.
template <auto Fn>
BOOL CommandRange(CCmdTarget* t, AFX_MSGCALL& c) {
  static_assert(kIs<Fn, void(UINT)>, "handler must be void (UINT)");
  (Obj<Fn>(t)->*Fn)(c.nID);
  return TRUE;
}
template <auto Fn>
BOOL ControlEx(CCmdTarget* t, AFX_MSGCALL&) {
  static_assert(kIs<Fn, BOOL()>, "handler must be BOOL ()");
  // FALSE declines the reflected notification, as in CommandEx, which leaves it open for the
  // parent to handle.
  return (Obj<Fn>(t)->*Fn)();
}
//! Update handlers return FALSE when the handler asked CCmdUI::ContinueRouting.
AFX_EXT_API BOOL UpdateRouted(CCmdUI* ui);
template <auto Fn>
BOOL Update(CCmdTarget* t, AFX_MSGCALL& c) {
  static_assert(kIs<Fn, void(CCmdUI*)>, "handler must be void (CCmdUI*)");
  (Obj<Fn>(t)->*Fn)(static_cast<CCmdUI*>(c.pExtra));
  // This must come after the handler, because it asks about a choice the handler makes while it
  // runs.
  return UpdateRouted(static_cast<CCmdUI*>(c.pExtra));
}
// The handler has the same signature as for a single id, so it has to learn which id is meant from
// the CCmdUI.
template <auto Fn>
BOOL UpdateRange(CCmdTarget* t, AFX_MSGCALL& c) {
  return Update<Fn>(t, c);
}
// pExtra must point to an AFX_NOTIFY with both members set, since it is dereferenced without a
// test.
template <auto Fn>
BOOL Notify(CCmdTarget* t, AFX_MSGCALL& c) {
  static_assert(kIs<Fn, void(NMHDR*, LRESULT*)>, "handler must be void (NMHDR*, LRESULT*)");
  auto* n = static_cast<AFX_NOTIFY*>(c.pExtra);
  (Obj<Fn>(t)->*Fn)(n->pNMHDR, n->pResult);
  return TRUE;
}
template <auto Fn>
BOOL NotifyEx(CCmdTarget* t, AFX_MSGCALL& c) {
  static_assert(kIs<Fn, BOOL(NMHDR*, LRESULT*)>, "handler must be BOOL (NMHDR*, LRESULT*)");
  auto* n = static_cast<AFX_NOTIFY*>(c.pExtra);
  // Two separate answers: the return value says whether the notification was handled, while
  // *pResult is what the control receives.
  return (Obj<Fn>(t)->*Fn)(n->pNMHDR, n->pResult);
}
template <auto Fn>
BOOL NotifyRange(CCmdTarget* t, AFX_MSGCALL& c) {
  static_assert(kIs<Fn, void(UINT, NMHDR*, LRESULT*)>, "handler must be void (UINT, NMHDR*, LRESULT*)");
  auto* n = static_cast<AFX_NOTIFY*>(c.pExtra);
  (Obj<Fn>(t)->*Fn)(c.nID, n->pNMHDR, n->pResult);
  return TRUE;
}

}  // namespace afx::msg

// --- Declaring and defining a map.
#define DECLARE_MESSAGE_MAP()                       \
 public:                                            \
  static const AFX_MSGMAP* GetThisMessageMap();     \
  const AFX_MSGMAP* GetMessageMap() const override; \
                                                    \
 protected:

// Leaves a function body and an array open, so only entry macros may follow until END_MESSAGE_MAP.
// The rows are written inside a member function, so protected and private handlers can be named.
// The virtual GetMessageMap finds the map of the object's real class, and the static
// GetThisMessageMap lets a derived map link to this one. A baseClass without a map of its own
// resolves to the nearest one above it; naming a class too far up would skip the maps between.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                      \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                                 \
    using ThisClass [[maybe_unused]] = theClass;                                    \
    using TheBaseClass = baseClass;                                                 \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {
// Maps of class templates with one type parameter (a bars kit's dialog base over CDialog, for one):
// `BEGIN_TEMPLATE_MESSAGE_MAP(KvDialogBase, TBase, TBase)` in the header.
#define BEGIN_TEMPLATE_MESSAGE_MAP(theClass, type_name, baseClass) \
  template <typename type_name>                                    \
  const AFX_MSGMAP* theClass<type_name>::GetMessageMap() const {   \
    return GetThisMessageMap();                                    \
  }                                                                \
  template <typename type_name>                                    \
  const AFX_MSGMAP* theClass<type_name>::GetThisMessageMap() {     \
    using ThisClass [[maybe_unused]] = theClass<type_name>;        \
    using TheBaseClass = baseClass;                                \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {
// The closing row has a null pfn, which ends the walk and keeps the array from being empty when
// the map has no entries. The base's function is stored by address and not called here.
#define END_MESSAGE_MAP()                                                                       \
  { 0, 0, 0, 0, nullptr, nullptr }                                                              \
  }                                                                                             \
  ;                                                                                             \
  static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
  return &messageMap;                                                                           \
  }

// The row brings its own trailing comma, so entries are listed without separators. Code and ids
// stay 0 because a window message is matched by its number alone. The handler's name is fixed by
// the macro that uses this one.
#define AFX_WM_ENTRY(message_, thunk, fn) {message_, 0, 0, 0, nullptr, &::afx::msg::thunk<&ThisClass::fn>},

#define ON_WM_CREATE() AFX_WM_ENTRY(WM_CREATE, Create, OnCreate)
#define ON_WM_DESTROY() AFX_WM_ENTRY(WM_DESTROY, V, OnDestroy)
#define ON_WM_NCDESTROY() AFX_WM_ENTRY(WM_NCDESTROY, V, OnNcDestroy)
#define ON_WM_SIZE() AFX_WM_ENTRY(WM_SIZE, Size, OnSize)
#define ON_WM_TIMER() AFX_WM_ENTRY(WM_TIMER, Timer, OnTimer)
// The handler must validate the window, normally with a CPaintDC or BeginPaint, or Windows keeps
// sending WM_PAINT.
#define ON_WM_PAINT() AFX_WM_ENTRY(WM_PAINT, V, OnPaint)
#define ON_WM_ERASEBKGND() AFX_WM_ENTRY(WM_ERASEBKGND, EraseBkgnd, OnEraseBkgnd)
#define ON_WM_SETFOCUS() AFX_WM_ENTRY(WM_SETFOCUS, Focus, OnSetFocus)
#define ON_WM_KILLFOCUS() AFX_WM_ENTRY(WM_KILLFOCUS, Focus, OnKillFocus)
#define ON_WM_CLOSE() AFX_WM_ENTRY(WM_CLOSE, V, OnClose)
#define ON_WM_SHOWWINDOW() AFX_WM_ENTRY(WM_SHOWWINDOW, ShowWindow, OnShowWindow)
#define ON_WM_WINDOWPOSCHANGED() AFX_WM_ENTRY(WM_WINDOWPOSCHANGED, WindowPos, OnWindowPosChanged)
#define ON_WM_ENABLE() AFX_WM_ENTRY(WM_ENABLE, Enable, OnEnable)
#define ON_WM_SETCURSOR() AFX_WM_ENTRY(WM_SETCURSOR, SetCursor, OnSetCursor)
#define ON_WM_NCHITTEST() AFX_WM_ENTRY(WM_NCHITTEST, NcHitTest, OnNcHitTest)
#define ON_WM_GETMINMAXINFO() AFX_WM_ENTRY(WM_GETMINMAXINFO, MinMax, OnGetMinMaxInfo)
#define ON_WM_SETTINGCHANGE() AFX_WM_ENTRY(WM_SETTINGCHANGE, Setting, OnSettingChange)
#define ON_WM_LBUTTONDOWN() AFX_WM_ENTRY(WM_LBUTTONDOWN, Mouse, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_WM_ENTRY(WM_LBUTTONUP, Mouse, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_WM_ENTRY(WM_LBUTTONDBLCLK, Mouse, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_WM_ENTRY(WM_RBUTTONDOWN, Mouse, OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_WM_ENTRY(WM_RBUTTONUP, Mouse, OnRButtonUp)
#define ON_WM_MOUSEMOVE() AFX_WM_ENTRY(WM_MOUSEMOVE, Mouse, OnMouseMove)
#define ON_WM_KEYDOWN() AFX_WM_ENTRY(WM_KEYDOWN, Key, OnKeyDown)
#define ON_WM_KEYUP() AFX_WM_ENTRY(WM_KEYUP, Key, OnKeyUp)
// Shares the Key thunk, but the first argument is a character code here and a virtual-key code in
// the two entries above.
#define ON_WM_CHAR() AFX_WM_ENTRY(WM_CHAR, Key, OnChar)
#define ON_WM_GETDLGCODE() AFX_WM_ENTRY(WM_GETDLGCODE, GetDlgCode, OnGetDlgCode)
#define ON_WM_CONTEXTMENU() AFX_WM_ENTRY(WM_CONTEXTMENU, ContextMenu, OnContextMenu)
#define ON_WM_DRAWITEM() AFX_WM_ENTRY(WM_DRAWITEM, DrawItem, OnDrawItem)
#define ON_WM_MEASUREITEM() AFX_WM_ENTRY(WM_MEASUREITEM, MeasureItem, OnMeasureItem)
// One row covers all the colour messages, so a dispatcher must translate WM_CTLCOLOREDIT and its
// siblings to WM_CTLCOLOR before it searches.
#define ON_WM_CTLCOLOR() AFX_WM_ENTRY(WM_CTLCOLOR, CtlColor, OnCtlColor)
// The handler's name is CtlColor, without the On prefix of the parent's version, so a class can
// have both.
#define ON_WM_CTLCOLOR_REFLECT() \
  {WM_REFLECT_BASE + WM_CTLCOLOR, 0, 0, 0, nullptr, &::afx::msg::CtlColorReflect<&ThisClass::CtlColor>},

#define ON_MESSAGE(message, memberFxn) {message, 0, 0, 0, nullptr, &::afx::msg::Message<&ThisClass::memberFxn>},
// Takes the variable's address, so the argument must be a UINT variable and cannot be a constant
// or a call.
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn) \
  {AFX_REGISTERED_MESSAGE_MARK, 0, 0, 0, &nMessageVariable, &::afx::msg::Message<&ThisClass::memberFxn>},

// The casts allow a negative id constant: without them, -1 would be a narrowing error inside the
// braces.
#define ON_COMMAND(id, memberFxn) \
  {WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(id), nullptr, &::afx::msg::V<&ThisClass::memberFxn>},
#define ON_COMMAND_EX(id, memberFxn) \
  {WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(id), nullptr, &::afx::msg::CommandEx<&ThisClass::memberFxn>},
// Both ends belong to the range: 100 to 104 covers five ids.
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
  {WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(idLast), nullptr, &::afx::msg::CommandRange<&ThisClass::memberFxn>},
#define ON_UPDATE_COMMAND_UI(id, memberFxn) \
  {WM_COMMAND, (UINT)CN_UPDATE_COMMAND_UI, (UINT)(id), (UINT)(id), nullptr, &::afx::msg::Update<&ThisClass::memberFxn>},
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn) \
  {WM_COMMAND, (UINT)CN_UPDATE_COMMAND_UI,                \
   (UINT)(id), (UINT)(idLast),                            \
   nullptr,    &::afx::msg::UpdateRange<&ThisClass::memberFxn>},
#define ON_CONTROL(code, id, memberFxn) \
  {WM_COMMAND, (WORD)(code), (UINT)(id), (UINT)(id), nullptr, &::afx::msg::V<&ThisClass::memberFxn>},
#define ON_CONTROL_RANGE(code, id, idLast, memberFxn) \
  {WM_COMMAND, (WORD)(code), (UINT)(id), (UINT)(idLast), nullptr, &::afx::msg::CommandRange<&ThisClass::memberFxn>},
// The ids stay 0 because the row sits in the map of the control that sent the notification, so
// there is nothing to tell apart.
#define ON_CONTROL_REFLECT(code, memberFxn) \
  {WM_REFLECT_BASE + WM_COMMAND, (WORD)(code), 0, 0, nullptr, &::afx::msg::V<&ThisClass::memberFxn>},
#define ON_CONTROL_REFLECT_EX(code, memberFxn) \
  {WM_REFLECT_BASE + WM_COMMAND, (WORD)(code), 0, 0, nullptr, &::afx::msg::ControlEx<&ThisClass::memberFxn>},
// Common-control codes are negative numbers held as unsigned: NM_CLICK, -2, is stored as 0xFFFE.
#define ON_NOTIFY(code, id, memberFxn) \
  {WM_NOTIFY, (WORD)(int)(code), (UINT)(id), (UINT)(id), nullptr, &::afx::msg::Notify<&ThisClass::memberFxn>},
#define ON_NOTIFY_RANGE(code, id, idLast, memberFxn) \
  {WM_NOTIFY, (WORD)(int)(code), (UINT)(id), (UINT)(idLast), nullptr, &::afx::msg::NotifyRange<&ThisClass::memberFxn>},
#define ON_NOTIFY_REFLECT(code, memberFxn) \
  {WM_REFLECT_BASE + WM_NOTIFY, (WORD)(int)(code), 0, 0, nullptr, &::afx::msg::Notify<&ThisClass::memberFxn>},
#define ON_NOTIFY_REFLECT_EX(code, memberFxn) \
  {WM_REFLECT_BASE + WM_NOTIFY, (WORD)(int)(code), 0, 0, nullptr, &::afx::msg::NotifyEx<&ThisClass::memberFxn>},

// BN_CLICKED is 0, the same as CN_COMMAND, so this builds the same key as ON_COMMAND for that id:
// a button and a menu item sharing an id can reach the same handler.
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
// LBN_SELCHANGE and CBN_SELCHANGE have the same value, so only the control's id separates a list
// box's row from a combo box's.
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
