// Drawing-object helpers of the global API.
#include "drawing/editor/KvObjectHelpers.h"

#include "drawing/complex/KcDbSpline.h"
#include "drawing/complex/KcDbSplineImp.h"
#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordImp.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KvIdAccess.h"
#include "drawing/document/KcApDocument.h"
#include "drawing/document/KvApiTargets_p.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/KcRxClass.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/KvRxClassApi.h"

#include "base/KvProcessFiles.h"
#include "kernel/core/GraphUnitOpt.h"

#include <algorithm>
#include <filesystem>

namespace {

KcGeMatrix3d ucsMatrixOf(KcDbDatabase* database) {
  database = kvapi::resolveDatabase(database);
  if (!database || !database->GetImp()) {
    return KcGeMatrix3d::kIdentity;
  }
  return database->GetImp()->getUcsMatrix();
}

//! The folder part of `path` (without the last separator); empty when it has none.
CString folderOf(const CString& path) {
  const int slash = std::max(path.ReverseFind(u'\\'), path.ReverseFind(u'/'));
  return slash > 0 ? path.Left(slash) : CString();
}

CString currentFolder() {
  std::error_code error;
  const std::u16string folder = std::filesystem::current_path(error).u16string();
  CString out(folder.c_str());
  out.Replace(u'/', u'\\');
  return out;
}

}  // namespace

namespace Kv {

void getUcsToWcsMatrix(KcGeMatrix3d& matrix, KcDbDatabase* database) { matrix = ucsMatrixOf(database); }

void getWcsToUcsMatrix(KcGeMatrix3d& matrix, KcDbDatabase* database) { matrix = ucsMatrixOf(database).inverse(); }

KcGePoint3d wcsToUcs(const KcGePoint3d& point, KcDbDatabase* database) {
  return ucsMatrixOf(database).inverse() * point;
}

KcGeVector3d wcsToUcs(const KcGeVector3d& vector, KcDbDatabase* database) {
  return ucsMatrixOf(database).inverse() * vector;
}

KcGeVector3d ucsToWcs(const KcGeVector3d& vector, KcDbDatabase* database) { return ucsMatrixOf(database) * vector; }

KcDbObjectId addNewXRefDefBlock(KcDbDatabase* database, const CString& name, CString& path) {
  if (name.IsEmpty() || !database) {
    return KcDbObjectId();
  }
  KcApDocument* document = database->GetDocument();
  CString base = document ? folderOf(document->fileName()) : CString();
  if (base.IsEmpty()) {
    base = currentFolder();
  }
  KcDbBlockTable* table = nullptr;
  if (database->getSymbolTable(table, KcDb::kForRead) != Kcad::eOk || !table) {
    return KcDbObjectId();
  }
  KcDbObjectId existing;
  if (table->getAt(name.GetString(), existing) == Kcad::eOk) {
    table->close();
    return existing;
  }
  if (table->upgradeOpen() != Kcad::eOk) {
    table->close();
    return KcDbObjectId();
  }
  path.Replace(u'/', u'\\');
  auto* record = new KcDbBlockTableRecord();
  record->setName(name.GetString());
  record->setPathName(path.GetString());
  KcDbObjectId id;
  const Kcad::ErrorStatus added = table->add(id, record);
  table->close();
  if (added != Kcad::eOk) {
    delete record;
    return KcDbObjectId();
  }
  KcDbBlockTableRecordImp* imp = record->GetBlockImp();
  imp->setIsFromExternalReference(true);
  imp->setIsFromOverlayReference(true);
  if (!path.IsEmpty()) {
    CString file = path;
    const int slash = path.ReverseFind(u'\\');
    if (slash < 0) {
      file = base + u"\\" + path;
    } else if (!IsFileExist(path.GetString(), false)) {
      file = base + u"\\" + path.Mid(slash + 1);
    }
    if (KcDbDatabase* xref = imp->CreateExternalReferenceDatabase()) {
      xref->GetImp()->ReInit();
      if (xref->readDwgFile(file.GetString(), 0x40, false, u"", ArxData::current()->switches().m_nReadContent) ==
          Kcad::eOk) {
        record->setOrigin(xref->insbase());
      }
    }
  }
  record->close();
  return id;
}

void SetEnityDrawOrder(KcDbEntity* entity, long order) {
  if (entity) {
    entity->setDrawOrder(static_cast<std::int32_t>(order));
  }
}

long GetEnityDrawOrder(const KcDbEntity* entity) { return entity ? entity->getDrawOrder() : 0; }

void copEntityxData(const KcDbEntity* source, KcArray<KcDbEntity*>& targets) {
  if (!source) {
    return;
  }
  resbuf* chain = source->xData(nullptr);
  if (!chain) {
    return;
  }
  for (int i = 0; i < targets.length(); ++i) {
    if (KcDbEntity* target = targets[i]) {
      target->setXData(chain);
    }
  }
  Kv::kcutRelRb(chain);
}

bool DisperseNurbCurve(KcDbSpline* spline, KcArray<KcGePoint2d>& points, bool& flag) {
  if (!spline) {
    return false;
  }
  return GraphUnitOpt::ToolDisperseNurbCurveStatic(spline->GetSplineImp()->m_curve, points, flag);
}

KcRxClass* _ClassDictionaryAt(const unsigned short* name) {
  if (!name) {
    return nullptr;
  }
  return Kv::ClassDictionaryAt(CString(reinterpret_cast<const XCHAR*>(name)));
}

KcDbObject* IdToObject(const KcDbObjectId& id) { return KvIdAccess::checkedObject(id); }

void DeleteObejct(KcDbObject*& object) {
  delete object;
  object = nullptr;
}

bool SavePartDwg(KcDbDatabase* /*database*/, const std::vector<KcDbObjectId>& /*ids*/, const CString& /*fileName*/) {
  return false;
}

}  // namespace Kv
