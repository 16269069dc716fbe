// KvOptLastReplaceId: the references of a transfer that point at objects not carried yet (group members,
// the clip entities of paper-space viewports, the filed data of custom entities), collected while the
// transfer runs and replayed once at its end, when the id maps are complete. On a write it also gives
// each custom entity's block reference the extended data that carries its class name and filed data.
#pragma once

#include "dwgbridge/KvDwg52Export.h"

#include "drawing/runtime/KcDbObjectId.h"
#include "geometry/KcArray.h"

#include "afx/core/afx.h"
#include "kit/OdDbObjectId.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

class KvOptDatabase;
class TarvoCustomEntityFiler;

class KVDWG52_API KvOptLastReplaceId {
 public:
  //! The application names of the custom-entity extended data: the class name, then the filed data in
  //! pieces of kPieceItems items under "…DATA", "…DATA1", "…DATA2" ….
  static const XCHAR* const kClassNameApp;
  static const XCHAR* const kDataApp;
  static constexpr int kPieceItems = 30;
  //! The application name of data piece `piece` (0: the name without a number).
  static CString DataAppName(int piece);

  explicit KvOptLastReplaceId(KvOptDatabase* owner);
  virtual ~KvOptLastReplaceId();
  KvOptLastReplaceId(const KvOptLastReplaceId&) = delete;
  KvOptLastReplaceId& operator=(const KvOptLastReplaceId&) = delete;

  //! Each map keeps the first record of a key; a later one for the same key is dropped (its filer deleted).
  void AddGroupOd2Kc(const KcDbObjectId& group, const std::vector<OdDbObjectId>& members);
  void AddGroupKc2Od(const OdDbObjectId& group, const KcArray<KcDbObjectId>& members);
  void AddViewportClipOd2Kc(const KcDbObjectId& viewport, const OdDbObjectId& clip);
  void AddViewportClipKc2Od(const OdDbObjectId& viewport, const KcDbObjectId& clip);
  //! Takes over `filer`.
  void AddCustomEntityOd2Kc(TarvoCustomEntityFiler* filer, const KcDbObjectId& entity, const KcDbObjectId& block);
  void AddCustomEntityKc2Od(const OdDbObjectId& insert, TarvoCustomEntityFiler* filer, const CString& className);

  //! Reading: whether custom entities wait for their filed data.
  bool HasCustomEntitiesOd2Kc() const { return !m_customOd2Kc.empty(); }
  //! Groups, viewport clips and custom entities, in the transfer's direction.
  void ReplaceAll();
  void ReplaceGroups();
  void ReplaceViewportClips();
  void ReplaceCustomEntities();

 private:
  struct CustomRead {
    std::unique_ptr<TarvoCustomEntityFiler> filer;
    KcDbObjectId block;
  };
  struct CustomWrite {
    std::unique_ptr<TarvoCustomEntityFiler> filer;
    CString className;
  };
  void replaceCustomEntitiesOd2Kc();
  void replaceCustomEntitiesKc2Od();
  KcDbObjectId toProgram(const OdDbObjectId& kit) const;
  OdDbObjectId toKit(const KcDbObjectId& program) const;

  KvOptDatabase* m_pOwner;
  std::map<KcDbObjectId, std::vector<OdDbObjectId>> m_groupsOd2Kc;
  std::map<OdDbObjectId, std::vector<KcDbObjectId>> m_groupsKc2Od;
  std::map<KcDbObjectId, OdDbObjectId> m_clipsOd2Kc;
  std::map<OdDbObjectId, KcDbObjectId> m_clipsKc2Od;
  std::map<KcDbObjectId, CustomRead> m_customOd2Kc;
  std::map<OdDbObjectId, CustomWrite> m_customKc2Od;
};
