// The property combos' model: the current properties, a selection's common ones, and the drawing's
// changes that concern them.
#include "control/window/CPropertyToolBarControl.h"

#include "control/window/KvShellPanels.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbLinetypeTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/entities/KcDbEntity.h"

#include <algorithm>

// Turns selection changes, command starts and database notices into calls on the layer, colour and
// linetype combos. A selection is first reduced by CollectSelectionProperties to at most two
// distinct values per property, which is enough to tell a common value from differing ones. The
// reactor methods react to the drawing's current settings and ignore other databases when objects
// change. Each combo may be missing, because toolbars attach them at will and DestroyCombos drops
// them, so every use checks for null.
IKvNameCombo::~IKvNameCombo() = default;

void IKvNameCombo::CurrentChanged() {
  Reload();
  SelectName(CString(), true);
}

void IKvNameCombo::RecordModified(const KcDbObjectId& id) {
  // If the record does not open or gives no name, the combo keeps what it shows. Reloading comes
  // before selecting because a renamed record is not in the old list under its new name.
  KcDbObjectPointer<KcDbSymbolTableRecord> record(id, KcDb::kForRead);
  CString name;
  if (record.openStatus() == Kcad::eOk && record->getNameEx(name) == Kcad::eOk) {
    Reload();
    SelectName(name, false);
  }
}
IKvColorCombo::~IKvColorCombo() = default;

namespace {

constexpr std::size_t kEnough = 2;

template <class T>
void Note(std::vector<T>& values, const T& value) {
  // Layers A, A, B, C leave [A, B]: the repeated A is found, and C comes after the list is full. A
  // size of 1 therefore means that all entities read so far agree.
  if (values.size() < kEnough && std::find(values.begin(), values.end(), value) == values.end()) {
    values.push_back(value);
  }
}

// A null name matches nothing. The comparison is case-sensitive, so the names must arrive in
// capitals as written below.
bool Named(const XCHAR* name, const XCHAR* wanted) { return name != nullptr && CString(name) == CString(wanted); }

}  // namespace

KvSelectionProperties CollectSelectionProperties(const KcArray<KcDbObjectId>& ids) {
  KvSelectionProperties out;
  for (int32_t i = 0; i < ids.length(); ++i) {
    KcDbObjectPointer<KcDbEntity> entity(ids[i], KcDb::kForRead);
    if (entity.object() == nullptr) {
      continue;
    }
    Note(out.layers, entity->layerEx());
    Note(out.linetypes, entity->linetypeEx());
    Note(out.colours, entity->color());
    // Overwritten by each entity, so it ends as the layer of the last one read. It is used only
    // when a single colour was found.
    out.layerId = entity->layerId();
    // Once each property has two values, no further entity can change the outcome, which spares
    // opening the rest of a large selection.
    if (out.layers.size() >= kEnough && out.linetypes.size() >= kEnough && out.colours.size() >= kEnough) {
      break;
    }
  }
  return out;
}

CPropertyToolBarControl::CPropertyToolBarControl(KvDocArx* doc) : m_pDoc(doc) {}

CPropertyToolBarControl::~CPropertyToolBarControl() { KvShellPanels::Leave(this); }

void CPropertyToolBarControl::AttachLayerCombo(std::unique_ptr<IKvNameCombo> combo) {
  // The first combo wins. A later one stays in the parameter and is destroyed when the call ends,
  // so the caller must not keep a pointer to it.
  if (!m_pLayerCombo) {
    m_pLayerCombo = std::move(combo);
  }
}

void CPropertyToolBarControl::AttachColorCombo(std::unique_ptr<IKvColorCombo> combo) {
  if (!m_pColorCombo) {
    m_pColorCombo = std::move(combo);
  }
}

void CPropertyToolBarControl::AttachLinetypeCombo(std::unique_ptr<IKvNameCombo> combo) {
  if (!m_pLinetypeCombo) {
    m_pLinetypeCombo = std::move(combo);
  }
}

void CPropertyToolBarControl::DestroyCombos() {
  m_pLayerCombo.reset();
  m_pColorCombo.reset();
  m_pLinetypeCombo.reset();
}

void CPropertyToolBarControl::ShowCurrentColor(const KcCmColor* colour, bool useCurrent, KcDbObjectId layer) {
  if (m_pColorCombo) {
    m_pColorCombo->SelectColor(colour, useCurrent, layer);
  }
}

const KcDbDatabase* CPropertyToolBarControl::Database() const { return m_pDoc ? m_pDoc->DataBase() : nullptr; }

void CPropertyToolBarControl::RefreshCombos() {
  for (IKvNameCombo* combo : {m_pLayerCombo.get(), m_pLinetypeCombo.get()}) {
    if (combo == nullptr) {
      continue;
    }
    // The blank state is ended even for a busy combo; only the reload and the selection are
    // skipped while it is selecting on its own.
    combo->LeaveBlank();
    if (!combo->IsBusy()) {
      combo->Reload();
      combo->SelectName(CString(), true);
    }
  }
  if (m_pColorCombo) {
    // The layer remembered for by-layer colours is reset even when the combo has no document; the
    // selection is not attempted then.
    m_pColorCombo->SetLayerId(KcDbObjectId());
    if (m_pColorCombo->HasDocument()) {
      m_pColorCombo->LeaveBlank();
      m_pColorCombo->SelectColor(nullptr, true, KcDbObjectId());
    }
  }
}

void CPropertyToolBarControl::ShowCurrent() {
  if (m_pLayerCombo) {
    m_pLayerCombo->SelectName(CString(), true);
  }
  if (m_pColorCombo) {
    m_pColorCombo->SelectColor(nullptr, true, KcDbObjectId());
  }
  if (m_pLinetypeCombo) {
    m_pLinetypeCombo->SelectName(CString(), true);
  }
}

void CPropertyToolBarControl::OnSelectionModified(const KcArray<KcDbObjectId>& selection) {
  if (selection.length() == 0) {
    ShowCurrent();
    return;
  }
  const KvSelectionProperties found = CollectSelectionProperties(selection);
  if (m_pLayerCombo) {
    // Exactly one value is shown by name. Two values, or none because no entity could be opened,
    // give an empty name without fallback, which blanks the combo.
    m_pLayerCombo->SelectName(found.layers.size() == 1 ? found.layers.front() : CString(), false);
  }
  if (m_pColorCombo) {
    if (found.colours.size() == 1) {
      m_pColorCombo->SelectColor(&found.colours.front(), false, found.layerId);
    } else {
      m_pColorCombo->SelectColor(nullptr, false, KcDbObjectId());
    }
  }
  if (m_pLinetypeCombo) {
    m_pLinetypeCombo->SelectName(found.linetypes.size() == 1 ? found.linetypes.front() : CString(), false);
  }
}

void CPropertyToolBarControl::OnCommandWillStart() {
  // Only blank combos are changed, so one that shows a common property of the selection keeps it.
  if (m_pLayerCombo && m_pLayerCombo->IsBlank()) {
    m_pLayerCombo->SelectName(CString(), true);
  }
  if (m_pColorCombo && m_pColorCombo->IsBlank()) {
    m_pColorCombo->SelectColor(nullptr, true, KcDbObjectId());
  }
  if (m_pLinetypeCombo && m_pLinetypeCombo->IsBlank()) {
    m_pLinetypeCombo->SelectName(CString(), true);
  }
}

void CPropertyToolBarControl::headerSysVarChanged(const KcDbDatabase* /*database*/, const XCHAR* name, bool success) {
  if (!success) {
    return;
  }
  if (Named(name, u"CLAYER")) {
    if (m_pLayerCombo) {
      m_pLayerCombo->CurrentChanged();
    }
    // The colour combo is told as well, because a by-layer colour depends on which layer is
    // current.
    if (m_pColorCombo) {
      m_pColorCombo->ColorSysVarChanged();
    }
  } else if (Named(name, u"CELTYPE")) {
    if (m_pLinetypeCombo) {
      m_pLinetypeCombo->CurrentChanged();
    }
  } else if (Named(name, u"CECOLOR") && m_pColorCombo) {
    m_pColorCombo->ColorSysVarChanged();
  }
}

void CPropertyToolBarControl::objectModified(const KcDbDatabase* database, KcDbObjectId id) {
  if (database == nullptr || database != Database()) {
    return;
  }
  bool layer = false;
  bool linetype = false;
  {
    // The scope closes the object before the combos are called, since RecordModified opens the
    // same record again.
    KcDbObjectPointer<KcDbObject> object(id, KcDb::kForRead);
    if (object.object() == nullptr) {
      return;
    }
    layer = KcDbLayerTableRecord::cast(object.object()) != nullptr;
    linetype = KcDbLinetypeTableRecord::cast(object.object()) != nullptr;
  }
  // Only the current layer matters here: with "Walls" current, a change to "Doors" leaves the
  // combo alone.
  if (layer && m_pLayerCombo && id == database->clayer()) {
    m_pLayerCombo->RecordModified(id);
    if (m_pColorCombo) {
      // The layer's own colour may be what changed, so the colour combo is redrawn without
      // altering its selection.
      m_pColorCombo->Repaint();
    }
  } else if (linetype && m_pLinetypeCombo && id == database->celtype()) {
    m_pLinetypeCombo->RecordModified(id);
  }
}
