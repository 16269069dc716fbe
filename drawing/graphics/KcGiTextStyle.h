// KcGiTextStyle: the font and its modifiers with which an entity hands a text to the geometry sink.
// The public class forwards to its implementation object KcGiImpTextStyle, which holds the values.
#pragma once

#include "drawing/runtime/KcRxObject.h"
#include "drawing/runtime/KcadErrorStatus.h"
#include "drawing/runtime/KvArx52Export.h"

#include "afx/core/afx.h"
#include "geometry/KcGePoint2d.h"

#include <cstdint>

// Named only as a pointer parameter of extents, so a declaration is enough and this header need
// not include the whole drawing interface.
class KcGiWorldDraw;

//! The values of a text style. A width factor of 1e-8 or less is stored as 1.0.
class KVARX52_API KcGiImpTextStyle {
 public:
  //! The kernel's default text font and big font, size 1, width factor 1, tracking 1.
  KcGiImpTextStyle();
  // Stores the given values; the typeface stays empty, so a TrueType font has to be chosen
  // afterwards with setFont.
  KcGiImpTextStyle(PCXSTR fontName, PCXSTR bigFontName, double textSize, double xScale, double obliquingAngle,
                   double trackingPercent, bool backward, bool upsideDown, bool vertical, bool overlined,
                   bool underlined);
  virtual ~KcGiImpTextStyle();

  virtual void setTextSize(double size);
  // The one numeric setter that may store something other than its argument.
  virtual void setXScale(double scale);
  virtual void setObliquingAngle(double angle);
  virtual void setTrackingPercent(double percent);
  virtual void setBackward(bool on);
  virtual void setUpsideDown(bool on);
  virtual void setVertical(bool on);
  virtual void setUnderlined(bool on);
  virtual void setOverlined(bool on);
  virtual void setFileName(PCXSTR name);
  virtual void setBigFontFileName(PCXSTR name);
  virtual double textSize() const;
  virtual double xScale() const;
  virtual double obliquingAngle() const;
  virtual double trackingPercent() const;
  virtual bool isBackward() const;
  virtual bool isUpsideDown() const;
  virtual bool isVertical() const;
  virtual bool isUnderlined() const;
  virtual bool isOverlined() const;
  virtual PCXSTR fileName() const;
  virtual PCXSTR bigFontFileName() const;
  //! (advance width of the string, text size); the flags, the int and the world draw are not used.
  virtual KcGePoint2d extents(PCXSTR text, bool penups, int length, bool raw, KcGiWorldDraw* worldDraw) const;
  // Sets the TrueType font, which takes precedence over the font files as long as the typeface is
  // not empty. The name is not checked against installed fonts, and the result is eOk in every
  // case.
  virtual Kcad::ErrorStatus setFont(PCXSTR typeface, bool bold, bool italic, std::int32_t charset,
                                    std::int32_t pitchAndFamily);
  // Hands back what setFont stored, through the references; before any setFont that is an empty
  // typeface, false, false, 0 and 0.
  virtual Kcad::ErrorStatus font(CString& typeface, bool& bold, bool& italic, std::int32_t& charset,
                                 std::int32_t& pitchAndFamily) const;

 private:
  // The two file names are used for measuring while m_typeface is empty, and are kept unchanged
  // while it is not.
  CString m_fileName;
  CString m_bigFontFileName;
  // Serves twice in extents: as the size given to the width functions and as the returned height.
  double m_textSize = 1.0;
  // Stays above 1e-8 for ordinary numbers, because the constructor and setXScale both filter what
  // they store.
  double m_xScale = 1.0;
  double m_obliquingAngle = 0.0;
  // A neutral value is 1.0, not 100, as the default shows.
  double m_trackingPercent = 1.0;
  // This flag and the four below are only stored and handed back by this class; whoever draws with
  // the style has to read and apply them.
  bool m_backward = false;
  bool m_upsideDown = false;
  bool m_vertical = false;
  bool m_overlined = false;
  bool m_underlined = false;
  // Doubles as the switch between the font kinds: empty means shape fonts, anything else TrueType.
  CString m_typeface;
  bool m_bold = false;
  bool m_italic = false;
  // Charset and pitch matter only together with a typeface; the shape-font branch of extents
  // ignores them.
  std::int32_t m_charset = 0;
  std::int32_t m_pitchAndFamily = 0;
};

// A style owns one implementation object from construction to destruction, and its accessors work
// on that object without keeping any value of their own. A rule such as the width factor filter
// therefore belongs in KcGiImpTextStyle, where calls through this class and calls through imp()
// both meet it.
class KVARX52_API KcGiTextStyle : public KcRxObject {
 public:
  // Pairs with KCRX_DEFINE_MEMBERS in the source file, which names KcRxObject as the parent class;
  // the two have to change together.
  KCRX_DECLARE_MEMBERS(KcGiTextStyle);

  KcGiTextStyle();
  //! The last string is not used.
  KcGiTextStyle(PCXSTR fontName, PCXSTR bigFontName, double textSize, double xScale, double obliquingAngle,
                double trackingPercent, bool backward, bool upsideDown, bool vertical, bool overlined, bool underlined,
                PCXSTR styleName = nullptr);
  ~KcGiTextStyle() override;
  // A member-wise copy would leave two styles deleting the same implementation object.
  KcGiTextStyle(const KcGiTextStyle&) = delete;
  KcGiTextStyle& operator=(const KcGiTextStyle&) = delete;

  //! A bare KcRxObject: the style is not copied.
  KcRxObject* clone() const override;

  void setTextSize(double size) { m_pImp->setTextSize(size); }
  // Reading back may give another number: setXScale(0.0) followed by xScale() yields 1.0.
  void setXScale(double scale) { m_pImp->setXScale(scale); }
  void setObliquingAngle(double angle) { m_pImp->setObliquingAngle(angle); }
  void setTrackingPercent(double percent) { m_pImp->setTrackingPercent(percent); }
  void setBackward(bool on) { m_pImp->setBackward(on); }
  void setUpsideDown(bool on) { m_pImp->setUpsideDown(on); }
  void setVertical(bool on) { m_pImp->setVertical(on); }
  void setUnderlined(bool on) { m_pImp->setUnderlined(on); }
  void setOverlined(bool on) { m_pImp->setOverlined(on); }
  void setFileName(PCXSTR name) { m_pImp->setFileName(name); }
  void setBigFontFileName(PCXSTR name) { m_pImp->setBigFontFileName(name); }
  double textSize() const { return m_pImp->textSize(); }
  double xScale() const { return m_pImp->xScale(); }
  double obliquingAngle() const { return m_pImp->obliquingAngle(); }
  double trackingPercent() const { return m_pImp->trackingPercent(); }
  bool isBackward() const { return m_pImp->isBackward(); }
  bool isUpsideDown() const { return m_pImp->isUpsideDown(); }
  bool isVertical() const { return m_pImp->isVertical(); }
  bool isUnderlined() const { return m_pImp->isUnderlined(); }
  bool isOverlined() const { return m_pImp->isOverlined(); }
  // The text belongs to the implementation object, so the pointer must not outlive this style.
  PCXSTR fileName() const { return m_pImp->fileName(); }
  PCXSTR bigFontFileName() const { return m_pImp->bigFontFileName(); }
  KcGePoint2d extents(PCXSTR text, bool penups, int length, bool raw, KcGiWorldDraw* worldDraw) const {
    return m_pImp->extents(text, penups, length, raw, worldDraw);
  }
  Kcad::ErrorStatus setFont(PCXSTR typeface, bool bold, bool italic, std::int32_t charset,
                            std::int32_t pitchAndFamily) {
    return m_pImp->setFont(typeface, bold, italic, charset, pitchAndFamily);
  }
  Kcad::ErrorStatus font(CString& typeface, bool& bold, bool& italic, std::int32_t& charset,
                         std::int32_t& pitchAndFamily) const {
    return m_pImp->font(typeface, bold, italic, charset, pitchAndFamily);
  }
  //! Loads nothing; 0.
  Kcad::ErrorStatus loadStyleRec() const { return Kcad::eOk; }

  // Lends the object without giving up ownership; the caller must not delete it. It is not const
  // even when the style is, so a change made through it alters the style itself.
  KcGiImpTextStyle* imp() const { return m_pImp; }

 private:
  // Set by both constructors and not replaced afterwards, which is why the forwarding methods use
  // it without a null check.
  KcGiImpTextStyle* m_pImp;
};
