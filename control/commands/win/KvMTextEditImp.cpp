// The multi-line text editor's rich-edit control.
#include "control/commands/win/KvMTextEditImp.h"

#include <cstring>

using namespace KvMTextFormatBits;

// Masks, effects and tab counts are copied between the two sets of structures without translation,
// so the portable constants must equal the Windows ones. A difference stops the build here.
static_assert(kBold == CFM_BOLD && kItalic == CFM_ITALIC && kUnderline == CFM_UNDERLINE);
static_assert(kStyle == CFM_STYLE && kCharset == CFM_CHARSET && kFace == CFM_FACE && kColor == CFM_COLOR &&
              kSize == CFM_SIZE && kAutoColor == CFE_AUTOCOLOR);
static_assert(kParaStartIndent == PFM_STARTINDENT && kParaOffset == PFM_OFFSET && kParaTabStops == PFM_TABSTOPS &&
              kMaxTabStops == MAX_TAB_STOPS);

namespace {

//! The stream-in source: a wide-character buffer handed out in the pieces the control asks for.
struct KvMTextEditImpHelper {
  virtual ~KvMTextEditImpHelper() = default;
  KvMTextEditImp* control = nullptr;
  const BYTE* next = nullptr;
  // Bytes still to hand out, not characters.
  LONG left = 0;
};

// The control calls this until it reports 0 bytes copied. With 6 bytes left and 4096 wanted, the
// first call copies 6 and the next copies 0, which ends the stream. The return value 0 means no
// error.
DWORD CALLBACK streamIn(DWORD_PTR cookie, LPBYTE buffer, LONG wanted, LONG* copied) {
  auto* helper = reinterpret_cast<KvMTextEditImpHelper*>(cookie);
  const LONG n = wanted < helper->left ? wanted : helper->left;
  std::memcpy(buffer, helper->next, static_cast<size_t>(n));
  helper->next += n;
  helper->left -= n;
  *copied = n;
  return 0;
}

}  // namespace

BEGIN_MESSAGE_MAP(KvMTextEditImp, CRichEditCtrl)
ON_WM_KEYDOWN()
ON_WM_KEYUP()
ON_WM_LBUTTONUP()
ON_WM_RBUTTONUP()
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

KvMTextEditImp::KvMTextEditImp() : m_converter(*this) {}

KvMTextEditImp::~KvMTextEditImp() = default;

void KvMTextEditImp::ToRichEdit(const KvMTextCharFormat& from, CHARFORMAT2W& to) {
  // Clearing first gives 0 to the fields the portable format doesn't carry, and ends the face
  // name, since the loop below writes no terminator.
  std::memset(&to, 0, sizeof to);
  to.cbSize = sizeof to;
  to.dwMask = from.mask;
  to.dwEffects = from.effects;
  to.yHeight = from.height;
  to.crTextColor = from.textColor;
  to.bCharSet = from.charSet;
  to.bPitchAndFamily = from.pitchAndFamily;
  to.sStyle = from.style;
  // At most 31 characters of the 32 are filled, so a longer face name is cut and the last place
  // stays 0.
  const int n = from.face.GetLength() < LF_FACESIZE ? from.face.GetLength() : LF_FACESIZE - 1;
  for (int i = 0; i < n; ++i) {
    to.szFaceName[i] = static_cast<WCHAR>(from.face[i]);
  }
}

void KvMTextEditImp::FromRichEdit(const CHARFORMAT2W& from, KvMTextCharFormat& to) {
  to.mask = from.dwMask;
  to.effects = from.dwEffects;
  to.height = from.yHeight;
  to.textColor = from.crTextColor;
  to.charSet = from.bCharSet;
  to.pitchAndFamily = from.bPitchAndFamily;
  to.style = from.sStyle;
  to.face = CString(reinterpret_cast<const XCHAR*>(from.szFaceName));
}

long KvMTextEditImp::TextLength() const { return GetTextLength(); }

// Gives 0 when the control has no text at `pos`, so callers can probe a position without checking
// the length first.
char16_t KvMTextEditImp::CharAt(long pos) const {
  const CString one = GetTextRange(pos, pos + 1);
  return one.IsEmpty() ? 0 : one[0];
}

void KvMTextEditImp::StreamInSel(const CString& text) {
  KvMTextEditImpHelper helper;
  helper.control = this;
  helper.next = reinterpret_cast<const BYTE*>(text.GetString());
  // The stream counts bytes: 3 characters make 6. The terminator is not sent.
  helper.left = static_cast<LONG>(text.GetLength() * sizeof(XCHAR));
  EDITSTREAM stream{};
  stream.dwCookie = reinterpret_cast<DWORD_PTR>(&helper);
  stream.pfnCallback = streamIn;
  // StreamIn returns only when the callback is done, so the helper can live on the stack and point
  // into `text`. SFF_SELECTION limits the replacement to the selection; without it the whole
  // content would go.
  StreamIn(SF_TEXT | SF_UNICODE | SFF_SELECTION, stream);
}

uint32_t KvMTextEditImp::GetSelFormat(KvMTextCharFormat& format) const {
  CHARFORMAT2W cf{};
  const DWORD mask = GetSelectionCharFormat(cf);
  FromRichEdit(cf, format);
  return mask;
}

bool KvMTextEditImp::SetSelFormat(const KvMTextCharFormat& format) {
  // Left uninitialised because ToRichEdit clears it and sets its size.
  CHARFORMAT2W cf;
  ToRichEdit(format, cf);
  return SetSelectionCharFormat(cf) != FALSE;
}

uint32_t KvMTextEditImp::GetDefaultFormat(KvMTextCharFormat& format) const {
  CHARFORMAT2W cf{};
  const DWORD mask = GetDefaultCharFormat(cf);
  FromRichEdit(cf, format);
  return mask;
}

bool KvMTextEditImp::SetDefaultFormat(const KvMTextCharFormat& format) {
  CHARFORMAT2W cf;
  ToRichEdit(format, cf);
  return SetDefaultCharFormat(cf) != FALSE;
}

void KvMTextEditImp::GetParaFormat(KvMTextParaFormat& format) const {
  PARAFORMAT2 pf{};
  CRichEditCtrl::GetParaFormat(pf);
  format.mask = pf.dwMask;
  format.startIndent = pf.dxStartIndent;
  format.offset = pf.dxOffset;
  // The count is capped at the array's size, so the copy can't run past `rgxTabs`.
  format.tabs.assign(pf.rgxTabs, pf.rgxTabs + (pf.cTabCount < MAX_TAB_STOPS ? pf.cTabCount : MAX_TAB_STOPS));
}

bool KvMTextEditImp::SetParaFormat(const KvMTextParaFormat& format) {
  PARAFORMAT2 pf{};
  pf.cbSize = sizeof pf;
  // The mask decides which of the fields below the control applies; the others are ignored.
  pf.dwMask = format.mask;
  pf.dxStartIndent = format.startIndent;
  pf.dxOffset = format.offset;
  // Tab stops beyond MAX_TAB_STOPS are dropped.
  pf.cTabCount = static_cast<SHORT>(format.tabs.size() < MAX_TAB_STOPS ? format.tabs.size() : MAX_TAB_STOPS);
  for (SHORT i = 0; i < pf.cTabCount; ++i) {
    pf.rgxTabs[i] = format.tabs[static_cast<size_t>(i)];
  }
  return CRichEditCtrl::SetParaFormat(pf) != FALSE;
}

// SendMessage waits, so the parent has handled the change before the release handler returns.
// Without a parent nothing is sent.
void KvMTextEditImp::TellParent() {
  if (CWnd* parent = GetParent()) {
    parent->SendMessage(kSelectionMayHaveChanged, 0, 0);
  }
}

void KvMTextEditImp::OnKeyDown(UINT ch, UINT repeat, UINT flags) {
  // The FALSE in the replacement below keeps the inserted tab out of the undo buffer.
  if (ch == VK_TAB) {
    // A tab character, not a move of the focus.
    CRichEditCtrl::ReplaceSel(u"\t", FALSE);
    return;
  }
  CRichEditCtrl::OnKeyDown(ch, repeat, flags);
}

void KvMTextEditImp::OnKeyUp(UINT ch, UINT repeat, UINT flags) {
  // The control handles the release first, so the parent reads the selection as it is afterwards.
  // The mouse releases keep the same order.
  CRichEditCtrl::OnKeyUp(ch, repeat, flags);
  TellParent();
}

void KvMTextEditImp::OnLButtonUp(UINT flags, CPoint point) {
  CRichEditCtrl::OnLButtonUp(flags, point);
  TellParent();
}

void KvMTextEditImp::OnRButtonUp(UINT flags, CPoint point) {
  CRichEditCtrl::OnRButtonUp(flags, point);
  TellParent();
}

void KvMTextEditImp::OnLButtonDown(UINT flags, CPoint point) { CRichEditCtrl::OnLButtonDown(flags, point); }

void KvMTextEditImp::OnRButtonDown(UINT flags, CPoint point) { CRichEditCtrl::OnRButtonDown(flags, point); }
