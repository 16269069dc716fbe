// KcDbDimStyleTableRecord: a dimension style: a named record of the dimension style table that holds
// one value for every dimension variable (sizes, units, colours, text style, arrowhead blocks,
// flags). A dimension takes from its style every value it does not override.
#pragma once

#include "drawing/database/KcDbDimStyleVars.h"
#include "drawing/database/KcDbSymbolTableRecord.h"
#include "drawing/runtime/KcCmColor.h"

#include <cstdint>

class KcDbDimStyleTable;
class KcDbDimStyleTableRecordImp;

class KVARX52_API KcDbDimStyleTableRecord : public KcDbSymbolTableRecord {
 public:
  KCRX_DECLARE_MEMBERS(KcDbDimStyleTableRecord);
  using TableType = KcDbDimStyleTable;

  //! Every variable at its default.
  KcDbDimStyleTableRecord();
  ~KcDbDimStyleTableRecord() override;

  KcDbDimStyleTableRecordImp* GetDimStyleImp() const { return m_pDimStyleImp; }

  // The variables by name (the table of KcDbDimStyleVars.h). Getters run the read check, setters the
  // write check, store the value unchecked and answer 0.
  KC_DIMSTYLE_VARS(KC_DIMVAR_DECLARE_NAMED)
  virtual Kcad::ErrorStatus setDimpost(const XCHAR* v);

  const XCHAR* dimapost() const;
  Kcad::ErrorStatus setDimapost(const XCHAR* v);
  XCHAR dimdsep() const;
  Kcad::ErrorStatus setDimdsep(XCHAR v);
  const XCHAR* dimpost() const;
  std::int32_t dimfit() const;
  Kcad::ErrorStatus setDimfit(std::int32_t v);
  std::int32_t dimunit() const;
  Kcad::ErrorStatus setDimunit(std::int32_t v);

  // Arrowhead and leader blocks by name, kept beside the ids until the blocks are resolved.
  const XCHAR* getDimblk() const;
  const XCHAR* getDimblk1() const;
  const XCHAR* getDimblk2() const;
  const XCHAR* getDimldrblk() const;
  Kcad::ErrorStatus setDimblk(const XCHAR* v);
  Kcad::ErrorStatus setDimblk1(const XCHAR* v);
  Kcad::ErrorStatus setDimblk2(const XCHAR* v);
  Kcad::ErrorStatus setDimldrblk(const XCHAR* v);

  // By DXF group code; the setters run the write check even for a code they do not serve.
  std::int32_t GetDimVarInt(int code) const;
  void SetDimVarInt(int code, std::int32_t value);
  double GetDimVarDouble(int code) const;
  void SetDimVarDouble(int code, double value);
  KcDbObjectId GetDimVarObjectId(int code) const;
  void SetDimVarObjectId(int code, const KcDbObjectId& value);
  CString GetDimVarString(int code) const;
  void SetDimVarString(int code, const XCHAR* value);

  //! Read check, then the seeded variables from the database's header variables.
  void ReadSysVar(KcDbDatabase* database);

  //! The name, every variable in storage order, DIMFIT and DIMUNIT, then (by entity version) the
  //! fixed extension lines, the linetypes, the block names and the arc symbol.
  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer) override;
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const override;

 private:
  KcDbDimStyleTableRecordImp* m_pDimStyleImp;
};
