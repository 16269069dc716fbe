// KvOptDatabase: one whole-drawing transfer between a kit database and a program database, in either
// direction (Od2Kc on reading, Kc2Od on writing). It owns the order of the passes, the state they
// share (the id maps in pairs, held objects, content flags, changed handles) and the work between
// them; each pass is a small class built with this transfer as its owner.
#pragma once

#include "dwgbridge/KvDwg52Export.h"

#include "drawing/runtime/KcDbHandle.h"
#include "drawing/runtime/KcDbObjectId.h"

#include "afx/core/afx.h"
#include "kit/OdDbDatabase.h"
#include "kit/OdDbObjectId.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

class KcDbBlockTable;
class KcDbDatabase;
class KcDbObject;
class KvDocBase;
class KvOptLastReplaceId;
class KvReadExtents;
class KvOutTimeControl;

//! Bits of Kcad::ReadContent the transfer reads.
namespace KvReadContentBits {
enum : std::int32_t {
  kRegApps = 0x1,
  kKeepHandles = 0x2,
  kNamedObjects = 0x10,
  kGroups = 0x20,
  kLayouts = 0x40,
  kMlineStyles = 0x80,
  kImageDefinitions = 0x100,
  kXrecords = 0x200,
  kDrawOrder = 0x400,
  kExtendedData = 0x800,
  kExtensionRecords = 0x1000,
  kExternalReferences = 0x2000,
  kCustomEntities = 0x4000,
  kRecomputeDimBlocks = 0x8000,
  kApplicationDictionaries = 0x10000,
  //! Read by the read driver: the kit database is released on a worker.
  kReleaseOnWorker = 0x20000,
  //! Read by the proxy and leader converters: each program proxy keeps the kit entity's group chain.
  kProxyEntityData = 0x40000,
  //! Read by the dictionary pass: only the group, layout and image entries, looked up by name. A bit of
  //! its own, outside kReadAll, so that a release on a worker keeps the application dictionaries.
  kFixedDictionaryMode = 0x80000,
  kPartialLoad = 0x100000,
  kReadAll = 0x11FFFF,
};
}

//! The two directions of one id map: kit id → program id and program id → kit id.
struct KVDWG52_API KvIdMapPair {
  std::map<OdDbObjectId, KcDbObjectId> od2kc;
  std::map<KcDbObjectId, OdDbObjectId> kc2od;

  //! Records the pair in both directions.
  void add(const OdDbObjectId& kit, const KcDbObjectId& program);
  //! The program id of `kit`, or the null id (the map is not changed).
  KcDbObjectId toProgram(const OdDbObjectId& kit) const;
  //! The kit id of `program`, or the null kit id.
  OdDbObjectId toKit(const KcDbObjectId& program) const;
  //! Kit → program only (a read pass); an entry already present for `kit` keeps its first partner.
  void insertOd2Kc(const OdDbObjectId& kit, const KcDbObjectId& program) { od2kc.emplace(kit, program); }
  //! Program → kit only (a write pass); an entry already present for `program` keeps its first partner.
  void insertKc2Od(const KcDbObjectId& program, const OdDbObjectId& kit) { kc2od.emplace(program, kit); }
};

class KVDWG52_API KvOptDatabase {
 public:
  //! The ten id map pairs, in member order.
  enum MapPair : int {
    kBlocks,
    kLinetypes,
    kLayers,
    kMlineStyles,
    kDimStyles,
    kTextStyles,
    kTableRecords,
    kEntities,
    kImageDefs,
    kViewports,
    kMapPairCount
  };

  //! `folder`: of the file read (relative references resolve against it); `extra`, `downloadBase` and
  //! `timeOut` may be null (an own, disabled time-out control is made then).
  KvOptDatabase(OdDbDatabase* kitDatabase, KcDbDatabase* database, KvDocBase* document, const CString& folder,
                void* extra, const XCHAR* downloadBase, KvOutTimeControl* timeOut);
  virtual ~KvOptDatabase();
  KvOptDatabase(const KvOptDatabase&) = delete;
  KvOptDatabase& operator=(const KvOptDatabase&) = delete;

  //! The read direction: kit database into the program database. `loadedFiles` holds the lower-cased
  //! paths of the drawings read in this operation (shared with the external-reference loader).
  bool Od2Kc(std::set<CString>& loadedFiles, std::int32_t content);
  //! The write direction: program database into the (new, default) kit database.
  bool Kc2Od();

  // ---- id maps ----
  KvIdMapPair& pair(MapPair which) { return m_pairs[which]; }
  const KvIdMapPair& pair(MapPair which) const { return m_pairs[which]; }
  KcDbObjectId BlockIdOd2Kc(const OdDbObjectId& id) const { return m_pairs[kBlocks].toProgram(id); }
  OdDbObjectId BlockIdKc2Od(const KcDbObjectId& id) const { return m_pairs[kBlocks].toKit(id); }
  KcDbObjectId LineTypeIdOd2Kc(const OdDbObjectId& id) const { return m_pairs[kLinetypes].toProgram(id); }
  OdDbObjectId LineTypeIdKc2Od(const KcDbObjectId& id) const { return m_pairs[kLinetypes].toKit(id); }
  KcDbObjectId LayerIdOd2Kc(const OdDbObjectId& id) const { return m_pairs[kLayers].toProgram(id); }
  KcDbObjectId MlineStyleIdOd2Kc(const OdDbObjectId& id) const { return m_pairs[kMlineStyles].toProgram(id); }
  OdDbObjectId MlineStyleIdKc2Od(const KcDbObjectId& id) const { return m_pairs[kMlineStyles].toKit(id); }
  KcDbObjectId ImageDefIdOd2Kc(const OdDbObjectId& id) const { return m_pairs[kImageDefs].toProgram(id); }
  OdDbObjectId ImageDefIdKc2Od(const KcDbObjectId& id) const { return m_pairs[kImageDefs].toKit(id); }
  KcDbObjectId DimStyleIdOd2Kc(const OdDbObjectId& id) const { return m_pairs[kDimStyles].toProgram(id); }
  OdDbObjectId DimStyleIdKc2Od(const KcDbObjectId& id) const { return m_pairs[kDimStyles].toKit(id); }
  KcDbObjectId TextStyleIdOd2Kc(const OdDbObjectId& id) const { return m_pairs[kTextStyles].toProgram(id); }
  OdDbObjectId TextStyleIdKc2Od(const KcDbObjectId& id) const { return m_pairs[kTextStyles].toKit(id); }
  void MapTextStyleOd2Kc(const OdDbObjectId& kit, const KcDbObjectId& program) {
    m_pairs[kTextStyles].insertOd2Kc(kit, program);
  }
  void MapViewportOd2Kc(const OdDbObjectId& kit, const KcDbObjectId& program) {
    m_pairs[kViewports].insertOd2Kc(kit, program);
  }

  void AddLayoutBlockId(const KcDbObjectId& programBlock, const OdDbObjectId& kitBlock);
  OdDbObjectId LayoutBlockIdKc2Od(const KcDbObjectId& programBlock) const;
  KcDbObjectId LayoutBlockIdOd2Kc(const OdDbObjectId& kitBlock) const;

  // ---- shared state of the passes ----
  //! Adds `object` to the kit database under the program object's handle (a fresh program handle when
  //! the kit already uses it); null id when the program object has no handle or the kit refuses.
  OdDbObjectId AddOdObjectWithHandle(const OdDbObjectId& owner, KcDbObject* programObject, OdDbObject* object);
  //! The kit object `kitId` that a pass pairs with `programObject` (a record of the kit's default contents)
  //! takes the program object's handle, so the file keeps it; nothing changes for a handle of the program's
  //! temporary range or one the kit uses.
  void KeepProgramHandle(const OdDbObjectId& kitId, KcDbObject* programObject);
  //! Puts `text` on the display document's status face.
  void ShowTip(const CString& text);
  //! Reads the external references among the held block records (content bit 0x2000), each file once
  //! per operation; a reference that cannot be found, read or carried is reported and skipped.
  void LoadExternalReferences(std::set<CString>& loadedFiles);
  //! Closes the held program objects and releases the held kit objects.
  void ReleaseHeldObjects();
  //! Before a write's viewport pass: the view of the model layout's active viewport (else the current
  //! one) with GRIDMODE, SNAPUNIT and the UCS goes into the program's "*Active" record, the centre in
  //! display coordinates. Nothing when either record does not open.
  void WriteCurrentViewToActive();
  //! After a read: the current viewport takes the view of "*Active" (the UCS, GRIDMODE and SNAPUNIT
  //! follow it) or, without "*Active", is fitted to the current layout's extents; paper layouts with
  //! no viewport and fewer than five entities get two 297 by 210 viewports onto the model space.
  void FixViewsAfterRead();
  void HoldProgramObject(KcDbObject* object) { m_heldProgram.push_back(object); }
  void HoldKitObject(OdRxObject* object);
  const std::vector<KcDbObject*>& heldProgramObjects() const { return m_heldProgram; }
  //! The kit partners of the held program objects: entry i of one list pairs with entry i of the other
  //! (the block records the block-table pass holds open for the contents pass).
  const std::vector<OdRxObject*>& heldKitObjects() const { return m_heldKit; }
  void AddReferencedBlock(const KcDbObjectId& block) { m_referencedBlocks.insert(block); }
  bool IsReferencedBlock(const KcDbObjectId& block) const { return m_referencedBlocks.count(block) != 0; }
  //! Reading: the blocks of layouts, which stay even when a custom entity's graphics used them.
  void AddKeptBlock(const KcDbObjectId& block) { m_keptBlocks.insert(block); }
  //! A layout's block or one that a carried block reference uses.
  bool IsKeptBlock(const KcDbObjectId& block) const {
    return m_keptBlocks.count(block) != 0 || IsReferencedBlock(block);
  }
  //! Reading: the kit ids of the layouts' overall viewports (filled before the entities are carried).
  void AddOverallViewport(const OdDbObjectId& viewport) { m_overallViewports.insert(viewport); }
  bool IsOverallViewport(const OdDbObjectId& viewport) const { return m_overallViewports.count(viewport) != 0; }
  //! Writing: the program blocks of layouts, whose valid viewports are written after their other entities.
  void AddLayoutBlock(const KcDbObjectId& block) { m_layoutBlockSet.insert(block); }
  bool IsLayoutBlock(const KcDbObjectId& block) const { return m_layoutBlockSet.count(block) != 0; }
  //! The references replayed once every object exists (group members, viewport clips, custom entities).
  KvOptLastReplaceId* lastReplaceId() const { return m_pLastReplaceId.get(); }
  //! Reading: the model space's extents gathered while its entities are carried (null otherwise).
  KvReadExtents* modelExtents() const { return m_pModelExtents.get(); }
  void SetImageSize(const KcDbObjectId& imageDef, int width, int height);
  //! (width, height) of the definition's image; (1, 1) when unknown.
  std::pair<int, int> FindIdMapping(const KcDbObjectId& imageDef) const;
  //! Sets the kit block record of `programBlock` to any scaling, once per block.
  void ResetBlockScaling(const KcDbObjectId& programBlock);
  //! ("vedevor.shx", "vedevor", "vedevor") and ("hztxt.shx", "hztxt", "hztxt"), built on first use.
  const std::vector<std::tuple<CString, CString, CString>>& GetShxNameFixList();
  //! A local copy of the font `fileName` fetched from the download base (or the font server), or
  //! empty text. Names that would leave the temporary folder or the server's folder are refused.
  CString DownloadFont(const CString& fileName);
  //! Wanted handle → handle given, for program objects that did not get the kit handle.
  std::map<KcDbHandle, KcDbHandle>& changedHandles() { return m_changedHandles; }
  //! Counts one entity under `what` in the transfer's audit ("AcDb3dSolid kept as a proxy of its graphics",
  //! "KcDbProxyEntity without parts left out"): what a read or a write could not carry as it was.
  void noteAudit(const CString& what) { ++m_audit[what]; }
  //! The audit's lines, "<what>: <count>", in the order of their texts.
  std::vector<CString> auditLines() const;
  //! Hands the audit's lines to the kit's trace ("Transfer: <what>: <count>"), where the caller of the
  //! read or the save finds them; the audit is empty afterwards.
  void publishAudit();
  //! The program text styles made for the styled texts of proxy graphics, by the kit style's address.
  std::map<std::uint64_t, KcDbObjectId>& proxyTextStyles() { return m_proxyTextStyles; }

  OdDbDatabase* kitDatabase() const { return m_pKitDatabase; }
  KcDbDatabase* database() const { return m_pDatabase; }
  KvDocBase* document() const { return m_pDocument; }
  const CString& errorText() const { return m_error; }
  void setErrorText(const CString& text) { m_error = text; }
  bool isReading() const { return m_bReading; }
  std::int32_t content() const { return m_nContent; }
  bool keepHandles() const { return m_bKeepHandles; }
  bool drawOrder() const { return m_bDrawOrder; }
  bool extendedData() const { return m_bExtendedData; }
  bool extensionRecords() const { return m_bExtensionRecords; }
  bool customEntities() const { return m_bCustomEntities; }
  bool newLayoutSaveStrategy() const { return m_bNewLayoutSaveStrategy; }
  const CString& folder() const { return m_folder; }
  const CString& downloadBase() const { return m_downloadBase; }
  void* extraReadData() const { return m_pExtra; }
  KcDbBlockTable* openBlockTable() const { return m_pOpenBlockTable; }
  KvOutTimeControl* timeOutControl() const { return m_pTimeOut; }
  //! The kit's numbering of the transfer's DWG version (23, the AC1015 format).
  int dwgVersion() const { return m_nDwgVersion; }
  //! Switches of the write driver: the copy is made for a DWF or a PDF export.
  bool m_bForDwf = false;
  bool m_bForPdf = false;
  //! Simplify for output: splines are written as lightweight polylines of their sampled points, hatches
  //! whose pattern draws nothing are left out.
  bool m_bSimplifyForOutput = false;
  //! Every hatch is written as a plain hatch object (no gradient).
  bool m_bWriteHatchAsPlain = false;
  //! Lower-cased custom hatch-pattern name → hatches of the write that used it so far.
  std::map<CString, int>& customPatternUses() { return m_customPatternUses; }
  std::vector<OdDbObjectId>& writtenDimensions() { return m_writtenDimensions; }

 private:
  void setContentFlags(std::int32_t content);
  void copySummaryOd2Kc();
  bool runTablesOd2Kc();
  bool transferEntitiesOd2Kc();
  void reserveHandles();
  //! Content bit 0x8000: the kit recomputes the blocks of dimensions that have none.
  void recomputeMissingDimBlocks();
  //! After a write: a dimension whose style scales (DIMSCALE not 1) and whose text style has a fixed
  //! height gets that height divided by the scale as its DIMTXT override.
  void correctDimensionTextHeights();
  //! The file an external reference's stored path names, or empty text (reported) when none.
  CString referencePath(const CString& stored);
  void loadReference(KcDbObject* block, const CString& stored, CString path, std::set<CString>& loadedFiles);
  //! A message on the display document's command line.
  void printMessage(const CString& text);
  bool runTablesKc2Od();
  //! The deferred references (group members, viewport clips, custom entities); false on a kit error.
  bool replaceDeferredIds();
  void addPaperViewports();

  OdDbDatabase* m_pKitDatabase;
  KcDbDatabase* m_pDatabase;
  CString m_error;
  bool m_bReading = true;
  std::int32_t m_nContent = KvReadContentBits::kReadAll;
  bool m_bKeepHandles = true;
  bool m_bDrawOrder = true;
  bool m_bExtendedData = true;
  bool m_bExtensionRecords = true;
  bool m_bCustomEntities = true;
  KvIdMapPair m_pairs[kMapPairCount];
  KvDocBase* m_pDocument;
  std::vector<OdRxObject*> m_heldKit;
  std::vector<KcDbObject*> m_heldProgram;
  std::vector<OdDbObjectId> m_writtenDimensions;
  CString m_folder;
  CString m_downloadBase;
  KcDbBlockTable* m_pOpenBlockTable = nullptr;
  std::set<KcDbObjectId> m_referencedBlocks;
  void* m_pExtra;
  std::map<KcDbHandle, KcDbHandle> m_changedHandles;
  std::map<std::uint64_t, KcDbObjectId> m_proxyTextStyles;
  std::map<CString, int> m_customPatternUses;
  std::map<CString, int> m_audit;
  std::vector<std::tuple<CString, CString, CString>> m_shxNameFixes;
  std::map<KcDbObjectId, std::pair<int, int>> m_imageSizes;
  int m_nDwgVersion = 23;
  std::set<KcDbObjectId> m_scaledBlocks;
  KvOutTimeControl* m_pTimeOut;
  std::unique_ptr<KvOutTimeControl> m_ownTimeOut;
  bool m_bNewLayoutSaveStrategy;
  KvIdMapPair m_layoutBlocks;
  std::set<KcDbObjectId> m_keptBlocks;
  std::set<OdDbObjectId> m_overallViewports;
  std::set<KcDbObjectId> m_layoutBlockSet;
  std::unique_ptr<KvOptLastReplaceId> m_pLastReplaceId;
  std::unique_ptr<KvReadExtents> m_pModelExtents;
};

//! The handle-preserving hook: while armed, the next time the program database adds `object` it gives
//! it `handle`; a handle the database could not give is recorded in the owner's changed handles.
class KVDWG52_API CSetObjectHandle {
 public:
  CSetObjectHandle(KcDbObject* object, const OdDbHandle& handle, KcDbDatabase* database, KvOptDatabase* owner);
  virtual ~CSetObjectHandle();
  CSetObjectHandle(const CSetObjectHandle&) = delete;
  CSetObjectHandle& operator=(const CSetObjectHandle&) = delete;
  //! Reinstalls the replaced procedure; the end then does nothing more.
  void Disarm();

 private:
  void (*m_pPrevious)(KcDbObject*, KcDbHandle*);
  KcDbDatabase* m_pDatabase;
  KvOptDatabase* m_pOwner;
};
