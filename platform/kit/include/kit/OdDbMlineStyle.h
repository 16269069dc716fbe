// OdDbMlineStyle: a multiline style (name, description, caps, miters, fill and up to 16 elements in
// insertion order); OdDbPlaceHolder: the entries of the plot-style-name dictionary.
#pragma once

#include "kit/KitDbExport.h"
#include "kit/OdCmColor.h"
#include "kit/OdDbObject.h"

#include <vector>

class KVKITDB_API OdDbMlineStyle : public OdDbObject {
  KIT_RX_DECLARE_MEMBERS(OdDbMlineStyle)
  KIT_RX_DECLARE_CREATE(OdDbMlineStyle)

 public:
  //! Bits of the style flags (DXF 70).
  enum Flags : int {
    kFillOn = 1,
    kShowMiters = 2,
    kStartSquareCap = 16,
    kStartInnerArcs = 32,
    kStartRoundCap = 64,
    kEndSquareCap = 256,
    kEndInnerArcs = 512,
    kEndRoundCap = 1024
  };
  static constexpr int kMaxElements = 16;

  ~OdDbMlineStyle() override;

  //! Start and end angles 90°, flags cleared, fill colour by layer, empty name and description, no
  //! elements.
  void initMlineStyle();

  const OdString& name() const noexcept { return m_name; }
  //! At most 31 characters of a symbol name (letters, digits, "$", "-", "_", also beyond ASCII); else
  //! OdError(eInvalidInput).
  void setName(const OdString& name);
  //! For readers: no checks.
  void setNameUnchecked(const OdString& name) { m_name = name; }
  const OdString& description() const noexcept { return m_description; }
  //! At most 255 characters; else OdError(eInvalidInput).
  void setDescription(const OdString& description);

  bool showMiters() const noexcept { return flag(kShowMiters); }
  void setShowMiters(bool on) noexcept { setFlag(kShowMiters, on); }
  bool startSquareCap() const noexcept { return flag(kStartSquareCap); }
  void setStartSquareCap(bool on) noexcept { setFlag(kStartSquareCap, on); }
  bool startRoundCap() const noexcept { return flag(kStartRoundCap); }
  void setStartRoundCap(bool on) noexcept { setFlag(kStartRoundCap, on); }
  bool startInnerArcs() const noexcept { return flag(kStartInnerArcs); }
  void setStartInnerArcs(bool on) noexcept { setFlag(kStartInnerArcs, on); }
  bool endSquareCap() const noexcept { return flag(kEndSquareCap); }
  void setEndSquareCap(bool on) noexcept { setFlag(kEndSquareCap, on); }
  bool endRoundCap() const noexcept { return flag(kEndRoundCap); }
  void setEndRoundCap(bool on) noexcept { setFlag(kEndRoundCap, on); }
  bool endInnerArcs() const noexcept { return flag(kEndInnerArcs); }
  void setEndInnerArcs(bool on) noexcept { setFlag(kEndInnerArcs, on); }
  bool filled() const noexcept { return flag(kFillOn); }
  void setFilled(bool on) noexcept { setFlag(kFillOn, on); }
  const OdCmColor& fillColor() const noexcept { return m_fillColor; }
  void setFillColor(const OdCmColor& color) { m_fillColor = color; }
  int flags() const noexcept { return m_flags; }
  //! For readers.
  void setFlags(int flags) noexcept { m_flags = flags; }

  //! Radians.
  double startAngle() const noexcept { return m_startAngle; }
  double endAngle() const noexcept { return m_endAngle; }
  //! 10°–170° (within 1e-10); else OdError(eOutOfRange).
  void setStartAngle(double angle);
  void setEndAngle(double angle);

  int numElements() const noexcept { return static_cast<int>(m_elements.size()); }
  //! An index outside the elements throws OdError(eInvalidIndex).
  void getElementAt(int index, double& offset, OdCmColor& color, OdDbObjectId& linetypeId) const;
  //! Appends an element and answers its index. A 17th element or a non-finite offset throws
  //! OdError(eInvalidInput). With checkIfReferenced the linetype must be a live linetype record of the
  //! style's database (null means by layer); else OdError(eInvalidInput).
  int addElement(double offset, const OdCmColor& color, OdDbObjectId linetypeId, bool checkIfReferenced = true);
  //! An index outside the elements throws OdError(eInvalidIndex).
  void removeElementAt(int index);

 protected:
  OdDbMlineStyle();

 private:
  struct Element {
    double offset;
    OdCmColor color;
    OdDbObjectId linetype;
  };
  bool flag(int bit) const noexcept { return (m_flags & bit) != 0; }
  void setFlag(int bit, bool on) noexcept { m_flags = on ? (m_flags | bit) : (m_flags & ~bit); }

  OdString m_name;
  OdString m_description;
  int m_flags = 0;
  OdCmColor m_fillColor;
  double m_startAngle = 0.0;
  double m_endAngle = 0.0;
  std::vector<Element> m_elements;
};

//! A place-holder object (entries of the plot-style-name dictionary).
class KVKITDB_API OdDbPlaceHolder : public OdDbObject {
  KIT_RX_DECLARE_MEMBERS(OdDbPlaceHolder)
  KIT_RX_DECLARE_CREATE(OdDbPlaceHolder)

 public:
  ~OdDbPlaceHolder() override;

 protected:
  OdDbPlaceHolder();
};

using OdDbMlineStylePtr = OdSmartPtr<OdDbMlineStyle>;
using OdDbPlaceHolderPtr = OdSmartPtr<OdDbPlaceHolder>;
