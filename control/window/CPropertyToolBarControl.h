// CPropertyToolBarControl: the model behind the layer, colour and linetype combo boxes a toolbar may
// hold. It keeps them showing the drawing's current layer, colour and linetype and, while entities
// are selected, the selection's common ones (blank where they differ). It is a reactor of the
// control's drawing; the control window passes it the editor's selection changes, command starts,
// the end of its creation and the opening of drawings. The combos are windows of the dialogs layer;
// the control sees them through the two interfaces below.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "drawing/database/KcDbDatabaseReactor.h"
#include "drawing/runtime/KcCmColor.h"
#include "drawing/runtime/KcDbObjectId.h"

#include "geometry/KcArray.h"

#include "afx/core/afx.h"

#include <memory>
#include <vector>

class CFont;
class CWnd;
class KvDocArx;

//! A combo of names (layers or linetypes).
class TARVO52_API IKvNameCombo {
 public:
  virtual ~IKvNameCombo();
  //! Selects `name`; an empty name selects the current one with `fallback`, else shows blank.
  virtual void SelectName(const CString& name, bool fallback) = 0;
  //! Reads the names of the drawing again.
  virtual void Reload() = 0;
  virtual bool IsBlank() const = 0;
  virtual void LeaveBlank() = 0;
  //! While it is selecting on its own (the refresh then leaves it alone).
  virtual bool IsBusy() const { return false; }
  //! The drawing's current layer (linetype) changed: by default the names are read again and the
  //! current one is shown.
  virtual void CurrentChanged();
  //! The current layer (linetype) record `id` was modified: by default the names are read again and
  //! the record's name is shown.
  virtual void RecordModified(const KcDbObjectId& id);
};

//! The colour combo.
class TARVO52_API IKvColorCombo {
 public:
  virtual ~IKvColorCombo();
  //! Selects `colour` (null: none) with the layer `layer` for a by-layer colour; with `useCurrent`
  //! and no colour, the drawing's current colour.
  virtual void SelectColor(const KcCmColor* colour, bool useCurrent, KcDbObjectId layer) = 0;
  //! The current colour or the current layer's colour changed.
  virtual void ColorSysVarChanged() = 0;
  virtual void SetLayerId(KcDbObjectId layer) = 0;
  virtual bool HasDocument() const = 0;
  virtual bool IsBlank() const = 0;
  virtual void LeaveBlank() = 0;
  virtual void Repaint() = 0;
};

//! The distinct layers, linetypes and colours of a selection, each collected while fewer than two
//! are known, and the layer of the last entity read.
struct KvSelectionProperties {
  std::vector<CString> layers;
  std::vector<CString> linetypes;
  std::vector<KcCmColor> colours;
  KcDbObjectId layerId;
};
//! Reads the entities of `ids` in order (ids that do not open are skipped) and stops as soon as all
//! three lists hold two entries.
TARVO52_API KvSelectionProperties CollectSelectionProperties(const KcArray<KcDbObjectId>& ids);

class TARVO52_API CPropertyToolBarControl : public KcDbDatabaseReactor {
 public:
  explicit CPropertyToolBarControl(KvDocArx* doc);
  ~CPropertyToolBarControl() override;
  CPropertyToolBarControl(const CPropertyToolBarControl&) = delete;
  CPropertyToolBarControl& operator=(const CPropertyToolBarControl&) = delete;

  enum : unsigned { kComboId = 149 };
  //! A toolbar places a combo: the window (child of `toolbar`, id 149, with `font`), or null when
  //! one of its kind exists (natively always null). Layer 250, colour 120, linetype 180 pixels wide.
  CWnd* CreateLayerCombo(CFont* font, CWnd* toolbar);
  CWnd* CreateColorCombo(CFont* font, CWnd* toolbar);
  CWnd* CreateLinetypeCombo(CFont* font, CWnd* toolbar);

  //! The combos a toolbar made (owned from now on); each is kept only when none of its kind exists.
  void AttachLayerCombo(std::unique_ptr<IKvNameCombo> combo);
  void AttachColorCombo(std::unique_ptr<IKvColorCombo> combo);
  void AttachLinetypeCombo(std::unique_ptr<IKvNameCombo> combo);
  //! The toolbars were dropped: the combos go, the next toolbar makes new ones.
  void DestroyCombos();
  IKvNameCombo* GetLayerCombo() const { return m_pLayerCombo.get(); }
  IKvColorCombo* GetColorCombo() const { return m_pColorCombo.get(); }
  IKvNameCombo* GetLinetypeCombo() const { return m_pLinetypeCombo.get(); }

  void ShowCurrentColor(const KcCmColor* colour, bool useCurrent, KcDbObjectId layer);
  //! Every combo shows the drawing's current layer, colour and linetype again.
  void RefreshCombos();
  //! The editor's selection changed: the common properties of `selection`, or the current ones.
  void OnSelectionModified(const KcArray<KcDbObjectId>& selection);
  //! A command starts: blank combos show the current properties again.
  void OnCommandWillStart();

  void headerSysVarChanged(const KcDbDatabase* database, const XCHAR* name, bool success) override;
  void objectModified(const KcDbDatabase* database, KcDbObjectId id) override;

 private:
  void ShowCurrent();
  const KcDbDatabase* Database() const;

  std::unique_ptr<IKvNameCombo> m_pLayerCombo;
  KvDocArx* m_pDoc;
  std::unique_ptr<IKvColorCombo> m_pColorCombo;
  std::unique_ptr<IKvNameCombo> m_pLinetypeCombo;
};
