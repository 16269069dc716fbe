// CPPToolTip: the portable part: settings, the markup reader, placement, and the state of a tip.
#include "drawing/document/CPPToolTip.h"

#include <algorithm>
#include <cwchar>
#include <string>

namespace {

// Upper limits for numbers in the markup: `<br=500>` gives 100 breaks and `<hr=9999>` a width of
// 4096.
constexpr unsigned long kMaxCount = 100;
constexpr unsigned long kMaxRule = 4096;

// The plain space is left out because it ends a tag's name or value. These characters are dropped
// instead, so a name broken across two lines still reads as one.
bool isSpaceInTag(XCHAR c) { return c == u'\t' || c == u'\n' || c == u'\r'; }

// Only `a` is folded, and only for ASCII letters, so `b` must be given in lower case.
bool equalNoCase(const std::u16string& a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i]; ++i) {
    XCHAR c = a[i];
    if (c >= u'A' && c <= u'Z') {
      c = static_cast<XCHAR>(c - u'A' + u'a');
    }
    if (c != static_cast<XCHAR>(b[i])) {
      return false;
    }
  }
  // Both texts must end together, otherwise "al" would match "al_c".
  return i == a.size() && b[i] == 0;
}

//! A number as wcstoul reads it with base 0: decimal, "0x" hexadecimal, leading-0 octal; reading
//! stops at the first character that does not belong.
unsigned long readNumber(const std::u16string& text, bool& any) {
  std::size_t i = 0;
  int base = 10;
  if (text.size() > 1 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X')) {
    base = 16;
    i = 2;
  } else if (!text.empty() && text[0] == u'0') {
    // The index stays at 0, so the leading zero is read as the first octal digit. "017" gives 15,
    // "0x1F" gives 31 and "12px" gives 12.
    base = 8;
  }
  unsigned long value = 0;
  any = false;
  for (; i < text.size(); ++i) {
    int d = -1;
    const XCHAR c = text[i];
    if (c >= u'0' && c <= u'9') {
      d = c - u'0';
    } else if (c >= u'a' && c <= u'f') {
      d = c - u'a' + 10;
    } else if (c >= u'A' && c <= u'F') {
      d = c - u'A' + 10;
    }
    if (d < 0 || d >= base) {
      break;
    }
    value = value * static_cast<unsigned long>(base) + static_cast<unsigned long>(d);
    any = true;
  }
  if (base == 8 && !any) {
    any = !text.empty();  // a lone "0"
  }
  return value;
}

}  // namespace

CPPToolTip::CPPToolTip() {
  static const COLORREF kBase[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0x808080,
                                     0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xC0C0C0, 0xFFFFFF};
  for (int i = 0; i < 16; ++i) {
    m_colours[static_cast<std::size_t>(i)] = kBase[i];
  }
  // System colours of tooltips; the Windows half reads the real ones when it makes its window.
  m_colours[16] = 0x000000;
  m_colours[kTextColour] = 0x000000;
  // A COLORREF holds red in its low byte, so this is red 0xFF, green 0xFF and blue 0xE1, a light
  // yellow.
  m_colours[kBackColour] = m_colours[19] = m_colours[20] = 0xE1FFFF;
  m_colours[21] = 0xEE0000;
  m_colours[22] = 0x8B1A55;
  m_colours[23] = 0x0000FF;
  m_colours[kShadowColour] = 0xA0A0A0;
  m_colours[kBorderColour] = 0x000000;
}

COLORREF CPPToolTip::Colour(int index) const {
  // An index outside the table gives 0, which is black.
  return index >= 0 && index < kColourCount ? m_colours[static_cast<std::size_t>(index)] : 0;
}

// Sets the sizes that PrepareAndShow adds around the measured text. The plain form has no anchor,
// shadow or rounded corner, so those become 0.
void CPPToolTip::SetGeometry(bool balloon) {
  m_nMarginX = balloon ? 12 : 3;
  m_nMarginY = balloon ? 12 : 1;
  m_nAnchorWidth = balloon ? 12 : 0;
  m_nShadowX = m_nShadowY = balloon ? 4 : 0;
  m_nCornerW = m_nCornerH = m_nAnchorHeight = m_nAnchorOffset = balloon ? 16 : 0;
  m_nBorderW = m_nBorderH = 1;
}

// Walks the markup once with a running `style`. Each token is a copy of that style, so a layout
// can draw it without looking back at earlier tags. `table` must hold kColourCount entries.
std::vector<PPToolTipToken> CPPToolTip::Parse(const CString& markup, const COLORREF* table) {
  std::vector<PPToolTipToken> out;
  const std::u16string text(markup.GetString(), static_cast<std::size_t>(markup.GetLength()));
  PPToolTipToken style;
  style.textColour = table[kTextColour];
  style.backColour = table[kBackColour];
  // The returned pointer goes into `out` and is valid only until the next emit, so callers fill in
  // the token at once.
  auto emit = [&](PPToolTipToken::Kind kind) {
    PPToolTipToken t = style;
    t.kind = kind;
    t.text.Empty();
    out.push_back(t);
    return &out.back();
  };
  std::u16string run;
  // Pending text must be flushed before a tag changes the style, or it would take on the new
  // style.
  auto flush = [&] {
    if (!run.empty()) {
      emit(PPToolTipToken::kText)->text = CString(run.c_str());
      run.clear();
    }
  };
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    const XCHAR c = text[i];
    // Carriage returns are dropped, so a CR LF pair gives one break.
    if (c == u'\r') {
      ++i;
      continue;
    }
    if (c == u'\t' || c == u'\n') {
      flush();
      emit(c == u'\t' ? PPToolTipToken::kTab : PPToolTipToken::kBreak)->count = 1;
      ++i;
      continue;
    }
    // A `<` that is the last character cannot open a tag and is kept as text.
    if (c != u'<' || i + 1 == n) {
      run.push_back(c);
      ++i;
      continue;
    }
    // A doubled `<` stands for one literal character and does not split the run: "a<<b" becomes
    // the single text "a<b".
    if (text[i + 1] == u'<') {
      run.push_back(u'<');
      i += 2;
      continue;
    }
    flush();
    // A tag: '<', optional '/', name, optional '=' value, attributes, up to '>'.
    ++i;
    bool closing = false;
    if (i < n && text[i] == u'/') {
      closing = true;
      ++i;
    }
    std::u16string name;
    while (i < n && text[i] != u' ' && text[i] != u'=' && text[i] != u'>') {
      if (!isSpaceInTag(text[i])) {
        name.push_back(text[i]);
      }
      ++i;
    }
    std::u16string value;
    bool hasValue = false;
    if (i < n && text[i] == u'=') {
      hasValue = true;
      ++i;
      while (i < n && text[i] != u' ' && text[i] != u'>') {
        if (!isSpaceInTag(text[i])) {
          value.push_back(text[i]);
        }
        ++i;
      }
    }
    // Attributes and anything unknown up to the end of the tag are skipped.
    while (i < n && text[i] != u'>') {
      ++i;
    }
    // Steps over the `>`. A tag that the text's end cuts off has nothing to step over, but still
    // takes effect below.
    if (i < n) {
      ++i;
    }
    bool any = false;
    const unsigned long number = hasValue ? readNumber(value, any) : 0;
    // Counts and widths come from outside: they are kept to what a tip can show, so that no layout
    // sum overflows.
    auto countOf = [&] { return static_cast<int>(any && number > 0 ? std::min(number, kMaxCount) : 1); };
    // These flags do not nest: after two opening `b` tags, a single closing one turns bold off.
    if (equalNoCase(name, "b")) {
      style.bold = !closing;
    } else if (equalNoCase(name, "i")) {
      style.italic = !closing;
    } else if (equalNoCase(name, "u")) {
      style.underline = !closing;
    } else if (equalNoCase(name, "s")) {
      style.strikeOut = !closing;
    } else if (equalNoCase(name, "br")) {
      emit(PPToolTipToken::kBreak)->count = countOf();
    } else if (equalNoCase(name, "t")) {
      emit(PPToolTipToken::kTab)->count = countOf();
    } else if (equalNoCase(name, "ct")) {
      // Closing the tag, or giving no readable number, returns to the table's text colour and not
      // to the colour set before.
      style.textColour = closing || !any ? table[kTextColour] : static_cast<COLORREF>(number);
    } else if (equalNoCase(name, "cti")) {
      const unsigned long index = closing || !any ? static_cast<unsigned long>(kTextColour) : number;
      // An index past the table leaves the current colour as it was.
      if (index < static_cast<unsigned long>(kColourCount)) {
        style.textColour = table[index];
      }
    } else if (equalNoCase(name, "cb") || equalNoCase(name, "cbi")) {
      const bool indexed = equalNoCase(name, "cbi");
      if (indexed) {
        const unsigned long index = closing || !any ? static_cast<unsigned long>(kBackColour) : number;
        if (index < static_cast<unsigned long>(kColourCount)) {
          style.backColour = table[index];
        }
      } else {
        style.backColour = closing || !any ? table[kBackColour] : static_cast<COLORREF>(number);
      }
      // Both background tags switch the fill on and their closing forms switch it off, separately
      // from the colour chosen above.
      style.opaque = !closing;
    } else if (equalNoCase(name, "al") || equalNoCase(name, "al_l")) {
      style.align = 0;
    } else if (equalNoCase(name, "al_c")) {
      style.align = 1;
    } else if (equalNoCase(name, "al_r")) {
      style.align = 2;
    } else if (equalNoCase(name, "hr")) {
      PPToolTipToken* rule = emit(PPToolTipToken::kRule);
      // The number stops at the percent sign, so "50%" gives width 50 and the raw value's last
      // character tells that it is a percentage. A rule without a number gets 100.
      rule->ruleWidth = hasValue && any ? static_cast<int>(std::min(number, kMaxRule)) : 100;
      rule->rulePercent = hasValue && !value.empty() && value.back() == u'%';
    }
    // img, ilst, icon and bmp name images this system never registers: they take no space.
  }
  flush();
  return out;
}

// Fits a w by h rectangle next to the point and returns the direction used, which may differ from
// the one asked for. Bit 0 of the direction picks the side (0 left, 1 right) and bit 1 the height
// (0 above, 1 below), so each axis can be flipped alone.
int CPPToolTip::Place(int w, int h, int px, int py, int direction, int anchorOffset, int limitRight, int limitBottom,
                      RECT& out) {
  auto horizontal = [&](int d, LONG& left, LONG& right) {
    if (d == 0 || d == 2) {
      // The offset carries the edge past the point: with w 100, px 200 and offset 16, the left
      // side spans 116 to 216 and the right side 184 to 284.
      right = std::min(px + anchorOffset, limitRight);
      left = right - w;
    } else {
      left = px < anchorOffset ? 0 : px - anchorOffset;
      right = left + w;
    }
  };
  auto vertical = [&](int d, LONG& top, LONG& bottom) {
    if (d == 0 || d == 1) {
      bottom = py;
      top = py - h;
    } else {
      top = py;
      bottom = py + h;
    }
  };
  // Any value outside 0 to 3 is taken as 3, right and below.
  int d = direction >= 0 && direction <= 3 ? direction : 3;
  horizontal(d, out.left, out.right);
  // With a limit of 250 the right-hand span 184 to 284 does not fit, so direction 3 flips to 2 and
  // the span becomes 116 to 216.
  if (out.left < 0 || out.right > limitRight) {
    const int flipped = d ^ 1;
    RECT r = out;
    horizontal(flipped, r.left, r.right);
    if (r.left >= 0 && r.right <= limitRight) {
      out.left = r.left;
      out.right = r.right;
      d = flipped;
    } else {
      // Neither side fits, so the rectangle starts at 0 and the direction stays unflipped.
      out.left = 0;
      out.right = w;
    }
  }
  vertical(d, out.top, out.bottom);
  // Works on `d` as the horizontal step left it, so both flips can add up. With h 60, py 580 and a
  // limit of 600, below would end at 640, and the tip goes above, from 520 to 580.
  if (out.top < 0 || out.bottom > limitBottom) {
    const int flipped = d ^ 2;
    RECT r = out;
    vertical(flipped, r.top, r.bottom);
    if (r.top >= 0 && r.bottom <= limitBottom) {
      out.top = r.top;
      out.bottom = r.bottom;
      d = flipped;
    } else {
      out.top = 0;
      out.bottom = h;
    }
  }
  return d;
}

// Runs also when no window was created, so PlatformDestroy must cope with that.
CPPToolTip::~CPPToolTip() { PlatformDestroy(); }

bool CPPToolTip::CreateTipWindow(KvViewBase* parent, bool balloon) {
  // The parent is stored before the platform step and stays set if that fails. The created flag
  // and the sizes are set only on success.
  m_pParent = parent;
  if (!PlatformCreate(balloon)) {
    return false;
  }
  m_bCreated = true;
  SetGeometry(balloon);
  return true;
}

void CPPToolTip::ShowFreeTip(const CString& text, const CPoint* point) {
  // Without a point the cursor position is used. Either is in client coordinates and is converted
  // to screen coordinates below.
  const POINT client = point ? POINT{point->x, point->y} : PlatformCursor();
  // In both fields -2 stands for the free tip and -1 for none: m_nNextTip is the tip about to
  // show, m_nShownTip the one on screen.
  m_nShownTip = -1;
  m_nNextTip = -2;
  m_text = text;
  m_lastMouse = PlatformToScreen(client);
  // The show step at once; a free tip needs no hit test and always is where the mouse was seen.
  Hide();
  m_nNextTip = -2;
  PrepareAndShow(m_lastMouse.x, m_lastMouse.y);
  // An empty text shows nothing and leaves m_bVisible false from Hide, so no timer starts. An
  // m_nAutoPop of 0 keeps the tip up until something else hides it.
  if (m_bVisible && m_nAutoPop != 0) {
    PlatformStartTimer(kAutoPopTimer, m_nAutoPop);
  }
}

void CPPToolTip::Hide() {
  // Only the free tip's mark is reset here. m_nNextTip is left alone, so callers that also want to
  // drop a pending tip clear it themselves.
  if (m_nShownTip == -2) {
    m_nShownTip = -1;
  }
  PlatformKillTimer(kShowTimer);
  PlatformKillTimer(kAutoPopTimer);
  PlatformHide();
  m_bVisible = false;
}

void CPPToolTip::PrepareAndShow(int px, int py) {
  if (m_text.IsEmpty()) {
    return;
  }
  int tw = 0;
  int th = 0;
  PlatformMeasure(tw, th);
  // A text of 100 by 20 gives 124 by 60 in a balloon (margins 12, anchor 16) and 106 by 22 in a
  // plain tip. The balloon's shadow makes that 128 by 64.
  int w = tw + 2 * m_nMarginX;
  int h = th + m_nAnchorHeight + 2 * m_nMarginY;
  if (m_nStyles & kShadow) {
    w += m_nShadowX;
    h += m_nShadowY;
  }
  int right = 0;
  int bottom = 0;
  PlatformLimits(right, bottom);
  RECT r{};
  m_nDirection = Place(w, h, px, py, m_nDefaultDirection, m_nAnchorOffset, right, bottom, r);
  // Uses the direction Place returned, not the default one, since a flip decides whether the shift
  // applies. For a balloon, a right edge at 216 moves to 220.
  if ((m_nStyles & kShadow) && (m_nDirection == 0 || m_nDirection == 2)) {
    r.left += m_nShadowX;
    r.right += m_nShadowX;
    r.top += m_nShadowY;
    r.bottom += m_nShadowY;
  }
  m_lastRect = r;
  // Waiting to be painted, then on screen.
  m_nNextTip = -1;
  m_nShownTip = -2;
  // Set before PlatformShow, so code reached from that call already finds the tip marked visible.
  m_bVisible = true;
  PlatformShow(r);
  hookOnShow = true;
}

void CPPToolTip::RelayOwnerMessage(const MSG* msg) {
  if (!msg) {
    return;
  }
  switch (msg->message) {
    case 0x0201:
    case 0x0203:
    case 0x0204:
    case 0x0206:
    case 0x0207:
    case 0x0209:  // client buttons
    case 0x00A1:
    case 0x00A3:
    case 0x00A4:
    case 0x00A6:
    case 0x00A7:
    case 0x00A9:  // non-client buttons
    case 0x0100:
    case 0x0104:
    case 0x0112:  // key down, system key down, system command
      Hide();
      return;
    case 0x0200: {  // mouse move
      // The message packs x in the low word and y in the high word, both signed. The cast to short
      // keeps positions left of or above the client area negative: 0xFFFB is -5.
      const POINT screen = PlatformToScreen(
          POINT{static_cast<short>(msg->lParam & 0xFFFF), static_cast<short>((msg->lParam >> 16) & 0xFFFF)});
      const bool moved = screen.x != m_lastMouse.x || screen.y != m_lastMouse.y;
      // A move message can arrive without any movement, so the position is compared first. Unless
      // freeTipFollowsMouse is set, a real move also leaves a free tip up, and m_lastMouse then
      // keeps its old value.
      if (!moved || (!freeTipFollowsMouse && (m_nNextTip == -2 || m_nShownTip == -2))) {
        return;
      }
      m_lastMouse = screen;
      // No tool is ever bound to an area here: the tip goes.
      Hide();
      m_nNextTip = -1;
      m_nShownTip = -1;
      return;
    }
    default:
      return;
  }
}
