// KcDbDimStyleTableRecordImp: the storage of every dimension variable of a dimension style with its
// default, the accessors by name and by DXF group code, the filing and the seeding from a
// database's header variables.
#pragma once

#include "drawing/database/KcDbDimStyleVars.h"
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

  // The variables by name, each storing its value unchecked and answering 0 (the texts, the
  // separator, DIMFIT, DIMUNIT and the block names below).
#define KC_DIMVAR_IMP_NAMED(kind, name, Name, NAME, code, initial, since, seeded)                  \
  KC_DIMVAR_NAMED_##kind(                                                                          \
      virtual KC_DIMVAR_TYPE_##kind name()                                                         \
          const { return m_##name; } virtual Kcad::ErrorStatus set##Name(KC_DIMVAR_ARG_##kind v) { \
            m_##name = v;                                                                          \
            return Kcad::eOk;                                                                      \
          })
  KC_DIMSTYLE_VARS(KC_DIMVAR_IMP_NAMED)
#undef KC_DIMVAR_IMP_NAMED
  virtual Kcad::ErrorStatus setDimpost(const XCHAR* v) {
    m_dimpost = v ? v : u"";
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
#define KC_DIMVAR_FIELD(kind, name, Name, NAME, code, initial, since, seeded) KC_DIMVAR_TYPE_##kind m_##name = initial;
  KC_DIMSTYLE_VARS(KC_DIMVAR_FIELD)
#undef KC_DIMVAR_FIELD
};
