// The move, drag-transform and block-insert jigs.
#include "control/commands/CMoveEntitysJig.h"

#include "control/api/COcxDlg.h"
#include "control/commands/KvEditSteps.h"
#include "control/commands/KvFileCommands.h"
#include "control/window/COcxDoc.h"

#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvDatabaseGlobals.h"
#include "drawing/editor/KvEditorFunctions.h"
#include "drawing/editor/KvPromptFunctions.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/graphics/KcGiWorldDraw.h"
#include "drawing/runtime/KvCommandLinePrint.h"
#include "drawing/runtime/Resbuf.h"

#include "base/KvProcessFiles.h"
#include "geometry/KcGeScale3d.h"

#include <memory>

namespace {
//! The jig engine's point acquisition that follows the pointer.
constexpr int kAcquireFollow = 3;

// Returned by value, so the callers use GetString() within the same expression, while the
// temporary string still lives.
CString ToPointPrompt() { return KvEditSteps::Text("ID_ARX_MOVE2", u"\n 指定移动到点:"); }

}  // namespace

// --- CCMoveEntitys

CCMoveEntitys::CCMoveEntitys(const KcArray<KcDbObjectId>& ids, bool hideOriginals, const KcGePoint3d& base)
    : m_base(base), m_current(base) {
  // The clones are owned here and deleted in the destructor. They are never moved themselves, only
  // copied for drawing.
  KvEditSteps::CloneForDrag(ids, hideOriginals, m_clones);
}

CCMoveEntitys::~CCMoveEntitys() {
  for (int i = 0; i < m_clones.length(); ++i) {
    delete m_clones[i];
  }
}

bool CCMoveEntitys::worldDraw(KcGiWorldDraw* worldDraw) {
  worldDraw->subEntityTraits().setColor(7);
  // With an outside matrix the base and current points do not describe the movement, so no rubber
  // line is drawn between them.
  if (!m_pOutsideMatrix) {
    worldDraw->geometry().line(m_base, m_current);
  }
  return true;
}

void CCMoveEntitys::ResetPos() { m_next = 0; }

int CCMoveEntitys::DoSetpWorldDraw(EntityWorldDrawOption* option) {
  KcGeMatrix3d matrix;
  // Only the matrix is wanted here, hence the two null pointers. When there is no movement yet, 0
  // ends the pass and no clone is drawn.
  if (m_next >= m_clones.length() || !GetTransform(nullptr, nullptr, *this, matrix)) {
    return 0;
  }
  // The matrix always describes the whole way from the start, so it is applied to a fresh copy.
  // Applied to the clone itself, it would add up from pass to pass.
  std::unique_ptr<KcDbEntity> fresh(KvEditSteps::DragClone(m_clones[m_next]));
  if (fresh) {
    KvEditSteps::Transform(fresh.get(), matrix);
    KvEditSteps::DrawTemporary(fresh.get(), option);
  }
  // Moves on even when no copy could be made, so the pass always comes to its end.
  ++m_next;
  return 1;
}

bool CCMoveEntitys::GetTransform(KcGePoint3d* base, KcGePoint3d* current, const CCMoveEntitys& move,
                                 KcGeMatrix3d& matrix) {
  // An outside matrix takes precedence over the two points. The base and current outputs are not
  // written in this case.
  if (move.m_pOutsideMatrix) {
    matrix = *move.m_pOutsideMatrix;
    return true;
  }
  // Equal points count as no movement: drawing shows no clones and DragMove returns false.
  if (move.m_current.isEqualTo(move.m_base)) {
    return false;
  }
  // The base (10, 10, 0) and the current point (15, 12, 0) give a translation by (5, 2, 0).
  matrix = KcGeMatrix3d::translation(move.m_current - move.m_base);
  if (base) {
    *base = move.m_base;
  }
  if (current) {
    *current = move.m_current;
  }
  return true;
}

// --- CMoveEntitysJig

CMoveEntitysJig::CMoveEntitysJig() = default;

CMoveEntitysJig::~CMoveEntitysJig() { delete m_pMove; }

KcEdJig::DragStatus CMoveEntitysJig::sampler() {
  KcGePoint3d point;
  const DragStatus status = acquirePoint(point, nullptr, kAcquireFollow);
  // The jig only stores the point; the clones follow when the next pass works out the matrix from
  // it.
  if (status == kNormal && m_pMove) {
    m_pMove->SetCurrentPoint(point);
  }
  return status;
}

bool CMoveEntitysJig::ApplySample() { return true; }

KcDbEntity* CMoveEntitysJig::DragEntity() { return m_pMove; }

bool CMoveEntitysJig::DragMove(KcGeMatrix3d& matrix, PCXSTR prompt, const KcArray<KcDbObjectId>& ids,
                               CMoveEntitysJig& jig, const KcGePoint3d* base, bool hideOriginals, KcGePoint3d* outBase,
                               KcGePoint3d* outCurrent) {
  KcGePoint3d from;
  if (base) {
    // A base passed in is used as it stands, so it must already be in world coordinates. Only the
    // prompted point is converted.
    from = *base;
  } else {
    double picked[3] = {0.0, 0.0, 0.0};
    if (Kv::kcedGetPoint(nullptr, KvEditSteps::Text("ID_ARX_MOVE1", u"\n 指定基点:").GetString(), picked) !=
        KvRb::kRtNorm) {
      return false;
    }
    from = KvEditSteps::ToWorld(picked);
  }
  // The base is copied into the jig because the drag below gets a pointer to it.
  jig.m_base = from;
  delete jig.m_pMove;
  jig.m_pMove = new CCMoveEntitys(ids, hideOriginals, from);
  // The caller's prompt comes first; a null one falls back to the standard text.
  Kv::kcutPrintf(u"%s", prompt ? prompt : ToPointPrompt().GetString());
  if (jig.drag(nullptr, nullptr, 0, 0, 0, 0, 0, &jig.m_base) != kNormal) {
    return false;
  }
  // The last sample decides the result. A drag that ended on its base point returns false, and the
  // caller's matrix is not written.
  return CCMoveEntitys::GetTransform(outBase, outCurrent, *jig.m_pMove, matrix);
}

// --- CDragGenMoveEntitysJig

CDragGenMoveEntitysJig::CDragGenMoveEntitysJig() = default;

CDragGenMoveEntitysJig::~CDragGenMoveEntitysJig() { delete m_pMove; }

KcEdJig::DragStatus CDragGenMoveEntitysJig::sampler() {
  KcGePoint3d point;
  const DragStatus status = acquirePoint(point, nullptr, kAcquireFollow);
  if (status != kNormal) {
    return status;
  }
  double entries[4][4];
  // Starting from the identity means that the clones stay in place when no transform function is
  // set.
  Kv::setMdsMatrix(KcGeMatrix3d::kIdentity, entries);
  const double world[3] = {point.x, point.y, point.z};
  double user[3] = {point.x, point.y, point.z};
  // The transform function works in user coordinates, while the sampled point is in world
  // coordinates.
  Kv::kcdbWcs2Ucs(world, user, false);
  if (m_transform) {
    m_transform(user, entries);
  }
  // The dragged entity holds a pointer to this member, so storing the new matrix is enough for the
  // next pass to use it.
  m_matrix = Kv::createMatrix3d(entries);
  for (int i = 0; i < 3; ++i) {
    // The point is kept in user coordinates, and DragGen returns it that way.
    m_last[i] = user[i];
  }
  return kNormal;
}

bool CDragGenMoveEntitysJig::ApplySample() { return true; }

KcDbEntity* CDragGenMoveEntitysJig::DragEntity() { return m_pMove; }

bool CDragGenMoveEntitysJig::DragGen(CDragGenMoveEntitysJig& jig, const KcArray<KcDbObjectId>& ids,
                                     KvDragTransform transform, double point[3]) {
  // Clears what an earlier run of the jig left, so the clones start at their original place.
  jig.m_matrix = KcGeMatrix3d::kIdentity;
  jig.m_transform = transform;
  delete jig.m_pMove;
  // The base point is only a filler, since the outside matrix set next overrides it. The originals
  // are not hidden.
  jig.m_pMove = new CCMoveEntitys(ids, false, KcGePoint3d(0.0, 0.0, 0.0));
  // The address of the jig's own member is stored, so the entity must not be used beyond the life
  // of the jig.
  jig.m_pMove->SetOutsideMatrix(&jig.m_matrix);
  Kv::kcutPrintf(u"%s", ToPointPrompt().GetString());
  if (jig.drag(nullptr, nullptr, 1, 2) != kNormal) {
    return false;
  }
  // The caller's point is written only after a normal end of the drag.
  for (int i = 0; i < 3; ++i) {
    point[i] = jig.m_last[i];
  }
  return true;
}

// --- CInsertBlockJig

CInsertBlockJig::CInsertBlockJig(KcDbBlockReference* reference) : m_pReference(reference) {}

// The reference is not deleted here: it stays with the code that created the jig.
CInsertBlockJig::~CInsertBlockJig() = default;

KcEdJig::DragStatus CInsertBlockJig::sampler() {
  KcGePoint3d point;
  const DragStatus status = acquirePoint(point, nullptr, kAcquireFollow);
  if (status == kNormal && m_pReference) {
    m_pReference->setPosition(point);
  }
  return status;
}

bool CInsertBlockJig::ApplySample() { return true; }

KcDbEntity* CInsertBlockJig::DragEntity() { return m_pReference; }

bool CInsertBlockJig::DragPosition(KcGePoint3d& point, CInsertBlockJig& jig) {
  // Without a reference no drag is started and the result is the same as for a cancelled one.
  if (!jig.m_pReference || jig.drag(nullptr, nullptr, 1, 2) != kNormal) {
    return false;
  }
  // The sampler moved the reference itself, so its position is the last point of the drag.
  point = jig.m_pReference->position();
  return true;
}

// --- CInsertBlockOpt

namespace {

//! The file name without folder and extension.
CString BaseName(const CString& path) {
  // ReverseFind gives -1 when nothing is found, so a path without a folder is taken from index 0.
  // The larger index copes with both kinds of slash.
  const int slash = std::max(path.ReverseFind(u'\\'), path.ReverseFind(u'/'));
  CString name = path.Mid(slash + 1);
  const int dot = name.ReverseFind(u'.');
  // Only the last extension is cut: Blk/door.v2.dwg becomes door.v2. A name that starts with its
  // only dot is kept whole, so it does not turn empty.
  return dot > 0 ? name.Left(dot) : name;
}

//! The block `name` of the database; the null id when it has none.
KcDbObjectId FindBlock(KcDbDatabase* database, const CString& name) {
  KcDbSymbolTablePointer<KcDbBlockTable> blocks(database, KcDb::kForRead);
  // The id starts out null and stays so when the block table does not open.
  KcDbObjectId id;
  if (blocks.openStatus() == Kcad::eOk) {
    blocks->getAt(name.GetString(), id);
  }
  return id;
}

//! The block `name`, read from `path` when the database does not have it yet.
KcDbObjectId BlockFromFile(KcDbDatabase* database, const CString& name, const CString& path) {
  // A block already in the drawing wins over the file, so picking another file of the same name
  // inserts the existing definition.
  KcDbObjectId id = FindBlock(database, name);
  if (!id.isNull()) {
    return id;
  }
  // The file is read into a temporary database that lasts only for this call.
  KcDbDatabase source(false, true);
  if (source.readDwgFile(path.GetString(), 0x40, true, nullptr, 0x11FFFF) != Kcad::eOk) {
    return KcDbObjectId();
  }
  KcDbObjectId inserted;
  if (database->insert(inserted, name.GetString(), &source, true, true, false) != Kcad::eOk) {
    return KcDbObjectId();
  }
  return FindBlock(database, name);
}

}  // namespace

CInsertBlockOpt::~CInsertBlockOpt() = default;

KcDbObjectId CInsertBlockOpt::AppendToModelSpace(KcDbEntity* entity, KcDbDatabase* database) {
  KcDbSymbolTableRecordPointer<KcDbBlockTableRecord> space(u"*Model_Space", database, KcDb::kForWrite);
  // When the space does not open, the entity has not been touched and still belongs to the caller,
  // who sees this from the null id.
  if (space.openStatus() != Kcad::eOk) {
    return KcDbObjectId();
  }
  KcDbObjectId id;
  space->appendAcDbEntity(id, entity);
  // The entity is closed once it is in the space, so the caller must not go on using the pointer
  // after a successful call.
  entity->close();
  return id;
}

int CInsertBlockOpt::InsertBlockFromFile(COcxDlg* control) {
  COcxDoc* document = control ? static_cast<COcxDoc*>(control->GetDocument()) : nullptr;
  KcDbDatabase* database = document ? document->DataBase() : nullptr;
  if (!database) {
    // 0 is returned as long as no block is ready to place. Once the reference exists the result is
    // 1, even if the drag is cancelled.
    return 0;
  }
  KvFileCommands::FileDialogRequest request;
  request.open = true;
  request.filter = u"dwg(*.dwg) | *.dwg||";
  request.extension = u"dwg";
  request.folder.Format(u"%s\\Blk", Kv::GetAppPath().GetString());
  CString path;
  if (!KvFileCommands::AskFile(request, path) || path.IsEmpty()) {
    return 0;
  }
  const CString name = BaseName(path);
  // A path without a usable name gives the null id, which ends the command below.
  const KcDbObjectId block = name.IsEmpty() ? KcDbObjectId() : BlockFromFile(database, name, path);
  if (block.isNull()) {
    return 0;
  }
  auto* reference = new KcDbBlockReference(KcGePoint3d(0.0, 0.0, 0.0), block);
  // The block is placed at a tenth of its size: a part 50 units long comes out 5 units long.
  reference->setScaleFactors(KcGeScale3d(0.1, 0.1, 0.1));
  reference->setRotation(0.0);
  // The jig only borrows the reference, so each way out below has to delete it or hand it over.
  CInsertBlockJig jig(reference);
  KcGePoint3d point;
  if (!CInsertBlockJig::DragPosition(point, jig)) {
    // The reference never reached the database, so it is freed here. A definition read from the
    // file stays in the drawing and is found by name next time.
    delete reference;
    return 1;
  }
  reference->setPosition(point);
  if (AppendToModelSpace(reference, database).isNull()) {
    // A null id means that the model space did not take the reference, so it is still owned here.
    delete reference;
  }
  return 1;
}
