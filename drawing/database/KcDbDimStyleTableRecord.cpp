// KcDbDimStyleTableRecord: the checked members of a dimension style.
#include "drawing/database/KcDbDimStyleTableRecord.h"

#include "drawing/database/KcDbDimStyleTable.h"
#include "drawing/database/KcDbDimStyleTableRecordImp.h"
#include "drawing/database/KcDbDwgFiler.h"

KCRX_DEFINE_MEMBERS(KcDbDimStyleTableRecord, KcDbSymbolTableRecord, KcRxFamily::create<KcDbDimStyleTableRecord>)

KcDbDimStyleTableRecord::KcDbDimStyleTableRecord() : m_pDimStyleImp(new KcDbDimStyleTableRecordImp()) {}

KcDbDimStyleTableRecord::~KcDbDimStyleTableRecord() { delete m_pDimStyleImp; }

std::int32_t KcDbDimStyleTableRecord::dimadec() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimadec();
}

bool KcDbDimStyleTableRecord::dimalt() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimalt();
}

std::int32_t KcDbDimStyleTableRecord::dimaltd() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimaltd();
}

double KcDbDimStyleTableRecord::dimaltf() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimaltf();
}

double KcDbDimStyleTableRecord::dimaltrnd() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimaltrnd();
}

std::int32_t KcDbDimStyleTableRecord::dimalttd() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimalttd();
}

std::int32_t KcDbDimStyleTableRecord::dimalttz() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimalttz();
}

std::int32_t KcDbDimStyleTableRecord::dimaltu() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimaltu();
}

std::int32_t KcDbDimStyleTableRecord::dimaltz() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimaltz();
}

double KcDbDimStyleTableRecord::dimasz() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimasz();
}

std::int32_t KcDbDimStyleTableRecord::dimatfit() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimatfit();
}

std::int32_t KcDbDimStyleTableRecord::dimaunit() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimaunit();
}

std::int32_t KcDbDimStyleTableRecord::dimazin() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimazin();
}

KcDbObjectId KcDbDimStyleTableRecord::dimblk() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimblk();
}

KcDbObjectId KcDbDimStyleTableRecord::dimblk1() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimblk1();
}

KcDbObjectId KcDbDimStyleTableRecord::dimblk2() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimblk2();
}

double KcDbDimStyleTableRecord::dimcen() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimcen();
}

KcCmColor KcDbDimStyleTableRecord::dimclrd() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimclrd();
}

KcCmColor KcDbDimStyleTableRecord::dimclre() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimclre();
}

KcCmColor KcDbDimStyleTableRecord::dimclrt() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimclrt();
}

std::int32_t KcDbDimStyleTableRecord::dimdec() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimdec();
}

double KcDbDimStyleTableRecord::dimdle() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimdle();
}

double KcDbDimStyleTableRecord::dimdli() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimdli();
}

double KcDbDimStyleTableRecord::dimexe() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimexe();
}

double KcDbDimStyleTableRecord::dimexo() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimexo();
}

std::int32_t KcDbDimStyleTableRecord::dimfrac() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimfrac();
}

double KcDbDimStyleTableRecord::dimgap() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimgap();
}

std::int32_t KcDbDimStyleTableRecord::dimjust() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimjust();
}

KcDbObjectId KcDbDimStyleTableRecord::dimldrblk() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimldrblk();
}

double KcDbDimStyleTableRecord::dimlfac() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimlfac();
}

bool KcDbDimStyleTableRecord::dimlim() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimlim();
}

std::int32_t KcDbDimStyleTableRecord::dimlunit() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimlunit();
}

std::int32_t KcDbDimStyleTableRecord::dimlwd() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimlwd();
}

std::int32_t KcDbDimStyleTableRecord::dimlwe() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimlwe();
}

double KcDbDimStyleTableRecord::dimrnd() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimrnd();
}

bool KcDbDimStyleTableRecord::dimsah() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimsah();
}

double KcDbDimStyleTableRecord::dimscale() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimscale();
}

bool KcDbDimStyleTableRecord::dimsd1() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimsd1();
}

bool KcDbDimStyleTableRecord::dimsd2() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimsd2();
}

bool KcDbDimStyleTableRecord::dimse1() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimse1();
}

bool KcDbDimStyleTableRecord::dimse2() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimse2();
}

bool KcDbDimStyleTableRecord::dimsoxd() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimsoxd();
}

std::int32_t KcDbDimStyleTableRecord::dimtad() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimtad();
}

std::int32_t KcDbDimStyleTableRecord::dimtdec() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimtdec();
}

double KcDbDimStyleTableRecord::dimtfac() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimtfac();
}

bool KcDbDimStyleTableRecord::dimtih() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimtih();
}

bool KcDbDimStyleTableRecord::dimtix() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimtix();
}

double KcDbDimStyleTableRecord::dimtm() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimtm();
}

std::int32_t KcDbDimStyleTableRecord::dimtmove() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimtmove();
}

bool KcDbDimStyleTableRecord::dimtofl() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimtofl();
}

bool KcDbDimStyleTableRecord::dimtoh() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimtoh();
}

bool KcDbDimStyleTableRecord::dimtol() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimtol();
}

std::int32_t KcDbDimStyleTableRecord::dimtolj() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimtolj();
}

double KcDbDimStyleTableRecord::dimtp() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimtp();
}

double KcDbDimStyleTableRecord::dimtsz() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimtsz();
}

double KcDbDimStyleTableRecord::dimtvp() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimtvp();
}

KcDbObjectId KcDbDimStyleTableRecord::dimtxsty() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimtxsty();
}

double KcDbDimStyleTableRecord::dimtxt() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimtxt();
}

std::int32_t KcDbDimStyleTableRecord::dimtzin() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimtzin();
}

bool KcDbDimStyleTableRecord::dimupt() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimupt();
}

std::int32_t KcDbDimStyleTableRecord::dimzin() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimzin();
}

bool KcDbDimStyleTableRecord::dimfxlon() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimfxlon();
}

double KcDbDimStyleTableRecord::dimfxl() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimfxl();
}

KcDbObjectId KcDbDimStyleTableRecord::dimltype() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimltype();
}

KcDbObjectId KcDbDimStyleTableRecord::dimltex1() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimltex1();
}

KcDbObjectId KcDbDimStyleTableRecord::dimltex2() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimltex2();
}

std::int32_t KcDbDimStyleTableRecord::dimarcsym() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimarcsym();
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimadec(std::int32_t v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimadec(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimalt(bool v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimalt(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimaltd(std::int32_t v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimaltd(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimaltf(double v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimaltf(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimaltrnd(double v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimaltrnd(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimalttd(std::int32_t v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimalttd(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimalttz(std::int32_t v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimalttz(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimaltu(std::int32_t v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimaltu(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimaltz(std::int32_t v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimaltz(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimasz(double v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimasz(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimatfit(std::int32_t v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimatfit(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimaunit(std::int32_t v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimaunit(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimazin(std::int32_t v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimazin(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimblk(KcDbObjectId v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimblk(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimblk1(KcDbObjectId v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimblk1(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimblk2(KcDbObjectId v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimblk2(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimcen(double v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimcen(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimclrd(const KcCmColor& v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimclrd(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimclre(const KcCmColor& v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimclre(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimclrt(const KcCmColor& v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimclrt(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimdec(std::int32_t v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimdec(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimdle(double v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimdle(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimdli(double v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimdli(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimexe(double v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimexe(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimexo(double v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimexo(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimfrac(std::int32_t v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimfrac(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimgap(double v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimgap(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimjust(std::int32_t v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimjust(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimldrblk(KcDbObjectId v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimldrblk(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimlfac(double v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimlfac(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimlim(bool v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimlim(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimlunit(std::int32_t v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimlunit(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimlwd(std::int32_t v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimlwd(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimlwe(std::int32_t v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimlwe(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimpost(const XCHAR* v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimpost(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimrnd(double v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimrnd(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimsah(bool v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimsah(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimscale(double v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimscale(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimsd1(bool v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimsd1(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimsd2(bool v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimsd2(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimse1(bool v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimse1(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimse2(bool v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimse2(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimsoxd(bool v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimsoxd(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimtad(std::int32_t v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimtad(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimtdec(std::int32_t v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimtdec(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimtfac(double v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimtfac(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimtih(bool v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimtih(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimtix(bool v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimtix(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimtm(double v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimtm(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimtmove(std::int32_t v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimtmove(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimtofl(bool v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimtofl(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimtoh(bool v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimtoh(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimtol(bool v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimtol(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimtolj(std::int32_t v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimtolj(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimtp(double v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimtp(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimtsz(double v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimtsz(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimtvp(double v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimtvp(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimtxsty(KcDbObjectId v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimtxsty(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimtxt(double v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimtxt(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimtzin(std::int32_t v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimtzin(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimupt(bool v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimupt(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimzin(std::int32_t v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimzin(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimfxlon(bool v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimfxlon(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimfxl(double v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimfxl(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimltype(KcDbObjectId v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimltype(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimltex1(KcDbObjectId v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimltex1(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimltex2(KcDbObjectId v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimltex2(v);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimarcsym(std::int32_t v) {
  assertWriteEnabled();
  return m_pDimStyleImp->setDimarcsym(v);
}

const XCHAR* KcDbDimStyleTableRecord::dimapost() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimapost();
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimapost(const XCHAR* v) {
  assertWriteEnabled();
  m_pDimStyleImp->setDimapost(v);
  return Kcad::eOk;
}

XCHAR KcDbDimStyleTableRecord::dimdsep() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimdsep();
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimdsep(XCHAR v) {
  assertWriteEnabled();
  m_pDimStyleImp->setDimdsep(v);
  return Kcad::eOk;
}

const XCHAR* KcDbDimStyleTableRecord::dimpost() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimpost();
}

std::int32_t KcDbDimStyleTableRecord::dimfit() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimfit();
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimfit(std::int32_t v) {
  assertWriteEnabled();
  m_pDimStyleImp->setDimfit(v);
  return Kcad::eOk;
}

std::int32_t KcDbDimStyleTableRecord::dimunit() const {
  assertReadEnabled();
  return m_pDimStyleImp->dimunit();
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimunit(std::int32_t v) {
  assertWriteEnabled();
  m_pDimStyleImp->setDimunit(v);
  return Kcad::eOk;
}

const XCHAR* KcDbDimStyleTableRecord::getDimblk() const {
  assertReadEnabled();
  return m_pDimStyleImp->getDimblk();
}

const XCHAR* KcDbDimStyleTableRecord::getDimblk1() const {
  assertReadEnabled();
  return m_pDimStyleImp->getDimblk1();
}

const XCHAR* KcDbDimStyleTableRecord::getDimblk2() const {
  assertReadEnabled();
  return m_pDimStyleImp->getDimblk2();
}

const XCHAR* KcDbDimStyleTableRecord::getDimldrblk() const {
  assertReadEnabled();
  return m_pDimStyleImp->getDimldrblk();
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimblk(const XCHAR* v) {
  assertWriteEnabled();
  m_pDimStyleImp->setDimblk(v);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimblk1(const XCHAR* v) {
  assertWriteEnabled();
  m_pDimStyleImp->setDimblk1(v);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimblk2(const XCHAR* v) {
  assertWriteEnabled();
  m_pDimStyleImp->setDimblk2(v);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::setDimldrblk(const XCHAR* v) {
  assertWriteEnabled();
  m_pDimStyleImp->setDimldrblk(v);
  return Kcad::eOk;
}

std::int32_t KcDbDimStyleTableRecord::GetDimVarInt(int code) const {
  assertReadEnabled();
  return m_pDimStyleImp->GetDimVarInt(code);
}

void KcDbDimStyleTableRecord::SetDimVarInt(int code, std::int32_t value) {
  assertWriteEnabled();
  m_pDimStyleImp->SetDimVarInt(code, value);
}

double KcDbDimStyleTableRecord::GetDimVarDouble(int code) const {
  assertReadEnabled();
  return m_pDimStyleImp->GetDimVarDouble(code);
}

void KcDbDimStyleTableRecord::SetDimVarDouble(int code, double value) {
  assertWriteEnabled();
  m_pDimStyleImp->SetDimVarDouble(code, value);
}

KcDbObjectId KcDbDimStyleTableRecord::GetDimVarObjectId(int code) const {
  assertReadEnabled();
  return m_pDimStyleImp->GetDimVarObjectId(code);
}

void KcDbDimStyleTableRecord::SetDimVarObjectId(int code, const KcDbObjectId& value) {
  assertWriteEnabled();
  m_pDimStyleImp->SetDimVarObjectId(code, value);
}

CString KcDbDimStyleTableRecord::GetDimVarString(int code) const {
  assertReadEnabled();
  return m_pDimStyleImp->GetDimVarString(code);
}

void KcDbDimStyleTableRecord::SetDimVarString(int code, const XCHAR* value) {
  assertWriteEnabled();
  m_pDimStyleImp->SetDimVarString(code, value);
}

void KcDbDimStyleTableRecord::ReadSysVar(KcDbDatabase* database) {
  assertReadEnabled();
  m_pDimStyleImp->ReadSysVar(database);
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::dwgInFields(KcDbDwgFiler* filer) {
  const Kcad::ErrorStatus status = KcDbSymbolTableRecord::dwgInFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  m_pDimStyleImp->dwgInFields(filer);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbDimStyleTableRecord::dwgOutFields(KcDbDwgFiler* filer) const {
  const Kcad::ErrorStatus status = KcDbSymbolTableRecord::dwgOutFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  m_pDimStyleImp->dwgOutFields(filer);
  return Kcad::eOk;
}
