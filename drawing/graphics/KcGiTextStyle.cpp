// KcGiTextStyle and KcGiImpTextStyle: the values of a text style and the measuring of a string with
// the kernel's shape-font or TrueType widths.
#include "drawing/graphics/KcGiTextStyle.h"

#include "kernel/fonts/KvShxFilesManage.h"

#include "afx/core/afxcodepage.h"
#include "base/KvBaseDll.h"

namespace {

// The comparison is inclusive and has no lower end, so zero and negative factors fall under it
// too: 0.8 stays 0.8, while 0.0 and -2.0 both become 1.0. Mirroring therefore cannot be asked for
// with a negative factor; the backward flag is stored separately.
constexpr double kSmallestXScale = 1e-8;

double usableXScale(double scale) { return scale <= kSmallestXScale ? 1.0 : scale; }

}  // namespace

// Only the two font names are set here; the rest comes from the member initialisers in the class.
// The typeface starts empty, so a default style is measured with shape fonts until setFont names a
// typeface.
KcGiImpTextStyle::KcGiImpTextStyle()
    : m_fileName(Kv::ShxFilesManager()->GetDefTxtShx()), m_bigFontFileName(Kv::ShxFilesManager()->GetDefBigTxtShx()) {}

// Null names turn into empty strings, and the width factor passes the same filter as in setXScale,
// so both routes keep one rule. The other numbers are stored as given. Five bools stand side by
// side with overlined before underlined, so swapped arguments would still compile.
KcGiImpTextStyle::KcGiImpTextStyle(PCXSTR fontName, PCXSTR bigFontName, double textSize, double xScale,
                                   double obliquingAngle, double trackingPercent, bool backward, bool upsideDown,
                                   bool vertical, bool overlined, bool underlined)
    : m_fileName(fontName ? fontName : u""),
      m_bigFontFileName(bigFontName ? bigFontName : u""),
      m_textSize(textSize),
      m_xScale(usableXScale(xScale)),
      m_obliquingAngle(obliquingAngle),
      m_trackingPercent(trackingPercent),
      m_backward(backward),
      m_upsideDown(upsideDown),
      m_vertical(vertical),
      m_overlined(overlined),
      m_underlined(underlined) {}

KcGiImpTextStyle::~KcGiImpTextStyle() = default;

void KcGiImpTextStyle::setTextSize(double size) { m_textSize = size; }
void KcGiImpTextStyle::setXScale(double scale) { m_xScale = usableXScale(scale); }
void KcGiImpTextStyle::setObliquingAngle(double angle) { m_obliquingAngle = angle; }
void KcGiImpTextStyle::setTrackingPercent(double percent) { m_trackingPercent = percent; }
void KcGiImpTextStyle::setBackward(bool on) { m_backward = on; }
void KcGiImpTextStyle::setUpsideDown(bool on) { m_upsideDown = on; }
void KcGiImpTextStyle::setVertical(bool on) { m_vertical = on; }
void KcGiImpTextStyle::setUnderlined(bool on) { m_underlined = on; }
void KcGiImpTextStyle::setOverlined(bool on) { m_overlined = on; }
// Null is stored as an empty string, which keeps fileName() usable without a special case. Nothing
// is looked up here; extents turns the name into a font id when it measures.
void KcGiImpTextStyle::setFileName(PCXSTR name) { m_fileName = name ? name : u""; }
void KcGiImpTextStyle::setBigFontFileName(PCXSTR name) { m_bigFontFileName = name ? name : u""; }
double KcGiImpTextStyle::textSize() const { return m_textSize; }
double KcGiImpTextStyle::xScale() const { return m_xScale; }
double KcGiImpTextStyle::obliquingAngle() const { return m_obliquingAngle; }
double KcGiImpTextStyle::trackingPercent() const { return m_trackingPercent; }
bool KcGiImpTextStyle::isBackward() const { return m_backward; }
bool KcGiImpTextStyle::isUpsideDown() const { return m_upsideDown; }
bool KcGiImpTextStyle::isVertical() const { return m_vertical; }
bool KcGiImpTextStyle::isUnderlined() const { return m_underlined; }
bool KcGiImpTextStyle::isOverlined() const { return m_overlined; }
// Returns the member's own text, not a copy, so a caller that needs the name after the next
// setFileName or after the style is gone has to copy it.
PCXSTR KcGiImpTextStyle::fileName() const { return m_fileName.GetString(); }
PCXSTR KcGiImpTextStyle::bigFontFileName() const { return m_bigFontFileName.GetString(); }

KcGePoint2d KcGiImpTextStyle::extents(PCXSTR text, bool, int, bool, KcGiWorldDraw*) const {
  // Both width functions take narrow text, so the string is first converted to the application's
  // code page. A null text is measured as an empty one.
  const CStringA narrow = afx::ToMulti(CString(text ? text : u""), Kv::GetAppCodePage());
  KvShxFilesManage* fonts = Kv::ShxFilesManager();
  double width = 0.0;
  // An empty typeface is the only thing that selects the shape fonts; the font file names play no
  // part in the choice.
  if (m_typeface.IsEmpty()) {
    // The ids are looked up from the names on every call, so a name changed between two calls
    // counts at the next measuring.
    width = fonts->ComputeShxTextWidth(narrow.GetString(), fonts->GetIdForShxFileName(m_fileName.GetString()),
                                       fonts->GetIdForShxFileName(m_bigFontFileName.GetString()), m_textSize, m_xScale,
                                       true);
  } else {
    // Bold, charset and pitch go into this measuring, italic does not. Obliquing angle, tracking
    // and the backward, upside-down and vertical flags reach neither branch, so changing them
    // leaves the width as it was.
    width = fonts->ComputeTrueTypeTextWidth(narrow.GetString(), m_typeface.GetString(), m_bold, m_charset,
                                            m_pitchAndFamily, m_textSize, m_xScale);
  }
  // The second value does not depend on the string: with a text size of 2.5 it is 2.5 even for an
  // empty text.
  return KcGePoint2d(width, m_textSize);
}

Kcad::ErrorStatus KcGiImpTextStyle::setFont(PCXSTR typeface, bool bold, bool italic, std::int32_t charset,
                                            std::int32_t pitchAndFamily) {
  // Null or empty puts the style back on its shape fonts, whose file names were kept all along.
  m_typeface = typeface ? typeface : u"";
  m_bold = bold;
  m_italic = italic;
  m_charset = charset;
  m_pitchAndFamily = pitchAndFamily;
  return Kcad::eOk;
}

// All five arguments are overwritten on every call. An empty typeface in the result means that the
// style uses its shape fonts.
Kcad::ErrorStatus KcGiImpTextStyle::font(CString& typeface, bool& bold, bool& italic, std::int32_t& charset,
                                         std::int32_t& pitchAndFamily) const {
  typeface = m_typeface;
  bold = m_bold;
  italic = m_italic;
  charset = m_charset;
  pitchAndFamily = m_pitchAndFamily;
  return Kcad::eOk;
}

KCRX_DEFINE_MEMBERS(KcGiTextStyle, KcRxObject, nullptr)

KcGiTextStyle::KcGiTextStyle() : m_pImp(new KcGiImpTextStyle()) {}

KcGiTextStyle::KcGiTextStyle(PCXSTR fontName, PCXSTR bigFontName, double textSize, double xScale, double obliquingAngle,
                             double trackingPercent, bool backward, bool upsideDown, bool vertical, bool overlined,
                             bool underlined, PCXSTR)
    : m_pImp(new KcGiImpTextStyle(fontName, bigFontName, textSize, xScale, obliquingAngle, trackingPercent, backward,
                                  upsideDown, vertical, overlined, underlined)) {}

// The style is the sole owner of its implementation object, so a pointer obtained from imp() ends
// here.
KcGiTextStyle::~KcGiTextStyle() { delete m_pImp; }

KcRxObject* KcGiTextStyle::clone() const { return new KcRxObject(); }
