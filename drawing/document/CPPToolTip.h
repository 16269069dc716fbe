// CPPToolTip: a small pop-up that shows a formatted text next to a point: a balloon with a pointer,
// a shadow and rounded corners (or a plain box), whose text is written in a small tag markup (bold,
// italic, underline, strike-out, text and background colours, line breaks, tabs, rules). Each view
// window owns one; a free tip (one not bound to a window area) is shown at a point or at the cursor
// and goes after the autopop time, on a click or key in the owner, or when the mouse moves on.
//
// The markup reader and the placement are portable; the window (class "Tarvo_Hinttip"), its
// painting, timers and mouse hook are the Windows half's. A native tooltip is headless: it keeps the
// state of the tip it would show.
#pragma once

#include "drawing/runtime/KvArx52Export.h"

#include "afx/core/afx.h"
#include "afx/core/afxtypes.h"

#if defined(_WIN32)
#  include "afx/win/afxwin.h"
#endif

#include <array>
#include <cstdint>
#include <vector>

class KvViewBase;

//! One piece of a tip's markup, with the style in force where it stands.
struct KVARX52_API PPToolTipToken {
  enum Kind { kText, kBreak, kTab, kRule };
  Kind kind = kText;
  CString text;         //!< kText
  int count = 1;        //!< kBreak, kTab
  int ruleWidth = 100;  //!< kRule: pixels, or a percentage when rulePercent
  bool rulePercent = false;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  COLORREF textColour = 0;
  bool opaque = false;  //!< the background colour below is painted
  COLORREF backColour = 0;
  int align = 0;  //!< 0 left, 1 centre, 2 right
};

class KVARX52_API CPPToolTip
#if defined(_WIN32)
    : public CWnd
#endif
{
 public:
  //! Colour table indices with a meaning of their own.
  enum { kTextColour = 17, kBackColour = 18, kShadowColour = 24, kBorderColour = 25, kColourCount = 26 };
  //! Style bits (the default 0x27: pointer, shadow, rounded corners, icon centred).
  enum : std::uint32_t { kAnchor = 0x01, kShadow = 0x02, kRounded = 0x04, kFollowInactive = 0x100 };
  //! Timers: show and autopop.
  enum : std::uintptr_t { kShowTimer = 256, kAutoPopTimer = 257 };

  CPPToolTip();
  ~CPPToolTip()
#if defined(_WIN32)
      override
#endif
      ;
  CPPToolTip(const CPPToolTip&) = delete;
  CPPToolTip& operator=(const CPPToolTip&) = delete;

  //! Makes the tip window owned by `parent`'s window, with the balloon's geometry or the plain box's.
  bool CreateTipWindow(KvViewBase* parent, bool balloon);
  bool IsCreated() const { return m_bCreated; }

  //! Shows `text` now at `point` (the parent's client coordinates) or, without one, at the cursor.
  void ShowFreeTip(const CString& text, const CPoint* point = nullptr);
  //! Hides the tip and stops its timers.
  void Hide();
  //! Lets the tip react to a message of its owner: clicks and keys hide it, mouse moves may.
  void RelayOwnerMessage(const MSG* msg);

  bool freeTipFollowsMouse = false;
  bool hookOnShow = true;
  void SetAutoPopTime(std::uint32_t ms) { m_nAutoPop = ms; }
  std::uint32_t GetAutoPopTime() const { return m_nAutoPop; }
  void SetDefaultDirection(int direction) { m_nDefaultDirection = direction; }
  int GetDefaultDirection() const { return m_nDefaultDirection; }

  // The state of the tip: next tip and shown tip are -1 (none) or -2 (a free tip waiting to be
  // painted, or on screen).
  int NextTip() const { return m_nNextTip; }
  int ShownTip() const { return m_nShownTip; }
  bool IsTipVisible() const { return m_bVisible; }
  CString CurrentText() const { return m_text; }
  //! Where the tip was placed last (screen), and its direction there.
  RECT LastPlacement() const { return m_lastRect; }
  int LastDirection() const { return m_nDirection; }
  COLORREF Colour(int index) const;
  int MarginX() const { return m_nMarginX; }
  int AnchorHeight() const { return m_nAnchorHeight; }

  //! Reads the markup into tokens; colours from `table` (kColourCount entries).
  static std::vector<PPToolTipToken> Parse(const CString& text, const COLORREF* table);
  //! Places a w x h rectangle for the screen point (px, py) in direction `direction` within the
  //! limits, flipping sides that do not fit; the direction used is returned.
  static int Place(int w, int h, int px, int py, int direction, int anchorOffset, int limitRight, int limitBottom,
                   RECT& out);

#if defined(_WIN32)
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  afx_msg void OnPaint();
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnDestroy();
  afx_msg void OnKillFocus(CWnd* newWnd);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  DECLARE_MESSAGE_MAP()
#endif

 private:
  void SetGeometry(bool balloon);
  //! Shows the current tip at screen point (px, py): measure, place, show.
  void PrepareAndShow(int px, int py);

  // The platform's part (the Windows window, or the headless stand-in).
  bool PlatformCreate(bool balloon);
  void PlatformDestroy();
  //! The text block's size in pixels.
  void PlatformMeasure(int& width, int& height);
  void PlatformShow(const RECT& rect);
  void PlatformHide();
  //! The cursor in the parent's client coordinates; the parent's client point on the screen.
  POINT PlatformCursor() const;
  POINT PlatformToScreen(POINT client) const;
  void PlatformLimits(int& right, int& bottom) const;
  void PlatformStartTimer(std::uintptr_t id, std::uint32_t ms);
  void PlatformKillTimer(std::uintptr_t id);

  KvViewBase* m_pParent = nullptr;
  bool m_bCreated = false;
  bool m_bVisible = false;
  int m_nNextTip = -1;
  int m_nShownTip = -1;
  int m_nDirection = 1;
  std::array<COLORREF, kColourCount> m_colours{};
  int m_nCornerW = 16, m_nCornerH = 16;
  int m_nMarginX = 12, m_nMarginY = 12;
  int m_nShadowX = 4, m_nShadowY = 4;
  int m_nAnchorWidth = 12, m_nAnchorHeight = 16, m_nAnchorOffset = 16;
  int m_nBorderW = 1, m_nBorderH = 1;
  std::uint32_t m_nStyles = 0x27;
  int m_nDefaultDirection = 3;
  std::uint32_t m_nAutoPop = 5000;
  std::uint32_t m_nInitial = 500;
  POINT m_lastMouse{-1, -1};
  CString m_text;
  RECT m_lastRect{0, 0, 0, 0};
};
