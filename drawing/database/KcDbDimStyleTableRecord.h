// KcDbDimStyleTableRecord: a dimension style: a named record of the dimension style table that holds
// one value for every dimension variable (sizes, units, colours, text style, arrowhead blocks,
// flags). A dimension takes from its style every value it does not override.
#pragma once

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

  // The variables by name. Getters run the read check, setters the write check, store the value
  // unchecked and answer 0.
  virtual std::int32_t dimadec() const;
  virtual bool dimalt() const;
  virtual std::int32_t dimaltd() const;
  virtual double dimaltf() const;
  virtual double dimaltrnd() const;
  virtual std::int32_t dimalttd() const;
  virtual std::int32_t dimalttz() const;
  virtual std::int32_t dimaltu() const;
  virtual std::int32_t dimaltz() const;
  virtual double dimasz() const;
  virtual std::int32_t dimatfit() const;
  virtual std::int32_t dimaunit() const;
  virtual std::int32_t dimazin() const;
  virtual KcDbObjectId dimblk() const;
  virtual KcDbObjectId dimblk1() const;
  virtual KcDbObjectId dimblk2() const;
  virtual double dimcen() const;
  virtual KcCmColor dimclrd() const;
  virtual KcCmColor dimclre() const;
  virtual KcCmColor dimclrt() const;
  virtual std::int32_t dimdec() const;
  virtual double dimdle() const;
  virtual double dimdli() const;
  virtual double dimexe() const;
  virtual double dimexo() const;
  virtual std::int32_t dimfrac() const;
  virtual double dimgap() const;
  virtual std::int32_t dimjust() const;
  virtual KcDbObjectId dimldrblk() const;
  virtual double dimlfac() const;
  virtual bool dimlim() const;
  virtual std::int32_t dimlunit() const;
  virtual std::int32_t dimlwd() const;
  virtual std::int32_t dimlwe() const;
  virtual double dimrnd() const;
  virtual bool dimsah() const;
  virtual double dimscale() const;
  virtual bool dimsd1() const;
  virtual bool dimsd2() const;
  virtual bool dimse1() const;
  virtual bool dimse2() const;
  virtual bool dimsoxd() const;
  virtual std::int32_t dimtad() const;
  virtual std::int32_t dimtdec() const;
  virtual double dimtfac() const;
  virtual bool dimtih() const;
  virtual bool dimtix() const;
  virtual double dimtm() const;
  virtual std::int32_t dimtmove() const;
  virtual bool dimtofl() const;
  virtual bool dimtoh() const;
  virtual bool dimtol() const;
  virtual std::int32_t dimtolj() const;
  virtual double dimtp() const;
  virtual double dimtsz() const;
  virtual double dimtvp() const;
  virtual KcDbObjectId dimtxsty() const;
  virtual double dimtxt() const;
  virtual std::int32_t dimtzin() const;
  virtual bool dimupt() const;
  virtual std::int32_t dimzin() const;
  virtual bool dimfxlon() const;
  virtual double dimfxl() const;
  virtual KcDbObjectId dimltype() const;
  virtual KcDbObjectId dimltex1() const;
  virtual KcDbObjectId dimltex2() const;
  virtual std::int32_t dimarcsym() const;
  virtual Kcad::ErrorStatus setDimadec(std::int32_t v);
  virtual Kcad::ErrorStatus setDimalt(bool v);
  virtual Kcad::ErrorStatus setDimaltd(std::int32_t v);
  virtual Kcad::ErrorStatus setDimaltf(double v);
  virtual Kcad::ErrorStatus setDimaltrnd(double v);
  virtual Kcad::ErrorStatus setDimalttd(std::int32_t v);
  virtual Kcad::ErrorStatus setDimalttz(std::int32_t v);
  virtual Kcad::ErrorStatus setDimaltu(std::int32_t v);
  virtual Kcad::ErrorStatus setDimaltz(std::int32_t v);
  virtual Kcad::ErrorStatus setDimasz(double v);
  virtual Kcad::ErrorStatus setDimatfit(std::int32_t v);
  virtual Kcad::ErrorStatus setDimaunit(std::int32_t v);
  virtual Kcad::ErrorStatus setDimazin(std::int32_t v);
  virtual Kcad::ErrorStatus setDimblk(KcDbObjectId v);
  virtual Kcad::ErrorStatus setDimblk1(KcDbObjectId v);
  virtual Kcad::ErrorStatus setDimblk2(KcDbObjectId v);
  virtual Kcad::ErrorStatus setDimcen(double v);
  virtual Kcad::ErrorStatus setDimclrd(const KcCmColor& v);
  virtual Kcad::ErrorStatus setDimclre(const KcCmColor& v);
  virtual Kcad::ErrorStatus setDimclrt(const KcCmColor& v);
  virtual Kcad::ErrorStatus setDimdec(std::int32_t v);
  virtual Kcad::ErrorStatus setDimdle(double v);
  virtual Kcad::ErrorStatus setDimdli(double v);
  virtual Kcad::ErrorStatus setDimexe(double v);
  virtual Kcad::ErrorStatus setDimexo(double v);
  virtual Kcad::ErrorStatus setDimfrac(std::int32_t v);
  virtual Kcad::ErrorStatus setDimgap(double v);
  virtual Kcad::ErrorStatus setDimjust(std::int32_t v);
  virtual Kcad::ErrorStatus setDimldrblk(KcDbObjectId v);
  virtual Kcad::ErrorStatus setDimlfac(double v);
  virtual Kcad::ErrorStatus setDimlim(bool v);
  virtual Kcad::ErrorStatus setDimlunit(std::int32_t v);
  virtual Kcad::ErrorStatus setDimlwd(std::int32_t v);
  virtual Kcad::ErrorStatus setDimlwe(std::int32_t v);
  virtual Kcad::ErrorStatus setDimpost(const XCHAR* v);
  virtual Kcad::ErrorStatus setDimrnd(double v);
  virtual Kcad::ErrorStatus setDimsah(bool v);
  virtual Kcad::ErrorStatus setDimscale(double v);
  virtual Kcad::ErrorStatus setDimsd1(bool v);
  virtual Kcad::ErrorStatus setDimsd2(bool v);
  virtual Kcad::ErrorStatus setDimse1(bool v);
  virtual Kcad::ErrorStatus setDimse2(bool v);
  virtual Kcad::ErrorStatus setDimsoxd(bool v);
  virtual Kcad::ErrorStatus setDimtad(std::int32_t v);
  virtual Kcad::ErrorStatus setDimtdec(std::int32_t v);
  virtual Kcad::ErrorStatus setDimtfac(double v);
  virtual Kcad::ErrorStatus setDimtih(bool v);
  virtual Kcad::ErrorStatus setDimtix(bool v);
  virtual Kcad::ErrorStatus setDimtm(double v);
  virtual Kcad::ErrorStatus setDimtmove(std::int32_t v);
  virtual Kcad::ErrorStatus setDimtofl(bool v);
  virtual Kcad::ErrorStatus setDimtoh(bool v);
  virtual Kcad::ErrorStatus setDimtol(bool v);
  virtual Kcad::ErrorStatus setDimtolj(std::int32_t v);
  virtual Kcad::ErrorStatus setDimtp(double v);
  virtual Kcad::ErrorStatus setDimtsz(double v);
  virtual Kcad::ErrorStatus setDimtvp(double v);
  virtual Kcad::ErrorStatus setDimtxsty(KcDbObjectId v);
  virtual Kcad::ErrorStatus setDimtxt(double v);
  virtual Kcad::ErrorStatus setDimtzin(std::int32_t v);
  virtual Kcad::ErrorStatus setDimupt(bool v);
  virtual Kcad::ErrorStatus setDimzin(std::int32_t v);
  virtual Kcad::ErrorStatus setDimfxlon(bool v);
  virtual Kcad::ErrorStatus setDimfxl(double v);
  virtual Kcad::ErrorStatus setDimltype(KcDbObjectId v);
  virtual Kcad::ErrorStatus setDimltex1(KcDbObjectId v);
  virtual Kcad::ErrorStatus setDimltex2(KcDbObjectId v);
  virtual Kcad::ErrorStatus setDimarcsym(std::int32_t v);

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
