// CPushDisplayDataForKcDbAbstractViewTableRecord: records a view record's view for the length of
// an operation and drops that entry again when the operation leaves the view as it was.
#pragma once

#include "drawing/database/KcDbObjectReactor.h"
#include "drawing/database/KcDbPrvDisplayDataType.h"
#include "drawing/runtime/KcDbObjectId.h"

#include "geometry/KcGePoint2d.h"

class KvDocBase;

class KVARX52_API CPushDisplayDataForKcDbAbstractViewTableRecord : public KcDbObjectReactor {
 public:
  //! Stays inactive when the record does not open for write, records no previous views, or a save
  //! is already in progress on it.
  CPushDisplayDataForKcDbAbstractViewTableRecord(KvDocBase* doc, const KcDbObjectId& record, PrvDisplayDataType kind,
                                                 bool force);
  ~CPushDisplayDataForKcDbAbstractViewTableRecord() override;
  CPushDisplayDataForKcDbAbstractViewTableRecord(const CPushDisplayDataForKcDbAbstractViewTableRecord&) = delete;
  CPushDisplayDataForKcDbAbstractViewTableRecord& operator=(const CPushDisplayDataForKcDbAbstractViewTableRecord&) =
      delete;

  bool IsActive() const { return m_bActive; }
  bool IsPushed() const { return m_bPushed; }

  //! The record is going: the guard forgets it.
  void goodbye(const KcDbObject* dbObj) override;

 private:
  KcDbObjectId m_id;
  KcGePoint2d m_center;
  double m_height = 0.0;
  double m_width = 0.0;
  double m_viewTwist = 0.0;
  bool m_bPushed = false;
  bool m_bActive = false;
  KvDocBase* m_pDoc;  //!< not owned
};
