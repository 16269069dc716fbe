// KcDbDimStyleTableRecordImp: the by-code accessors, filing and seeding of a dimension style.
#include "drawing/database/KcDbDimStyleTableRecordImp.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/document/KvDabebaseSystemVariable.h"

namespace {

//! Entity versions from which the fixed extension lines and then the linetypes, names and arc
//! symbol are filed.
constexpr std::int32_t kFixedExtensionVersion = 3;
constexpr std::int32_t kLinetypeVersion = 4;

//! DIMALT is on for any non-zero value; every other flag only for 1.
void readFlag(KcDbDwgFiler* filer, bool& field, bool anyNonZero) {
  std::int32_t value = field ? 1 : 0;
  filer->readInt32(&value);
  field = anyNonZero ? value != 0 : value == 1;
}

void readChar(KcDbDwgFiler* filer, XCHAR& field) {
  std::int32_t value = field;
  filer->readInt32(&value);
  field = static_cast<XCHAR>(value & 0xFFFF);
}

void readText(KcDbDwgFiler* filer, CString& field) {
  const XCHAR* text = nullptr;
  filer->readString(text);
  if (text) {
    field = text;
  }
}

void readId(KcDbDwgFiler* filer, KcDbObjectId& field) {
  KcDbHardPointerId value(field);
  filer->readHardPointerId(&value);
  field = value;
}

}  // namespace

KcDbDimStyleTableRecordImp::KcDbDimStyleTableRecordImp() {
  for (KcCmColor* color : {&m_dimclrd, &m_dimclre, &m_dimclrt}) {
    color->setColorMethod(KcCmColor::kByLayer);
  }
}

KcDbDimStyleTableRecordImp::~KcDbDimStyleTableRecordImp() = default;

std::int32_t KcDbDimStyleTableRecordImp::GetDimVarInt(int code) const {
  switch (code) {
    case 179:
      return m_dimadec;
    case 170:
      return m_dimalt ? 1 : 0;
    case 171:
      return m_dimaltd;
    case 274:
      return m_dimalttd;
    case 286:
      return m_dimalttz;
    case 273:
      return m_dimaltu;
    case 285:
      return m_dimaltz;
    case 289:
      return m_dimatfit;
    case 275:
      return m_dimaunit;
    case 79:
      return m_dimazin;
    case 176:
      return m_dimclrd.colorIndex();
    case 177:
      return m_dimclre.colorIndex();
    case 178:
      return m_dimclrt.colorIndex();
    case 271:
      return m_dimdec;
    case 278:
      return m_dimdsep;
    case 276:
      return m_dimfrac;
    case 280:
      return m_dimjust;
    case 72:
      return m_dimlim ? 1 : 0;
    case 277:
      return m_dimlunit;
    case 371:
      return m_dimlwd;
    case 372:
      return m_dimlwe;
    case 173:
      return m_dimsah ? 1 : 0;
    case 281:
      return m_dimsd1 ? 1 : 0;
    case 282:
      return m_dimsd2 ? 1 : 0;
    case 75:
      return m_dimse1 ? 1 : 0;
    case 76:
      return m_dimse2 ? 1 : 0;
    case 175:
      return m_dimsoxd ? 1 : 0;
    case 77:
      return m_dimtad;
    case 272:
      return m_dimtdec;
    case 73:
      return m_dimtih ? 1 : 0;
    case 174:
      return m_dimtix ? 1 : 0;
    case 279:
      return m_dimtmove;
    case 172:
      return m_dimtofl ? 1 : 0;
    case 74:
      return m_dimtoh ? 1 : 0;
    case 71:
      return m_dimtol ? 1 : 0;
    case 283:
      return m_dimtolj;
    case 284:
      return m_dimtzin;
    case 288:
      return m_dimupt ? 1 : 0;
    case 78:
      return m_dimzin;
    case 290:
      return m_dimfxlon ? 1 : 0;
    case 90:
      return m_dimarcsym;
    case 287:
      return m_dimfit;
    case 270:
      return m_dimunit;
    default:
      return 0;
  }
}

void KcDbDimStyleTableRecordImp::SetDimVarInt(int code, std::int32_t value) {
  switch (code) {
    case 179:
      m_dimadec = value;
      break;
    case 170:
      m_dimalt = value == 1;
      break;
    case 171:
      m_dimaltd = value;
      break;
    case 274:
      m_dimalttd = value;
      break;
    case 286:
      m_dimalttz = value;
      break;
    case 273:
      m_dimaltu = value;
      break;
    case 285:
      m_dimaltz = value;
      break;
    case 289:
      m_dimatfit = value;
      break;
    case 275:
      m_dimaunit = value;
      break;
    case 79:
      m_dimazin = value;
      break;
    case 176:
      m_dimclrd.setColorIndex(static_cast<std::uint16_t>(value));
      break;
    case 177:
      m_dimclre.setColorIndex(static_cast<std::uint16_t>(value));
      break;
    case 178:
      m_dimclrt.setColorIndex(static_cast<std::uint16_t>(value));
      break;
    case 271:
      m_dimdec = value;
      break;
    case 278:
      m_dimdsep = static_cast<XCHAR>(value & 0xFFFF);
      break;
    case 276:
      m_dimfrac = value;
      break;
    case 280:
      m_dimjust = value;
      break;
    case 72:
      m_dimlim = value == 1;
      break;
    case 277:
      m_dimlunit = value;
      break;
    case 371:
      m_dimlwd = value;
      break;
    case 372:
      m_dimlwe = value;
      break;
    case 173:
      m_dimsah = value == 1;
      break;
    case 281:
      m_dimsd1 = value == 1;
      break;
    case 282:
      m_dimsd2 = value == 1;
      break;
    case 75:
      m_dimse1 = value == 1;
      break;
    case 76:
      m_dimse2 = value == 1;
      break;
    case 175:
      m_dimsoxd = value == 1;
      break;
    case 77:
      m_dimtad = value;
      break;
    case 272:
      m_dimtdec = value;
      break;
    case 73:
      m_dimtih = value == 1;
      break;
    case 174:
      m_dimtix = value == 1;
      break;
    case 279:
      m_dimtmove = value;
      break;
    case 172:
      m_dimtofl = value == 1;
      break;
    case 74:
      m_dimtoh = value == 1;
      break;
    case 71:
      m_dimtol = value == 1;
      break;
    case 283:
      m_dimtolj = value;
      break;
    case 284:
      m_dimtzin = value;
      break;
    case 288:
      m_dimupt = value == 1;
      break;
    case 78:
      m_dimzin = value;
      break;
    case 290:
      m_dimfxlon = value == 1;
      break;
    case 90:
      m_dimarcsym = value;
      break;
    case 287:
      m_dimfit = value;
      break;
    case 270:
      m_dimunit = value;
      break;
    default:
      break;
  }
}

double KcDbDimStyleTableRecordImp::GetDimVarDouble(int code) const {
  switch (code) {
    case 143:
      return m_dimaltf;
    case 148:
      return m_dimaltrnd;
    case 41:
      return m_dimasz;
    case 141:
      return m_dimcen;
    case 46:
      return m_dimdle;
    case 43:
      return m_dimdli;
    case 44:
      return m_dimexe;
    case 42:
      return m_dimexo;
    case 147:
      return m_dimgap;
    case 144:
      return m_dimlfac;
    case 45:
      return m_dimrnd;
    case 40:
      return m_dimscale;
    case 146:
      return m_dimtfac;
    case 48:
      return m_dimtm;
    case 47:
      return m_dimtp;
    case 142:
      return m_dimtsz;
    case 145:
      return m_dimtvp;
    case 140:
      return m_dimtxt;
    case 49:
      return m_dimfxl;
    default:
      return 0.0;
  }
}

void KcDbDimStyleTableRecordImp::SetDimVarDouble(int code, double value) {
  switch (code) {
    case 143:
      m_dimaltf = value;
      break;
    case 148:
      m_dimaltrnd = value;
      break;
    case 41:
      m_dimasz = value;
      break;
    case 141:
      m_dimcen = value;
      break;
    case 46:
      m_dimdle = value;
      break;
    case 43:
      m_dimdli = value;
      break;
    case 44:
      m_dimexe = value;
      break;
    case 42:
      m_dimexo = value;
      break;
    case 147:
      m_dimgap = value;
      break;
    case 144:
      m_dimlfac = value;
      break;
    case 45:
      m_dimrnd = value;
      break;
    case 40:
      m_dimscale = value;
      break;
    case 146:
      m_dimtfac = value;
      break;
    case 48:
      m_dimtm = value;
      break;
    case 47:
      m_dimtp = value;
      break;
    case 142:
      m_dimtsz = value;
      break;
    case 145:
      m_dimtvp = value;
      break;
    case 140:
      m_dimtxt = value;
      break;
    case 49:
      m_dimfxl = value;
      break;
    default:
      break;
  }
}

KcDbObjectId KcDbDimStyleTableRecordImp::GetDimVarObjectId(int code) const {
  switch (code) {
    case 342:
      return m_dimblk;
    case 343:
      return m_dimblk1;
    case 344:
      return m_dimblk2;
    case 341:
      return m_dimldrblk;
    case 340:
      return m_dimtxsty;
    case 345:
      return m_dimltype;
    case 346:
      return m_dimltex1;
    case 347:
      return m_dimltex2;
    default:
      return KcDbObjectId::kNull;
  }
}

void KcDbDimStyleTableRecordImp::SetDimVarObjectId(int code, const KcDbObjectId& value) {
  switch (code) {
    case 342:
      m_dimblk = value;
      break;
    case 343:
      m_dimblk1 = value;
      break;
    case 344:
      m_dimblk2 = value;
      break;
    case 341:
      m_dimldrblk = value;
      break;
    case 340:
      m_dimtxsty = value;
      break;
    case 345:
      m_dimltype = value;
      break;
    case 346:
      m_dimltex1 = value;
      break;
    case 347:
      m_dimltex2 = value;
      break;
    default:
      break;
  }
}

CString KcDbDimStyleTableRecordImp::GetDimVarString(int code) const {
  switch (code) {
    case 3:
      return m_dimpost;
    case 4:
      return m_dimapost;
    case 342:
      return m_dimblkName;
    case 343:
      return m_dimblk1Name;
    case 344:
      return m_dimblk2Name;
    default:
      return CString();
  }
}

void KcDbDimStyleTableRecordImp::SetDimVarString(int code, const XCHAR* value) {
  const CString text(value ? value : u"");
  switch (code) {
    case 3:
      m_dimpost = text;
      break;
    case 4:
      m_dimapost = text;
      break;
    case 342:
      // One block for both ends.
      m_dimblk2Name = text;
      m_dimblk1Name = text;
      m_dimblk.setNull();
      m_dimblkName = text;
      m_dimsah = false;
      break;
    case 343:
      // Separate blocks from now on; the common block and the second one are cleared.
      m_dimsah = true;
      m_dimblk1.setNull();
      m_dimblk1Name = text;
      m_dimblkName.Empty();
      m_dimblk.setNull();
      m_dimblk2.setNull();
      m_dimblk2Name.Empty();
      break;
    case 344:
      m_dimblk2.setNull();
      m_dimblk2Name = text;
      m_dimblkName.Empty();
      m_dimblk.setNull();
      break;
    default:
      break;
  }
}

void KcDbDimStyleTableRecordImp::ReadSysVar(KcDbDatabase* database) {
  KvDabebaseSystemVariable* variables = database && database->GetImp() ? database->GetImp()->SysVar() : nullptr;
  if (!variables) {
    return;
  }
  variables->GetSysVar(u"DIMADEC", m_dimadec);
  variables->GetSysVar(u"DIMALT", m_dimalt);
  variables->GetSysVar(u"DIMALTD", m_dimaltd);
  variables->GetSysVar(u"DIMALTF", m_dimaltf);
  variables->GetSysVar(u"DIMALTRND", m_dimaltrnd);
  variables->GetSysVar(u"DIMALTTD", m_dimalttd);
  variables->GetSysVar(u"DIMALTTZ", m_dimalttz);
  variables->GetSysVar(u"DIMALTU", m_dimaltu);
  variables->GetSysVar(u"DIMALTZ", m_dimaltz);
  variables->GetSysVar(u"DIMASZ", m_dimasz);
  variables->GetSysVar(u"DIMATFIT", m_dimatfit);
  variables->GetSysVar(u"DIMAUNIT", m_dimaunit);
  variables->GetSysVar(u"DIMAZIN", m_dimazin);
  variables->GetSysVar(u"DIMCEN", m_dimcen);
  {
    std::int32_t value = 0;
    variables->GetSysVar(u"DIMCLRD", value);
    m_dimclrd.setColorIndex(static_cast<std::uint16_t>(value));
  }
  {
    std::int32_t value = 0;
    variables->GetSysVar(u"DIMCLRE", value);
    m_dimclre.setColorIndex(static_cast<std::uint16_t>(value));
  }
  {
    std::int32_t value = 0;
    variables->GetSysVar(u"DIMCLRT", value);
    m_dimclrt.setColorIndex(static_cast<std::uint16_t>(value));
  }
  variables->GetSysVar(u"DIMDEC", m_dimdec);
  variables->GetSysVar(u"DIMDLE", m_dimdle);
  variables->GetSysVar(u"DIMDLI", m_dimdli);
  {
    std::int32_t value = 44;
    variables->GetSysVar(u"DIMDSEP", value);
    m_dimdsep = static_cast<XCHAR>(value & 0xFFFF);
  }
  variables->GetSysVar(u"DIMEXE", m_dimexe);
  variables->GetSysVar(u"DIMEXO", m_dimexo);
  variables->GetSysVar(u"DIMFRAC", m_dimfrac);
  variables->GetSysVar(u"DIMGAP", m_dimgap);
  variables->GetSysVar(u"DIMJUST", m_dimjust);
  variables->GetSysVar(u"DIMLFAC", m_dimlfac);
  variables->GetSysVar(u"DIMLIM", m_dimlim);
  variables->GetSysVar(u"DIMLUNIT", m_dimlunit);
  {
    std::int32_t value = 0;
    variables->GetSysVar(u"DIMLWD", value);
    m_dimlwd = value;
  }
  {
    std::int32_t value = 0;
    variables->GetSysVar(u"DIMLWE", value);
    m_dimlwe = value;
  }
  variables->GetSysVar(u"DIMRND", m_dimrnd);
  variables->GetSysVar(u"DIMSAH", m_dimsah);
  variables->GetSysVar(u"DIMSCALE", m_dimscale);
  variables->GetSysVar(u"DIMSD1", m_dimsd1);
  variables->GetSysVar(u"DIMSD2", m_dimsd2);
  variables->GetSysVar(u"DIMSE1", m_dimse1);
  variables->GetSysVar(u"DIMSE2", m_dimse2);
  variables->GetSysVar(u"DIMSOXD", m_dimsoxd);
  variables->GetSysVar(u"DIMTAD", m_dimtad);
  variables->GetSysVar(u"DIMTDEC", m_dimtdec);
  variables->GetSysVar(u"DIMTFAC", m_dimtfac);
  variables->GetSysVar(u"DIMTIH", m_dimtih);
  variables->GetSysVar(u"DIMTIX", m_dimtix);
  variables->GetSysVar(u"DIMTM", m_dimtm);
  variables->GetSysVar(u"DIMTMOVE", m_dimtmove);
  variables->GetSysVar(u"DIMTOFL", m_dimtofl);
  variables->GetSysVar(u"DIMTOH", m_dimtoh);
  variables->GetSysVar(u"DIMTOL", m_dimtol);
  variables->GetSysVar(u"DIMTOLJ", m_dimtolj);
  variables->GetSysVar(u"DIMTP", m_dimtp);
  variables->GetSysVar(u"DIMTSZ", m_dimtsz);
  variables->GetSysVar(u"DIMTVP", m_dimtvp);
  variables->GetSysVar(u"DIMTXSTY", m_dimtxsty);
  variables->GetSysVar(u"DIMTXT", m_dimtxt);
  variables->GetSysVar(u"DIMTZIN", m_dimtzin);
  variables->GetSysVar(u"DIMUPT", m_dimupt);
  variables->GetSysVar(u"DIMZIN", m_dimzin);
  variables->GetSysVar(u"DIMFXLON", m_dimfxlon);
  variables->GetSysVar(u"DIMFXL", m_dimfxl);
  variables->GetSysVar(u"DIMLTYPE", m_dimltype);
  variables->GetSysVar(u"DIMLTEX1", m_dimltex1);
  variables->GetSysVar(u"DIMLTEX2", m_dimltex2);
  variables->GetSysVar(u"DIMARCSYM", m_dimarcsym);
  m_dimfit = 3;
  m_dimunit = 2;
}

void KcDbDimStyleTableRecordImp::dwgOutFields(KcDbDwgFiler* filer) const {
  filer->writeInt32(m_dimadec);
  filer->writeInt32(m_dimalt ? 1 : 0);
  filer->writeInt32(m_dimaltd);
  filer->writeDouble(m_dimaltf);
  filer->writeDouble(m_dimaltrnd);
  filer->writeInt32(m_dimalttd);
  filer->writeInt32(m_dimalttz);
  filer->writeInt32(m_dimaltu);
  filer->writeInt32(m_dimaltz);
  filer->writeString(m_dimapost.GetString());
  filer->writeDouble(m_dimasz);
  filer->writeInt32(m_dimatfit);
  filer->writeInt32(m_dimaunit);
  filer->writeInt32(m_dimazin);
  filer->writeHardPointerId(m_dimblk);
  filer->writeHardPointerId(m_dimblk1);
  filer->writeHardPointerId(m_dimblk2);
  filer->writeDouble(m_dimcen);
  filer->writeColor(m_dimclrd);
  filer->writeColor(m_dimclre);
  filer->writeColor(m_dimclrt);
  filer->writeInt32(m_dimdec);
  filer->writeDouble(m_dimdle);
  filer->writeDouble(m_dimdli);
  filer->writeInt32(m_dimdsep);
  filer->writeDouble(m_dimexe);
  filer->writeDouble(m_dimexo);
  filer->writeInt32(m_dimfrac);
  filer->writeDouble(m_dimgap);
  filer->writeInt32(m_dimjust);
  filer->writeHardPointerId(m_dimldrblk);
  filer->writeDouble(m_dimlfac);
  filer->writeInt32(m_dimlim ? 1 : 0);
  filer->writeInt32(m_dimlunit);
  filer->writeInt32(m_dimlwd);
  filer->writeInt32(m_dimlwe);
  filer->writeString(m_dimpost.GetString());
  filer->writeDouble(m_dimrnd);
  filer->writeInt32(m_dimsah ? 1 : 0);
  filer->writeDouble(m_dimscale);
  filer->writeInt32(m_dimsd1 ? 1 : 0);
  filer->writeInt32(m_dimsd2 ? 1 : 0);
  filer->writeInt32(m_dimse1 ? 1 : 0);
  filer->writeInt32(m_dimse2 ? 1 : 0);
  filer->writeInt32(m_dimsoxd ? 1 : 0);
  filer->writeInt32(m_dimtad);
  filer->writeInt32(m_dimtdec);
  filer->writeDouble(m_dimtfac);
  filer->writeInt32(m_dimtih ? 1 : 0);
  filer->writeInt32(m_dimtix ? 1 : 0);
  filer->writeDouble(m_dimtm);
  filer->writeInt32(m_dimtmove);
  filer->writeInt32(m_dimtofl ? 1 : 0);
  filer->writeInt32(m_dimtoh ? 1 : 0);
  filer->writeInt32(m_dimtol ? 1 : 0);
  filer->writeInt32(m_dimtolj);
  filer->writeDouble(m_dimtp);
  filer->writeDouble(m_dimtsz);
  filer->writeDouble(m_dimtvp);
  filer->writeHardPointerId(m_dimtxsty);
  filer->writeDouble(m_dimtxt);
  filer->writeInt32(m_dimtzin);
  filer->writeInt32(m_dimupt ? 1 : 0);
  filer->writeInt32(m_dimzin);
  filer->writeInt32(m_dimfit);
  filer->writeInt32(m_dimunit);
  const std::int32_t version = filer->getEntityVersion();
  if (version >= kFixedExtensionVersion) {
    filer->writeInt32(m_dimfxlon ? 1 : 0);
    filer->writeDouble(m_dimfxl);
  }
  if (version >= kLinetypeVersion) {
    filer->writeHardPointerId(m_dimltype);
    filer->writeHardPointerId(m_dimltex1);
    filer->writeHardPointerId(m_dimltex2);
    filer->writeString(m_dimblkName.GetString());
    filer->writeString(m_dimblk1Name.GetString());
    filer->writeString(m_dimblk2Name.GetString());
    filer->writeString(m_dimldrblkName.GetString());
    filer->writeInt32(m_dimarcsym);
  }
}

void KcDbDimStyleTableRecordImp::dwgInFields(KcDbDwgFiler* filer) {
  filer->readInt32(&m_dimadec);
  readFlag(filer, m_dimalt, true);
  filer->readInt32(&m_dimaltd);
  filer->readDouble(&m_dimaltf);
  filer->readDouble(&m_dimaltrnd);
  filer->readInt32(&m_dimalttd);
  filer->readInt32(&m_dimalttz);
  filer->readInt32(&m_dimaltu);
  filer->readInt32(&m_dimaltz);
  readText(filer, m_dimapost);
  filer->readDouble(&m_dimasz);
  filer->readInt32(&m_dimatfit);
  filer->readInt32(&m_dimaunit);
  filer->readInt32(&m_dimazin);
  readId(filer, m_dimblk);
  readId(filer, m_dimblk1);
  readId(filer, m_dimblk2);
  filer->readDouble(&m_dimcen);
  filer->readColor(&m_dimclrd);
  filer->readColor(&m_dimclre);
  filer->readColor(&m_dimclrt);
  filer->readInt32(&m_dimdec);
  filer->readDouble(&m_dimdle);
  filer->readDouble(&m_dimdli);
  readChar(filer, m_dimdsep);
  filer->readDouble(&m_dimexe);
  filer->readDouble(&m_dimexo);
  filer->readInt32(&m_dimfrac);
  filer->readDouble(&m_dimgap);
  filer->readInt32(&m_dimjust);
  readId(filer, m_dimldrblk);
  filer->readDouble(&m_dimlfac);
  readFlag(filer, m_dimlim, false);
  filer->readInt32(&m_dimlunit);
  filer->readInt32(&m_dimlwd);
  filer->readInt32(&m_dimlwe);
  readText(filer, m_dimpost);
  filer->readDouble(&m_dimrnd);
  readFlag(filer, m_dimsah, false);
  filer->readDouble(&m_dimscale);
  readFlag(filer, m_dimsd1, false);
  readFlag(filer, m_dimsd2, false);
  readFlag(filer, m_dimse1, false);
  readFlag(filer, m_dimse2, false);
  readFlag(filer, m_dimsoxd, false);
  filer->readInt32(&m_dimtad);
  filer->readInt32(&m_dimtdec);
  filer->readDouble(&m_dimtfac);
  readFlag(filer, m_dimtih, false);
  readFlag(filer, m_dimtix, false);
  filer->readDouble(&m_dimtm);
  filer->readInt32(&m_dimtmove);
  readFlag(filer, m_dimtofl, false);
  readFlag(filer, m_dimtoh, false);
  readFlag(filer, m_dimtol, false);
  filer->readInt32(&m_dimtolj);
  filer->readDouble(&m_dimtp);
  filer->readDouble(&m_dimtsz);
  filer->readDouble(&m_dimtvp);
  readId(filer, m_dimtxsty);
  filer->readDouble(&m_dimtxt);
  filer->readInt32(&m_dimtzin);
  readFlag(filer, m_dimupt, false);
  filer->readInt32(&m_dimzin);
  filer->readInt32(&m_dimfit);
  filer->readInt32(&m_dimunit);
  const std::int32_t version = filer->getEntityVersion();
  if (version >= kFixedExtensionVersion) {
    readFlag(filer, m_dimfxlon, false);
    filer->readDouble(&m_dimfxl);
  }
  if (version >= kLinetypeVersion) {
    readId(filer, m_dimltype);
    readId(filer, m_dimltex1);
    readId(filer, m_dimltex2);
    readText(filer, m_dimblkName);
    readText(filer, m_dimblk1Name);
    readText(filer, m_dimblk2Name);
    readText(filer, m_dimldrblkName);
    filer->readInt32(&m_dimarcsym);
  }
}
