// A drawing opened by tarvo-host through the drawing library's own file entry point, in a document of
// the library (whose status face carries the read's progress), with what the verbs ask of it: the
// space of a layout, its entities and their extents.
#pragma once

#include "drawing/document/KvDocArx.h"
#include "drawing/runtime/KcDbObjectId.h"
#include "geometry/KcGePoint3d.h"

#include "afx/core/afxstr.h"

#include <vector>

class KcDbDatabase;

class HostDrawing {
 public:
  HostDrawing() = default;
  HostDrawing(const HostDrawing&) = delete;
  HostDrawing& operator=(const HostDrawing&) = delete;

  //! Reads `path` (a DWG, DXF or .kvg file). False with `error` set to one line: no such file, or the
  //! reason the library gives.
  bool Open(const CString& path, CString& error);
  //! What the kit reported when the read needed recovery (the first line says so); empty otherwise.
  const std::vector<CString>& RecoveryLines() const { return m_recovery; }
  //! What the read could not carry as it was, one line a kind with its count ("AcDb3dSolid read as a
  //! proxy of its graphics: 2").
  const std::vector<CString>& AuditLines() const { return m_audit; }

  KcDbDatabase* Database() const { return m_document.DataBase(); }
  KvDocArx& Document() { return m_document; }

  //! The block record of layout `name` (empty or "Model": model space). False with `error` set when the
  //! drawing has no such layout.
  bool SpaceOf(const CString& name, KcDbObjectId& space, CString& error) const;
  //! The entities of block record `space`, in its order.
  static std::vector<KcDbObjectId> EntitiesOf(const KcDbObjectId& space);
  //! The box of the entities' geometric extents (those without extents left out); false when none has
  //! any.
  static bool ExtentsOf(const std::vector<KcDbObjectId>& ids, KcGePoint3d& lo, KcGePoint3d& hi);
  //! ExtentsOf the entities `ids` of `space`; for the model space the extents the read kept, while
  //! nothing has changed since, without walking it again.
  bool SpaceExtents(const KcDbObjectId& space, const std::vector<KcDbObjectId>& ids, KcGePoint3d& lo,
                    KcGePoint3d& hi) const;

 private:
  KvDocArx m_document;
  std::vector<CString> m_recovery;
  std::vector<CString> m_audit;
};
