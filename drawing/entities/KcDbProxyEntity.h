// KcDbProxyEntity: stands in for an entity whose class this system does not have (kind 2), or carries
// the data of a custom entity (kind 1) or of a further system entity (kind 3). It draws, transforms,
// recolours, measures and explodes through the entities it owns, which live in the database's own
// object list, and keeps what is known of the foreign class so that it can be written back.
#pragma once

#include "drawing/entities/KcDbEntity.h"
#include "drawing/runtime/KcDbHandle.h"

#include "afx/core/afxstr.h"
#include "base/UseMemPoolBaseObject.h"

#include <cstdint>
#include <vector>

struct resbuf;
class KcDbProxyEntity;
class KcCmColor;

class KVARX52_API KcDbProxyEntityImp : public UseMemPoolBaseObject {
 public:
  enum ProxyType : std::int32_t { kCustomEntityData = 1, kForeignClass = 2, kSystemEntityData = 3 };

  explicit KcDbProxyEntityImp(KcDbProxyEntity* owner);
  virtual ~KcDbProxyEntityImp();
  KcDbProxyEntityImp(const KcDbProxyEntityImp&) = delete;
  KcDbProxyEntityImp& operator=(const KcDbProxyEntityImp&) = delete;

  //! Adds `entity` to the proxy's database (its own object list, not a block) as an entity the proxy
  //! owns; the entity stays open for write. 124 without a database; the database's status when the
  //! add fails.
  Kcad::ErrorStatus AddEnt(KcDbEntity* entity);
  void GetEnttityIds(std::vector<KcDbObjectId>& ids) const;

  void setOdDbClass(void* kitClass) { m_pKitClass = kitClass; }
  void* OdDbClass() const { return m_pKitClass; }
  void setOdOriginalClassName(const XCHAR* name) { m_className = name ? name : u""; }
  const CString& OdOriginalClassName() const { return m_className; }
  void setOdOriginalDxfName(const XCHAR* name) { m_dxfName = name ? name : u""; }
  const CString& OdOriginalDxfName() const { return m_dxfName; }
  void setOdDescription(const XCHAR* text) { m_description = text ? text : u""; }
  const CString& OdDescription() const { return m_description; }
  //! Takes the chain; the one held before is released.
  void SetEntData(resbuf* chain);
  resbuf* GetEntData() const { return m_pEntData; }
  //! Takes the foreign DXF data; the chain held before is released.
  void setEntGet(resbuf* chain);
  resbuf* entGet() const { return m_pEntGet; }
  //! Whether the foreign data (the entity data and the DXF data) still describes the proxy: set by
  //! SetEntData and setEntGet, cleared once the proxy is transformed.
  bool foreignDataCurrent() const { return m_bForeignDataCurrent; }
  ProxyType GetProxyType() const { return m_type; }

  //! Kind 1: copies the handles and ids, takes the data block (released with free) and makes the
  //! proxy the owner of every listed object.
  void SetKvCustomEntityData(const std::vector<KcDbHandle>& handles, const std::vector<KcDbObjectId>& ids,
                             unsigned char* data, std::int32_t size);
  //! Copies handles and ids out; the data block is handed out, not copied.
  void GetKvCustomEntityData(std::vector<KcDbHandle>& handles, std::vector<KcDbObjectId>& ids, unsigned char*& data,
                             std::int32_t& size) const;
  Kcad::ErrorStatus SetKvSystemEntityData();
  void SetProxyClass(const XCHAR* name, std::int16_t fileId);
  void GetProxyClass(CString& name, std::int16_t& fileId) const;

  //! Kind 2: the owned-id list (a std::vector<KcDbObjectId>); otherwise null.
  void* GetInnerListId() const;
  //! Kind 2 only: the owned ids become the listed ones, each owned by the proxy.
  void SetInnerListId(void* list);

  //! Releases a chain of items; 5100.
  static int kcutRelRb(resbuf* chain);
  //! A zero-filled item with the type code set.
  static resbuf* kcutNewRb(int type);

 private:
  friend class KcDbProxyEntity;
  void takeOwnership(const std::vector<KcDbObjectId>& ids) const;

  std::vector<KcDbObjectId> m_owned;
  KcDbProxyEntity* m_pOwner;
  void* m_pKitClass = nullptr;
  CString m_className;
  CString m_description;
  CString m_dxfName;
  resbuf* m_pEntData = nullptr;
  ProxyType m_type = kForeignClass;
  std::vector<KcDbHandle> m_handles;
  unsigned char* m_pData = nullptr;
  std::int32_t m_dataSize = 0;
  CString m_proxyClassName;
  std::int16_t m_proxyClassFileId = 43;
  resbuf* m_pEntGet = nullptr;
  bool m_bForeignDataCurrent = true;
  //! The box last measured (min x, min y, max x, max y), valid while the stub says so.
  double m_extents[4] = {0.0, 0.0, 0.0, 0.0};
};

class KVARX52_API KcDbProxyEntity : public KcDbEntity {
 public:
  KCRX_DECLARE_MEMBERS(KcDbProxyEntity);

  KcDbProxyEntity();
  ~KcDbProxyEntity() override;
  KcDbProxyEntity(const KcDbProxyEntity&) = delete;
  KcDbProxyEntity& operator=(const KcDbProxyEntity&) = delete;

  KcDbProxyEntityImp* GetProxyImp() const { return m_pImp; }

  CString originalClassName() const;
  CString OdOriginalDxfName() const;
  //! Appends the owned ids.
  void GetEnttityIds(std::vector<KcDbObjectId>& ids) const;
  //! Every owned entity that opens for write takes the colour. 0.
  Kcad::ErrorStatus setSubEntityColor(const KcCmColor& color);

  //! The owned entities on layers that are on and thawed, each with its own traits.
  bool worldDraw(KcGiWorldDraw* worldDraw) override;
  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer) override;
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const override;
  //! The box of the owned entities that answer; 291 when none does.
  Kcad::ErrorStatus getGeomExtents(KcDbExtents& extents) const override;
  //! Every owned entity that opens for write is transformed; 0.
  Kcad::ErrorStatus transformBy(const KcGeMatrix3d& matrix) override;
  //! Copies of the owned entities (new, in no database); the owned entities stay. 0.
  Kcad::ErrorStatus explode(KcArray<void*>& entities) const override;
  void* GetInnerListId() const override;
  void SetInnerListId(void* list) override;

 private:
  void writeForeignData(KcDbDwgFiler* filer) const;
  void readForeignData(KcDbDwgFiler* filer);

  KcDbProxyEntityImp* m_pImp;
};
