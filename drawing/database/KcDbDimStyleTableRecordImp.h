// KcDbDimStyleTableRecordImp: the storage of every dimension variable of a dimension style with its
// default, the accessors by name and by DXF group code, the filing and the seeding from a
// database's header variables.
#pragma once

#include "drawing/runtime/KcCmColor.h"
#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KcadErrorStatus.h"
#include "drawing/runtime/KvArx52Export.h"

#include "base/UseMemPoolBaseObject.h"

#include "afx/core/afx.h"

#include <cstdint>

class KcDbDatabase;
class KcDbDwgFiler;

class KVARX52_API KcDbDimStyleTableRecordImp : public UseMemPoolBaseObject {
 public:
  KcDbDimStyleTableRecordImp();
  ~KcDbDimStyleTableRecordImp() override;
  KcDbDimStyleTableRecordImp(const KcDbDimStyleTableRecordImp&) = delete;
  KcDbDimStyleTableRecordImp& operator=(const KcDbDimStyleTableRecordImp&) = delete;

  // The variables by name: the getters in alphabetical order, then the later variables; the setters
  // in the same order (with DIMPOST's), each storing the value unchecked and answering 0.
  virtual std::int32_t dimadec() const { return m_dimadec; }
  virtual bool dimalt() const { return m_dimalt; }
  virtual std::int32_t dimaltd() const { return m_dimaltd; }
  virtual double dimaltf() const { return m_dimaltf; }
  virtual double dimaltrnd() const { return m_dimaltrnd; }
  virtual std::int32_t dimalttd() const { return m_dimalttd; }
  virtual std::int32_t dimalttz() const { return m_dimalttz; }
  virtual std::int32_t dimaltu() const { return m_dimaltu; }
  virtual std::int32_t dimaltz() const { return m_dimaltz; }
  virtual double dimasz() const { return m_dimasz; }
  virtual std::int32_t dimatfit() const { return m_dimatfit; }
  virtual std::int32_t dimaunit() const { return m_dimaunit; }
  virtual std::int32_t dimazin() const { return m_dimazin; }
  virtual KcDbObjectId dimblk() const { return m_dimblk; }
  virtual KcDbObjectId dimblk1() const { return m_dimblk1; }
  virtual KcDbObjectId dimblk2() const { return m_dimblk2; }
  virtual double dimcen() const { return m_dimcen; }
  virtual KcCmColor dimclrd() const { return m_dimclrd; }
  virtual KcCmColor dimclre() const { return m_dimclre; }
  virtual KcCmColor dimclrt() const { return m_dimclrt; }
  virtual std::int32_t dimdec() const { return m_dimdec; }
  virtual double dimdle() const { return m_dimdle; }
  virtual double dimdli() const { return m_dimdli; }
  virtual double dimexe() const { return m_dimexe; }
  virtual double dimexo() const { return m_dimexo; }
  virtual std::int32_t dimfrac() const { return m_dimfrac; }
  virtual double dimgap() const { return m_dimgap; }
  virtual std::int32_t dimjust() const { return m_dimjust; }
  virtual KcDbObjectId dimldrblk() const { return m_dimldrblk; }
  virtual double dimlfac() const { return m_dimlfac; }
  virtual bool dimlim() const { return m_dimlim; }
  virtual std::int32_t dimlunit() const { return m_dimlunit; }
  virtual std::int32_t dimlwd() const { return m_dimlwd; }
  virtual std::int32_t dimlwe() const { return m_dimlwe; }
  virtual double dimrnd() const { return m_dimrnd; }
  virtual bool dimsah() const { return m_dimsah; }
  virtual double dimscale() const { return m_dimscale; }
  virtual bool dimsd1() const { return m_dimsd1; }
  virtual bool dimsd2() const { return m_dimsd2; }
  virtual bool dimse1() const { return m_dimse1; }
  virtual bool dimse2() const { return m_dimse2; }
  virtual bool dimsoxd() const { return m_dimsoxd; }
  virtual std::int32_t dimtad() const { return m_dimtad; }
  virtual std::int32_t dimtdec() const { return m_dimtdec; }
  virtual double dimtfac() const { return m_dimtfac; }
  virtual bool dimtih() const { return m_dimtih; }
  virtual bool dimtix() const { return m_dimtix; }
  virtual double dimtm() const { return m_dimtm; }
  virtual std::int32_t dimtmove() const { return m_dimtmove; }
  virtual bool dimtofl() const { return m_dimtofl; }
  virtual bool dimtoh() const { return m_dimtoh; }
  virtual bool dimtol() const { return m_dimtol; }
  virtual std::int32_t dimtolj() const { return m_dimtolj; }
  virtual double dimtp() const { return m_dimtp; }
  virtual double dimtsz() const { return m_dimtsz; }
  virtual double dimtvp() const { return m_dimtvp; }
  virtual KcDbObjectId dimtxsty() const { return m_dimtxsty; }
  virtual double dimtxt() const { return m_dimtxt; }
  virtual std::int32_t dimtzin() const { return m_dimtzin; }
  virtual bool dimupt() const { return m_dimupt; }
  virtual std::int32_t dimzin() const { return m_dimzin; }
  virtual bool dimfxlon() const { return m_dimfxlon; }
  virtual double dimfxl() const { return m_dimfxl; }
  virtual KcDbObjectId dimltype() const { return m_dimltype; }
  virtual KcDbObjectId dimltex1() const { return m_dimltex1; }
  virtual KcDbObjectId dimltex2() const { return m_dimltex2; }
  virtual std::int32_t dimarcsym() const { return m_dimarcsym; }
  virtual Kcad::ErrorStatus setDimadec(std::int32_t v) {
    m_dimadec = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimalt(bool v) {
    m_dimalt = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimaltd(std::int32_t v) {
    m_dimaltd = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimaltf(double v) {
    m_dimaltf = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimaltrnd(double v) {
    m_dimaltrnd = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimalttd(std::int32_t v) {
    m_dimalttd = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimalttz(std::int32_t v) {
    m_dimalttz = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimaltu(std::int32_t v) {
    m_dimaltu = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimaltz(std::int32_t v) {
    m_dimaltz = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimasz(double v) {
    m_dimasz = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimatfit(std::int32_t v) {
    m_dimatfit = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimaunit(std::int32_t v) {
    m_dimaunit = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimazin(std::int32_t v) {
    m_dimazin = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimblk(KcDbObjectId v) {
    m_dimblk = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimblk1(KcDbObjectId v) {
    m_dimblk1 = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimblk2(KcDbObjectId v) {
    m_dimblk2 = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimcen(double v) {
    m_dimcen = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimclrd(const KcCmColor& v) {
    m_dimclrd = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimclre(const KcCmColor& v) {
    m_dimclre = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimclrt(const KcCmColor& v) {
    m_dimclrt = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimdec(std::int32_t v) {
    m_dimdec = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimdle(double v) {
    m_dimdle = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimdli(double v) {
    m_dimdli = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimexe(double v) {
    m_dimexe = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimexo(double v) {
    m_dimexo = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimfrac(std::int32_t v) {
    m_dimfrac = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimgap(double v) {
    m_dimgap = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimjust(std::int32_t v) {
    m_dimjust = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimldrblk(KcDbObjectId v) {
    m_dimldrblk = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimlfac(double v) {
    m_dimlfac = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimlim(bool v) {
    m_dimlim = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimlunit(std::int32_t v) {
    m_dimlunit = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimlwd(std::int32_t v) {
    m_dimlwd = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimlwe(std::int32_t v) {
    m_dimlwe = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimpost(const XCHAR* v) {
    m_dimpost = v ? v : u"";
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimrnd(double v) {
    m_dimrnd = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimsah(bool v) {
    m_dimsah = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimscale(double v) {
    m_dimscale = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimsd1(bool v) {
    m_dimsd1 = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimsd2(bool v) {
    m_dimsd2 = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimse1(bool v) {
    m_dimse1 = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimse2(bool v) {
    m_dimse2 = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimsoxd(bool v) {
    m_dimsoxd = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimtad(std::int32_t v) {
    m_dimtad = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimtdec(std::int32_t v) {
    m_dimtdec = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimtfac(double v) {
    m_dimtfac = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimtih(bool v) {
    m_dimtih = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimtix(bool v) {
    m_dimtix = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimtm(double v) {
    m_dimtm = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimtmove(std::int32_t v) {
    m_dimtmove = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimtofl(bool v) {
    m_dimtofl = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimtoh(bool v) {
    m_dimtoh = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimtol(bool v) {
    m_dimtol = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimtolj(std::int32_t v) {
    m_dimtolj = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimtp(double v) {
    m_dimtp = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimtsz(double v) {
    m_dimtsz = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimtvp(double v) {
    m_dimtvp = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimtxsty(KcDbObjectId v) {
    m_dimtxsty = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimtxt(double v) {
    m_dimtxt = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimtzin(std::int32_t v) {
    m_dimtzin = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimupt(bool v) {
    m_dimupt = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimzin(std::int32_t v) {
    m_dimzin = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimfxlon(bool v) {
    m_dimfxlon = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimfxl(double v) {
    m_dimfxl = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimltype(KcDbObjectId v) {
    m_dimltype = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimltex1(KcDbObjectId v) {
    m_dimltex1 = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimltex2(KcDbObjectId v) {
    m_dimltex2 = v;
    return Kcad::eOk;
  }
  virtual Kcad::ErrorStatus setDimarcsym(std::int32_t v) {
    m_dimarcsym = v;
    return Kcad::eOk;
  }

  const XCHAR* dimapost() const { return m_dimapost.GetString(); }
  void setDimapost(const XCHAR* v) { m_dimapost = v ? v : u""; }
  XCHAR dimdsep() const { return m_dimdsep; }
  void setDimdsep(XCHAR v) { m_dimdsep = v; }
  const XCHAR* dimpost() const { return m_dimpost.GetString(); }
  std::int32_t dimfit() const { return m_dimfit; }
  void setDimfit(std::int32_t v) { m_dimfit = v; }
  std::int32_t dimunit() const { return m_dimunit; }
  void setDimunit(std::int32_t v) { m_dimunit = v; }

  // Arrowhead and leader blocks given by name; a name does not change the block's id.
  const XCHAR* getDimblk() const { return m_dimblkName.GetString(); }
  const XCHAR* getDimblk1() const { return m_dimblk1Name.GetString(); }
  const XCHAR* getDimblk2() const { return m_dimblk2Name.GetString(); }
  const XCHAR* getDimldrblk() const { return m_dimldrblkName.GetString(); }
  void setDimblk(const XCHAR* v) { m_dimblkName = v ? v : u""; }
  void setDimblk1(const XCHAR* v) { m_dimblk1Name = v ? v : u""; }
  void setDimblk2(const XCHAR* v) { m_dimblk2Name = v ? v : u""; }
  void setDimldrblk(const XCHAR* v) { m_dimldrblkName = v ? v : u""; }

  // By DXF group code. The integer form serves the int, bool (0/1; only 1 is true), character and
  // lineweight variables and the colours as colour indexes; a code not served reads as 0 (0.0, the
  // null id, the empty string) and stores nothing.
  std::int32_t GetDimVarInt(int code) const;
  void SetDimVarInt(int code, std::int32_t value);
  double GetDimVarDouble(int code) const;
  void SetDimVarDouble(int code, double value);
  KcDbObjectId GetDimVarObjectId(int code) const;
  void SetDimVarObjectId(int code, const KcDbObjectId& value);
  //! 3 DIMPOST, 4 DIMAPOST, 342/343/344 the names of DIMBLK, DIMBLK1 and DIMBLK2.
  CString GetDimVarString(int code) const;
  //! 3 and 4 store the text; 342, 343 and 344 name an arrowhead block and clear the ids they replace.
  void SetDimVarString(int code, const XCHAR* value);

  //! Copies the database's header variables of the seeded variables; a variable the table lacks or
  //! holds with another type leaves the field alone. DIMFIT becomes 3 and DIMUNIT 2.
  void ReadSysVar(KcDbDatabase* database);

  void dwgOutFields(KcDbDwgFiler* filer) const;
  void dwgInFields(KcDbDwgFiler* filer);

 private:
  std::int32_t m_dimadec = 0;
  bool m_dimalt = false;
  std::int32_t m_dimaltd = 2;
  double m_dimaltf = 25.4;
  double m_dimaltrnd = 0.0;
  std::int32_t m_dimalttd = 2;
  std::int32_t m_dimalttz = 0;
  std::int32_t m_dimaltu = 2;
  std::int32_t m_dimaltz = 0;
  CString m_dimapost;
  double m_dimasz = 0.18;
  std::int32_t m_dimatfit = 3;
  std::int32_t m_dimaunit = 0;
  std::int32_t m_dimazin = 0;
  KcDbObjectId m_dimblk;
  KcDbObjectId m_dimblk1;
  KcDbObjectId m_dimblk2;
  double m_dimcen = 0.09;
  KcCmColor m_dimclrd;
  KcCmColor m_dimclre;
  KcCmColor m_dimclrt;
  std::int32_t m_dimdec = 4;
  double m_dimdle = 0.0;
  double m_dimdli = 0.38;
  XCHAR m_dimdsep = 44;
  double m_dimexe = 0.18;
  double m_dimexo = 0.0625;
  std::int32_t m_dimfrac = 0;
  double m_dimgap = 0.09;
  std::int32_t m_dimjust = 0;
  KcDbObjectId m_dimldrblk;
  double m_dimlfac = 1.0;
  bool m_dimlim = false;
  std::int32_t m_dimlunit = 2;
  std::int32_t m_dimlwd = 0;
  std::int32_t m_dimlwe = 0;
  CString m_dimpost;
  double m_dimrnd = 0.0;
  bool m_dimsah = false;
  double m_dimscale = 1.0;
  bool m_dimsd1 = false;
  bool m_dimsd2 = false;
  bool m_dimse1 = false;
  bool m_dimse2 = false;
  bool m_dimsoxd = false;
  std::int32_t m_dimtad = 1;
  std::int32_t m_dimtdec = 4;
  double m_dimtfac = 1.0;
  bool m_dimtih = false;
  bool m_dimtix = false;
  double m_dimtm = 0.0;
  std::int32_t m_dimtmove = 0;
  bool m_dimtofl = true;
  bool m_dimtoh = true;
  bool m_dimtol = false;
  std::int32_t m_dimtolj = 1;
  double m_dimtp = 0.0;
  double m_dimtsz = 0.0;
  double m_dimtvp = 0.0;
  KcDbObjectId m_dimtxsty;
  double m_dimtxt = 0.18;
  std::int32_t m_dimtzin = 0;
  bool m_dimupt = false;
  std::int32_t m_dimzin = 0;
  bool m_dimfxlon = false;
  double m_dimfxl = 1.0;
  KcDbObjectId m_dimltype;
  KcDbObjectId m_dimltex1;
  KcDbObjectId m_dimltex2;
  std::int32_t m_dimarcsym = 0;
  CString m_dimblkName;
  CString m_dimblk1Name;
  CString m_dimblk2Name;
  CString m_dimldrblkName;
  std::int32_t m_dimfit = 3;
  std::int32_t m_dimunit = 2;
};
