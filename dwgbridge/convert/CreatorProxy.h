// The converters that make program proxies: kit proxy entities (by what they draw, or by the kit's
// explode when the host asks for it), kit entities of classes the program does not have (by the kit's
// explode; a 3D face by its visible edges), and the way back from a program proxy to a kit anonymous
// block with one reference.
#pragma once

#include "dwgbridge/convert/EntityCreator.h"

#include "afx/core/afxstr.h"

#include "kit/OdRxObject.h"

class KcDbProxyEntity;
class OdDbFace;

//! OdDbProxyEntity to KcDbProxyEntity; every program proxy back to the kit.
class KVDWG52_API CreatorOdDbProxyEntity : public EntityCreator {
 public:
  KcDbEntity* GetKvEntity(OdDbEntity* entity, KcDbBlockTableRecord* record) override;
  //! A kit block reference to a new anonymous block "*U" of the proxy's parts, at the centre of their
  //! XY extents; null for a proxy without parts or without a registry.
  OdDbEntityPtr GetOdEntity(KcDbEntity* entity, OdDbBlockTableRecord* owner) override;

 protected:
  //! The parts of the kit proxy through the capture of its graphics; a kit error keeps the parts before it.
  void readGraphics(OdDbEntity* entity, KcDbProxyEntity* proxy);

 private:
  //! The kit entity a proxy keeps whole (KeepsOdEntityWhole), made again from its kept group chain under
  //! the proxy's handle and appended to `owner`; null when the proxy keeps none or the kit refuses the
  //! chain (named in the audit; the proxy is then written as its parts).
  OdDbEntityPtr writeKeptWhole(KcDbProxyEntity* proxy, OdDbBlockTableRecord* owner);
  //! The parts of the kit proxy through the kit's explode.
  void readExploded(OdDbEntity* entity, KcDbProxyEntity* proxy);
};

//! Kit entities the program has no class for (polyface mesh, multileader, arc-aligned text, 3D face)
//! to a KcDbProxyEntity of their explode results.
class KVDWG52_API CreatorOdDbUnknownEntity : public CreatorOdDbProxyEntity {
 public:
  KcDbEntity* GetKvEntity(OdDbEntity* entity, KcDbBlockTableRecord* record) override;
};

//! Kit entities of every class without a converter of its own (3D solids, bodies, surfaces, meshes,
//! lights, the classes the kit keeps as raw data): a program proxy of what they draw, keeping the kit
//! class and DXF name, each counted in the transfer's audit by class (as a proxy of its graphics, or as
//! an empty proxy when it draws nothing the capture knows).
class KVDWG52_API CreatorOdDbOtherEntity : public CreatorOdDbProxyEntity {
 public:
  KcDbEntity* GetKvEntity(OdDbEntity* entity, KcDbBlockTableRecord* record) override;
};

//! Converts one exploded kit part with a temporary converter bound as `creator` and hands it to `proxy`
//! (which must be in a database); parts of other classes are left out.
KVDWG52_API void AddOdEntityToKvProxy(EntityCreator* creator, const OdRxObjectPtr& part, KcDbProxyEntity* proxy);
//! Hands what `entity` is made of to `proxy`: a 3D face its visible edges, anything else the parts of
//! its explode through AddOdEntityToKvProxy; a kit error keeps the parts before it and writes a debug line.
KVDWG52_API void AddOdExplodeToKvProxy(EntityCreator* creator, const OdDbEntity* entity, KcDbProxyEntity* proxy);
//! The visible edges of `face` as lines in the colour and on the layer of `proxy`, handed to it.
KVDWG52_API void AddOdFaceEdgesToKvProxy(const OdDbFace* face, KcDbProxyEntity* proxy);
//! When the transfer's read-content flags ask for it (KvReadContentBits::kProxyEntityData), `proxy` keeps
//! the group chain of `entity` with the extended data of every application (any chain held before is
//! freed); otherwise nothing changes.
KVDWG52_API void KeepOdEntityDataOnProxy(const EntityCreator* creator, const OdDbEntity* entity,
                                         KcDbProxyEntity* proxy);
//! A 3D solid, region or body read as `proxy` keeps its kit DXF name and its group chain with the
//! modeller data (as KeepOdEntityDataOnProxy keeps it), a raw entity of a file's groups its DXF name and
//! its raw bytes (the proxy's entity data), so that a write makes the kit entity again; a raw entity of a
//! DWG file's bits, and entities of other classes, change nothing.
KVDWG52_API void KeepOdEntityWholeOnProxy(const OdDbEntity* entity, KcDbProxyEntity* proxy);
//! Whether `proxy` keeps a kit entity whole: raw bytes, or a proxy of a kit entity the program has no class for (no kit
//! class name, a DXF name) whose kept chain holds its class's own groups (KeepOdEntityWholeOnProxy, or
//! KeepOdEntityDataOnProxy under the proxy-data content bit).
KVDWG52_API bool KeepsOdEntityWhole(const KcDbProxyEntity* proxy);
//! Names in the transfer's audit the kit entity `entity` read as the program proxy `proxy` (its parts
//! converted): a proxy of its parts, or an empty proxy when nothing of it was taken. A proxy of an entity
//! the program has no class for keeps no class name but the kit's DXF name.
KVDWG52_API void NoteProxyRead(const EntityCreator* creator, const OdDbEntity* entity, KcDbProxyEntity* proxy);
//! The kit's DXF name of what a program proxy stands for: the kit entity class it was read from, or
//! "ACAD_PROXY_ENTITY" for a kit proxy and a proxy the program made.
KVDWG52_API CString KitNameOfProxy(const KcDbProxyEntity* proxy);
//! The proxy takes `entity` (closed), or it is deleted.
KVDWG52_API void AddEntToKvProxy(KcDbProxyEntity* proxy, KcDbEntity* entity);
//! The thread locale for the time a kit entity draws (US English while it lives).
class KVDWG52_API KvUsEnglishLocale {
 public:
  KvUsEnglishLocale();
  ~KvUsEnglishLocale();
  KvUsEnglishLocale(const KvUsEnglishLocale&) = delete;
  KvUsEnglishLocale& operator=(const KvUsEnglishLocale&) = delete;

 private:
  unsigned long m_nSaved;
};
