// The linetype table and its records: dashes with their shapes and texts.
#pragma once

#include "kit/KitDbExport.h"
#include "kit/OdDbSymbolTable.h"
#include "kit/OdGeVector2d.h"

#include <vector>

// The per-dash getters and setters all go through dash(index), so the range check sits in one
// place and an accessor added here should use it too. The pattern length, comments and fit flag
// are separate fields that no per-dash setter touches.
class KVKITDB_API OdDbLinetypeTableRecord : public OdDbSymbolTableRecord {
  KIT_RX_DECLARE_MEMBERS(OdDbLinetypeTableRecord)
  KIT_RX_DECLARE_CREATE(OdDbLinetypeTableRecord)

 public:
  ~OdDbLinetypeTableRecord() override;

  const OdString& comments() const noexcept { return m_comments; }
  void setComments(const OdString& comments) { m_comments = comments; }
  // The count is the vector's size rather than a stored field, so it cannot drift from the dashes.
  // With 3 dashes the valid indices are 0 to 2; with none, every index is refused.
  int numDashes() const noexcept { return static_cast<int>(m_dashes.size()); }
  //! Keeps the existing dashes and appends zeroed ones (or drops the last ones); a negative count
  //! throws OdError(eInvalidInput).
  void setNumDashes(int count);
  double patternLength() const noexcept { return m_patternLength; }
  // Stored as given, with no check against the dashes. Changing a dash from 0.5 to 0.75 through
  // setDashLengthAt leaves this total as it was, so a caller that edits lengths must set it as
  // well.
  void setPatternLength(double length) noexcept { m_patternLength = length; }
  bool isScaledToFit() const noexcept { return m_scaledToFit; }
  void setIsScaledToFit(bool scaledToFit) noexcept { m_scaledToFit = scaledToFit; }

  // Per dash; an index outside 0 … numDashes() − 1 throws OdError(eInvalidIndex).
  double dashLengthAt(int index) const { return dash(index).length; }
  void setDashLengthAt(int index, double length) { dash(index).length = length; }
  OdDbObjectId shapeStyleAt(int index) const { return dash(index).style; }
  void setShapeStyleAt(int index, OdDbObjectId style) { dash(index).style = style; }
  OdUInt16 shapeNumberAt(int index) const { return dash(index).shapeNumber; }
  void setShapeNumberAt(int index, OdUInt16 number) { dash(index).shapeNumber = number; }
  OdGeVector2d shapeOffsetAt(int index) const { return dash(index).offset; }
  void setShapeOffsetAt(int index, const OdGeVector2d& offset) { dash(index).offset = offset; }
  double shapeScaleAt(int index) const { return dash(index).scale; }
  void setShapeScaleAt(int index, double scale) { dash(index).scale = scale; }
  bool shapeIsUcsOrientedAt(int index) const { return dash(index).ucsOriented; }
  void setShapeIsUcsOrientedAt(int index, bool ucsOriented) { dash(index).ucsOriented = ucsOriented; }
  double shapeRotationAt(int index) const { return dash(index).rotation; }
  void setShapeRotationAt(int index, double rotation) { dash(index).rotation = rotation; }
  // The reference points into the dash's own storage. Copy the string before calling setNumDashes,
  // since resizing can move or destroy the dash.
  const OdString& textAt(int index) const { return dash(index).text; }
  void setTextAt(int index, const OdString& text) { dash(index).text = text; }

 protected:
  OdDbLinetypeTableRecord();
  //! "ByLayer", "ByBlock" and "Continuous" of its database.
  bool isProtected() const override;

 private:
  struct Dash {
    double length = 0.0;
    OdDbObjectId style;
    OdUInt16 shapeNumber = 0;
    OdGeVector2d offset;
    // Starts at 0, not 1, so a dash that gets a shape or text also needs its scale set.
    double scale = 0.0;
    bool ucsOriented = false;
    double rotation = 0.0;
    OdString text;
  };
  // The setters write through this reference; the const overload below serves the getters.
  Dash& dash(int index);
  const Dash& dash(int index) const;

  OdString m_comments;
  double m_patternLength = 0.0;
  bool m_scaledToFit = false;
  std::vector<Dash> m_dashes;
};

class KVKITDB_API OdDbLinetypeTable : public OdDbSymbolTable {
  KIT_RX_DECLARE_MEMBERS(OdDbLinetypeTable)
  KIT_RX_DECLARE_CREATE(OdDbLinetypeTable)

 public:
  ~OdDbLinetypeTable() override;

 protected:
  OdDbLinetypeTable();
  // Ties this table to its record type by overriding the base table's virtual.
  OdRxClass* recordClass() const override;
};

using OdDbLinetypeTablePtr = OdSmartPtr<OdDbLinetypeTable>;
using OdDbLinetypeTableRecordPtr = OdSmartPtr<OdDbLinetypeTableRecord>;
