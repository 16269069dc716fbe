// KcDbXrecord: the object that carries a chain of typed values (a resbuf chain) for applications,
// usually as a dictionary entry. It owns and files the chain; the values mean what their writer says.
// Its record is one extended-data block under the name "KcDbXrecordData", without the object's own
// fields.
#pragma once

#include "drawing/database/KcDbObject.h"

struct resbuf;
class KcDbDatabase;

class KVARX52_API KcDbXrecord : public KcDbObject {
 public:
  KCRX_DECLARE_MEMBERS(KcDbXrecord);

  KcDbXrecord();
  ~KcDbXrecord() override;
  KcDbXrecord(const KcDbXrecord&) = delete;
  KcDbXrecord& operator=(const KcDbXrecord&) = delete;

  //! A new copy of the chain for the caller to release, or null for an empty record. 0.
  Kcad::ErrorStatus rbChain(resbuf** chain, KcDbDatabase* database = nullptr) const;
  //! Stores a copy of `chain` in place of the chain held so far; the caller keeps its chain. 0.
  Kcad::ErrorStatus setFromRbChain(const resbuf& chain, KcDbDatabase* database = nullptr);
  //! The stored chain itself (still owned by the record).
  resbuf* GetInnerData() const;
  //! Takes `chain` (the record owns it from now on) and releases the chain held so far.
  void SetInnerData(resbuf* chain);

  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer) override;
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const override;

  //! The name of the record's one extended-data entry.
  static const XCHAR* dataName();

 private:
  resbuf* m_pChain = nullptr;
};
