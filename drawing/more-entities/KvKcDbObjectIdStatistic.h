// KcDbStatisticObjectIdFiler and KvKcDbObjectIdStatistic: whether an object of a database is referenced
// by another one. Every object is filed through a filer that keeps only the object ids written, by
// kind; a hard reference (plain id, hard ownership or hard pointer) marks the id as referenced, soft
// references do not.
#pragma once

#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KvArx52Export.h"

#include <memory>
#include <set>

class KcDbDatabase;
class KvIdList;

class KVARX52_API KcDbStatisticObjectIdFiler : public KcDbDwgFiler {
  KCRX_DECLARE_MEMBERS(KcDbStatisticObjectIdFiler);

 public:
  //! Filer type 13, entity version 11, no id collected yet.
  KcDbStatisticObjectIdFiler();
  ~KcDbStatisticObjectIdFiler() override;

  //! In the plain, hard-ownership or hard-pointer set.
  bool isReferenced(const KcDbObjectId& id) const;

  Kcad::ErrorStatus writeObjectId(const KcDbObjectId& value) override;
  Kcad::ErrorStatus writeHardOwnershipId(const KcDbHardOwnershipId& value) override;
  Kcad::ErrorStatus writeSoftOwnershipId(const KcDbSoftOwnershipId& value) override;
  Kcad::ErrorStatus writeHardPointerId(const KcDbHardPointerId& value) override;
  Kcad::ErrorStatus writeSoftPointerId(const KcDbSoftPointerId& value) override;
  //! Every other item is dropped (writes) or gives nothing (reads): 0.
  Kcad::ErrorStatus readVector3d(KcGeVector3d*) override { return Kcad::eOk; }
  Kcad::ErrorStatus writeVector3d(const KcGeVector3d&) override { return Kcad::eOk; }
  Kcad::ErrorStatus readVector2d(KcGeVector2d*) override { return Kcad::eOk; }
  Kcad::ErrorStatus writeVector2d(const KcGeVector2d&) override { return Kcad::eOk; }
  Kcad::ErrorStatus readPoint3d(KcGePoint3d*) override { return Kcad::eOk; }
  Kcad::ErrorStatus writePoint3d(const KcGePoint3d&) override { return Kcad::eOk; }
  Kcad::ErrorStatus readInt(int*) override { return Kcad::eOk; }
  Kcad::ErrorStatus writeInt(int) override { return Kcad::eOk; }
  Kcad::ErrorStatus readLong(std::int32_t*) override { return Kcad::eOk; }
  Kcad::ErrorStatus writeLong(std::int32_t) override { return Kcad::eOk; }
  Kcad::ErrorStatus readObjectId(KcDbObjectId*) override { return Kcad::eOk; }
  Kcad::ErrorStatus readHardOwnershipId(KcDbHardOwnershipId*) override { return Kcad::eOk; }
  Kcad::ErrorStatus readSoftOwnershipId(KcDbSoftOwnershipId*) override { return Kcad::eOk; }
  Kcad::ErrorStatus readHardPointerId(KcDbHardPointerId*) override { return Kcad::eOk; }
  Kcad::ErrorStatus readSoftPointerId(KcDbSoftPointerId*) override { return Kcad::eOk; }
  Kcad::ErrorStatus readColor(KcCmColor*) override { return Kcad::eOk; }
  Kcad::ErrorStatus writeColor(const KcCmColor&) override { return Kcad::eOk; }
  Kcad::ErrorStatus readDouble(double*) override { return Kcad::eOk; }
  Kcad::ErrorStatus writeDouble(double) override { return Kcad::eOk; }
  Kcad::ErrorStatus writeString(const XCHAR*) override { return Kcad::eOk; }
  Kcad::ErrorStatus readScale3d(KcGeScale3d*) override { return Kcad::eOk; }
  Kcad::ErrorStatus writeScale3d(const KcGeScale3d&) override { return Kcad::eOk; }
  Kcad::ErrorStatus readPoint2d(KcGePoint2d*) override { return Kcad::eOk; }
  Kcad::ErrorStatus writePoint2d(const KcGePoint2d&) override { return Kcad::eOk; }
  Kcad::ErrorStatus readInt32(std::int32_t*) override { return Kcad::eOk; }
  Kcad::ErrorStatus writeInt32(std::int32_t) override { return Kcad::eOk; }
  Kcad::ErrorStatus readInt16(std::int16_t*) override { return Kcad::eOk; }
  Kcad::ErrorStatus writeInt16(std::int16_t) override { return Kcad::eOk; }
  Kcad::ErrorStatus readUInt32(std::uint32_t*) override { return Kcad::eOk; }
  Kcad::ErrorStatus writeUInt32(std::uint32_t) override { return Kcad::eOk; }
  Kcad::ErrorStatus readUInt16(std::uint16_t*) override { return Kcad::eOk; }
  Kcad::ErrorStatus writeUInt16(std::uint16_t) override { return Kcad::eOk; }
  Kcad::ErrorStatus readUInt8(std::uint8_t*) override { return Kcad::eOk; }
  Kcad::ErrorStatus writeUInt8(std::uint8_t) override { return Kcad::eOk; }
  Kcad::ErrorStatus readBoolean(bool*) override { return Kcad::eOk; }
  Kcad::ErrorStatus writeBoolean(bool) override { return Kcad::eOk; }
  Kcad::ErrorStatus readBool(bool*) override { return Kcad::eOk; }
  Kcad::ErrorStatus writeBool(bool) override { return Kcad::eOk; }
  Kcad::ErrorStatus readBChunk(vds_binary*) override { return Kcad::eOk; }
  Kcad::ErrorStatus writeBChunk(const vds_binary&) override { return Kcad::eOk; }
  Kcad::ErrorStatus readString(const XCHAR*& value) override;
  Kcad::ErrorStatus readString(XCHAR** value) override;

  //! Files every object of `list` that is not erased (without opening it); 3 for a null list.
  Kcad::ErrorStatus fileList(KvIdList* list);

 private:
  std::set<KcDbObjectId> m_plain;
  std::set<KcDbObjectId> m_hardOwnership;
  std::set<KcDbObjectId> m_softOwnership;
  std::set<KcDbObjectId> m_hardPointer;
  std::set<KcDbObjectId> m_softPointer;
};

class KVARX52_API KvKcDbObjectIdStatisticImp {
 public:
  KvKcDbObjectIdStatisticImp() = default;
  virtual ~KvKcDbObjectIdStatisticImp();
  KvKcDbObjectIdStatisticImp(const KvKcDbObjectIdStatisticImp&) = delete;
  KvKcDbObjectIdStatisticImp& operator=(const KvKcDbObjectIdStatisticImp&) = delete;

  //! Collects anew: the database's own objects, then the entities of every block that is not
  //! erased. 44 when the block table does not open, 291 without an iterator over it.
  Kcad::ErrorStatus statistic(KcDbDatabase* database);
  const KcDbStatisticObjectIdFiler* filer() const { return m_pFiler; }

 private:
  KcDbStatisticObjectIdFiler* m_pFiler = nullptr;
};

class KVARX52_API KvKcDbObjectIdStatistic {
 public:
  KvKcDbObjectIdStatistic();
  virtual ~KvKcDbObjectIdStatistic();
  //! Copies share the collected ids.
  KvKcDbObjectIdStatistic(const KvKcDbObjectIdStatistic& other) = default;
  KvKcDbObjectIdStatistic& operator=(const KvKcDbObjectIdStatistic& other) = default;

  Kcad::ErrorStatus Statistic(KcDbDatabase* database);
  //! False before any Statistic.
  bool IsHardReference(const KcDbObjectId& id) const;

 private:
  std::shared_ptr<KvKcDbObjectIdStatisticImp> m_pImp;
};
