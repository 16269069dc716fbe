// CEditorReactor: follows the selection of every document: while the property window is enabled, a
// changed selection goes to the palette of the database's document when the palette has its window.
// It joins the editor once per load (AddOnce, when the first palette is made or refilled while the
// property window is enabled) and leaves it when the plug-in goes (Withdraw).
#pragma once

#include "drawing/editor/KcEditorReactor.h"

class CObjectPropertyDialogContainer;
class KcEditor;

class CEditorReactor : public KcEditorReactor {
 public:
  //! `palettes` (not owned) may be made after the reactor: it is reached only when a selection arrives.
  explicit CEditorReactor(CObjectPropertyDialogContainer* palettes);
  ~CEditorReactor() override;
  CEditorReactor(const CEditorReactor&) = delete;
  CEditorReactor& operator=(const CEditorReactor&) = delete;

  void selectModified(KcDbDatabase* database, const KcArray<KcDbObjectId>& first, const KcArray<KcDbObjectId>& second,
                      bool flag, const KcGePoint3d* point1, const KcGePoint3d* point2) override;

  //! Joins the editor the first time it is called while the property window is enabled.
  void AddOnce();
  //! Leaves the editor it joined; AddOnce may join again afterwards.
  void Withdraw();
  bool IsAdded() const { return m_editor != nullptr; }

 private:
  CObjectPropertyDialogContainer* m_palettes;
  KcEditor* m_editor = nullptr;  //!< the editor joined; null while not added
};
