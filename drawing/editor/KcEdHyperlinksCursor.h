// KcEdHyperlinksCursor: the hyperlink cursor of a document's input-point manager. When the cursor
// rests on entities one of which carries a hyperlink, the nearest such entity is remembered and the
// view shows the hyperlink cursor until the next mouse move, left click or new tooltip; a left click
// meanwhile becomes a hyperlink click on that entity.
#pragma once

#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KcadErrorStatus.h"
#include "drawing/runtime/KvArx52Export.h"

#include "geometry/KcArray.h"
#include "geometry/KcGePoint3d.h"

#include "afx/core/afxwintypes.h"

#include <memory>

class KvDocBase;
class KvSpecialCursor;

class KVARX52_API KcEdHyperlinksCursor {
 public:
  //! `doc` is the kernel document of the manager's application document (may be null).
  explicit KcEdHyperlinksCursor(KvDocBase* doc);
  //! A special cursor still alive is told not to restore.
  virtual ~KcEdHyperlinksCursor();
  KcEdHyperlinksCursor(const KcEdHyperlinksCursor&) = delete;
  KcEdHyperlinksCursor& operator=(const KcEdHyperlinksCursor&) = delete;

  //! Resets, then takes the nearest entity of `ids` with hyperlink text (ranked by the distance of
  //! its closest point, or of its extents' centre, to `point`). eOk with one; eNothingDone without,
  //! while the document is closing in a hurry, or without a display.
  Kcad::ErrorStatus InitTip(const KcArray<KcDbObjectId>& ids, const KcGePoint3d& point);
  //! The saved cursor comes back and the entity is forgotten (not while closing in a hurry).
  void ReSet();
  const KcDbObjectId& GetId() const { return m_id; }
  const KcGePoint3d& GetTipPoint() const { return m_tipPoint; }

 private:
  bool FastExit() const;

  KcDbObjectId m_id;
  std::unique_ptr<KvSpecialCursor> m_pSpecialCursor;
  KcGePoint3d m_tipPoint;
  KvDocBase* m_pDoc;
  HCURSOR m_hSavedCursor = nullptr;
};
