// The text-style table and its records (shape files among them). No value checks: any value is stored.
#pragma once

#include "kit/KitDbExport.h"
#include "kit/OdDbSymbolTable.h"

class KVKITDB_API OdDbTextStyleTableRecord : public OdDbSymbolTableRecord {
  KIT_RX_DECLARE_MEMBERS(OdDbTextStyleTableRecord)
  KIT_RX_DECLARE_CREATE(OdDbTextStyleTableRecord)

 public:
  ~OdDbTextStyleTableRecord() override;

  bool isShapeFile() const noexcept { return m_shapeFile; }
  void setIsShapeFile(bool shapeFile) noexcept { m_shapeFile = shapeFile; }
  bool isVertical() const noexcept { return m_vertical; }
  void setIsVertical(bool vertical) noexcept { m_vertical = vertical; }
  double textSize() const noexcept { return m_textSize; }
  void setTextSize(double size) noexcept { m_textSize = size; }
  double xScale() const noexcept { return m_xScale; }
  void setXScale(double scale) noexcept { m_xScale = scale; }
  double obliquingAngle() const noexcept { return m_obliquingAngle; }
  void setObliquingAngle(double angle) noexcept { m_obliquingAngle = angle; }
  //! DXF 71 bit 2.
  bool isBackwards() const noexcept { return m_backwards; }
  void setIsBackwards(bool backwards) noexcept { m_backwards = backwards; }
  //! DXF 71 bit 4.
  bool isUpsideDown() const noexcept { return m_upsideDown; }
  void setIsUpsideDown(bool upsideDown) noexcept { m_upsideDown = upsideDown; }
  double priorSize() const noexcept { return m_priorSize; }
  void setPriorSize(double size) noexcept { m_priorSize = size; }
  const OdString& fileName() const noexcept { return m_fileName; }
  void setFileName(const OdString& name) { m_fileName = name; }
  const OdString& bigFontFileName() const noexcept { return m_bigFontFileName; }
  void setBigFontFileName(const OdString& name) { m_bigFontFileName = name; }
  //! The TrueType face and its attributes (empty typeface: none).
  void font(OdString& typeface, bool& bold, bool& italic, int& charset, int& pitchAndFamily) const;
  void setFont(const OdString& typeface, bool bold, bool italic, int charset, int pitchAndFamily);

 protected:
  OdDbTextStyleTableRecord();
  //! Files keep the shape files of complex linetypes as styles without a name: an empty name for a shape file.
  bool isSpecialName(const OdString& name) const override;

 private:
  bool m_shapeFile = false;
  bool m_vertical = false;
  bool m_backwards = false;
  bool m_upsideDown = false;
  double m_textSize = 0.0;
  double m_xScale = 1.0;
  double m_obliquingAngle = 0.0;
  double m_priorSize = 0.2;
  OdString m_fileName;
  OdString m_bigFontFileName;
  OdString m_typeface;
  bool m_bold = false;
  bool m_italic = false;
  int m_charset = 0;
  int m_pitchAndFamily = 0;
};

class KVKITDB_API OdDbTextStyleTable : public OdDbSymbolTable {
  KIT_RX_DECLARE_MEMBERS(OdDbTextStyleTable)
  KIT_RX_DECLARE_CREATE(OdDbTextStyleTable)

 public:
  ~OdDbTextStyleTable() override;

 protected:
  OdDbTextStyleTable();
  OdRxClass* recordClass() const override;
  //! Several shape files without a name.
  bool allowsDuplicate(const OdString& name) const override;
};

using OdDbTextStyleTablePtr = OdSmartPtr<OdDbTextStyleTable>;
using OdDbTextStyleTableRecordPtr = OdSmartPtr<OdDbTextStyleTableRecord>;
