// KcDbLinetypeTableRecordImp: how a linetype breaks a line: the pattern kind, the dash elements
// (dashes and gaps, texts and shapes), the pattern length, the description and scaled-to-fit.
#pragma once

#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KvArx52Export.h"

#include "geometry/KcGeVector2d.h"

#include "base/UseMemPoolBaseObject.h"

#include "afx/core/afx.h"

#include <cstdint>
#include <vector>

class KcDbDwgFiler;

//! One element of a linetype's pattern.
struct KcDbLinetypeDashElement {
  //! The element kinds.
  enum : std::int32_t { kEnd = 0, kDash = 1, kText = 2, kShape = 3 };

  std::int32_t m_nKind = kDash;
  double m_dLength = 0.0;     //!< positive a dash, negative a gap
  CString m_text;             //!< kind 2
  KcDbHardPointerId m_style;  //!< text style of a text or shape element
  double m_dScale = 1.0;
  std::int32_t m_nNotUcsOriented = 1;  //!< non-zero: oriented with the line, not the UCS
  double m_dRotation = 0.0;
  KcGeVector2d m_offset;
  std::int32_t m_nShapeNumber = 0;  //!< kind 3
};

class KVARX52_API KcDbLinetypeTableRecordImp : public UseMemPoolBaseObject {
 public:
  //! The pattern kinds.
  enum : std::int32_t { kPatternDashes = 0, kPatternContinuous = 3 };
  using Elements = std::vector<KcDbLinetypeDashElement>;

  KcDbLinetypeTableRecordImp();
  ~KcDbLinetypeTableRecordImp() override;
  KcDbLinetypeTableRecordImp(const KcDbLinetypeTableRecordImp&) = delete;
  KcDbLinetypeTableRecordImp& operator=(const KcDbLinetypeTableRecordImp&) = delete;

  std::int32_t patternKind() const { return m_nPatternKind; }
  //! The kinds a new drawing's standard linetypes take: 1 by layer, 2 by block, 3 continuous.
  void setPatternKind(std::int32_t kind) { m_nPatternKind = kind; }
  const CString& description() const { return m_description; }
  void setDescription(const CString& text) { m_description = text; }
  double patternLength() const { return m_dPatternLength; }
  void setPatternLength(double length) { m_dPatternLength = length; }
  bool isScaledToFit() const { return m_nScaledToFit != 0; }
  void setIsScaledToFit(bool on) { m_nScaledToFit = on ? 1 : 0; }

  int numDashes() const { return static_cast<int>(m_elements.size()); }
  //! A new count empties the list; n > 0 makes n alternating dashes and gaps of length 1, n <= 0 a
  //! continuous linetype.
  void setNumDashes(int count);
  //! The element at a valid index, else null.
  KcDbLinetypeDashElement* elementAt(int index);
  const KcDbLinetypeDashElement* elementAt(int index) const;
  //! A zero length is stored as 1e-10 (a dot); the element becomes a plain dash.
  void setDashLengthAt(int index, double length);
  //! Only for n > 0: the element becomes a shape with that number.
  void setShapeNumberAt(int index, std::int32_t number);
  //! The element becomes a text element; false for an invalid index or an empty text.
  bool setTextAt(int index, PCXSTR text);

  //! Null unless the pattern is made of dashes; otherwise the elements, with `allPlain` telling
  //! whether none of them is a text or a shape.
  const Elements* dashElements(bool& allPlain);

  void dwgOutFields(KcDbDwgFiler* filer) const;
  void dwgInFields(KcDbDwgFiler* filer);

 private:
  std::int32_t m_nPatternKind = kPatternContinuous;
  std::uint8_t m_nAllPlain = 1;
  CString m_description;
  Elements m_elements;
  double m_dPatternLength = 1.0;
  std::uint8_t m_nScaledToFit = 0;
  std::uint8_t m_nElementsChanged = 0;
};
