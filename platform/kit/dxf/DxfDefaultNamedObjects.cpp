// The repair a read ends with: the named objects of the AC1015 set that older drawings lack (both the
// DXF and the DWG reader call it once their objects are in).
#include "kit/dxf/DxfIO_p.h"

#include "kit/OdCmColor.h"
#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbDictionary.h"
#include "kit/OdDbLayout.h"
#include "kit/OdDbMlineStyle.h"
#include "kit/OdString.h"
#include "kit/objects/OdDbLayout_p.h"

#include <algorithm>
#include <string>
#include <vector>

void odDxfAddDefaultNamedObjects(OdDbDatabase& db) {
  OdDbDictionaryPtr nod = OdDbDictionary::cast(db.getNamedObjectsDictionaryId().openObject(OdDb::kForWrite));
  if (!nod) return;
  if (!nod->has(u"ACAD_GROUP")) nod->setAt(u"ACAD_GROUP", OdDbDictionary::createObject());
  // Layouts: one for model space and one for every paper-space block without one ("*Paper_Space" first),
  // in an existing ACAD_LAYOUT dictionary (AC1012 and AC1014 files have it empty) or a new one.
  OdDbDictionaryPtr layouts;
  if (nod->has(u"ACAD_LAYOUT")) {
    layouts = OdDbDictionary::cast(nod->getAt(u"ACAD_LAYOUT").openObject(OdDb::kForWrite));
  } else {
    layouts = OdDbDictionary::createObject();
    nod->setAt(u"ACAD_LAYOUT", layouts);
  }
  OdDbBlockTablePtr blocks = OdDbBlockTable::cast(db.getBlockTableId().openObject());
  if (layouts && blocks) {
    // Layouts of the file whose block the file could not name (AC1009 has no block records): the model
    // layout, then the paper layouts in tab order, wait for the blocks below.
    int tab = 0;
    OdDbLayoutPtr unboundModel;
    std::vector<OdDbLayoutPtr> unboundPaper;
    for (OdDbDictionaryIteratorPtr it = layouts->newIterator(); !it->done(); it->next()) {
      OdDbLayoutPtr l = OdDbLayout::cast(it->objectId().openObject(OdDb::kForWrite));
      if (!l) continue;
      tab = std::max(tab, l->getTabOrder());
      if (OdDbBlockTableRecord::cast(l->getBlockTableRecordId().openObject())) continue;
      if (l->getLayoutName().iCompare(u"Model") == 0)
        unboundModel = l;
      else
        unboundPaper.push_back(l);
    }
    std::stable_sort(unboundPaper.begin(), unboundPaper.end(), [](const OdDbLayoutPtr& a, const OdDbLayoutPtr& b) {
      return a->getTabOrder() < b->getTabOrder();
    });
    std::size_t nextUnbound = 0;
    OdDbObjectId current;
    OdDbObjectId modelLayout;
    std::vector<OdDbBlockTableRecordPtr> paper;
    for (const OdDbObjectId& id : blocks->recordIds()) {
      OdDbBlockTableRecordPtr b = OdDbBlockTableRecord::cast(id.openObject(OdDb::kForWrite));
      if (!b || !b->getLayoutId().isNull()) continue;
      const std::u16string_view name = b->getName().view();
      std::u16string upper(name.substr(0, std::min<std::size_t>(12, name.size())));
      for (char16_t& ch : upper) {
        if (ch >= u'a' && ch <= u'z') ch = static_cast<char16_t>(ch - 32);
      }
      if (id == db.getModelSpaceId() && unboundModel) {
        unboundModel->setBlockTableRecordId(id);
        modelLayout = unboundModel->objectId();
        b->setLayoutId(modelLayout);
      } else if (id == db.getModelSpaceId()) {
        if (layouts->has(u"Model")) continue;
        OdDbLayoutPtr model = OdDbLayout::createObject();
        model->setLayoutNameUnchecked(u"Model");
        model->setPlotSettingsName(u"Model");
        odDbInitLayoutDefaults(*model, db, true);
        model->setTabOrder(0);
        model->setBlockTableRecordId(id);
        modelLayout = layouts->setAt(u"Model", model);
        b->setLayoutId(modelLayout);
      } else if (id == db.getPaperSpaceId()) {
        paper.insert(paper.begin(), b);
      } else if (upper == u"*PAPER_SPACE") {
        paper.push_back(b);
      }
    }
    int n = 0;
    for (OdDbBlockTableRecordPtr& b : paper) {
      if (nextUnbound < unboundPaper.size()) {
        OdDbLayoutPtr& l = unboundPaper[nextUnbound++];
        l->setBlockTableRecordId(b->objectId());
        b->setLayoutId(l->objectId());
        if (b->objectId() == db.getPaperSpaceId()) current = l->objectId();
        continue;
      }
      OdString name;
      do {
        name = OdString::fromUtf8("Layout" + std::to_string(++n));
      } while (layouts->has(name));
      OdDbLayoutPtr layout = OdDbLayout::createObject();
      layout->setLayoutNameUnchecked(name);
      layout->setPlotSettingsName(name);
      odDbInitLayoutDefaults(*layout, db, false);
      layout->setTabOrder(++tab);
      layout->setBlockTableRecordId(b->objectId());
      const OdDbObjectId layoutId = layouts->setAt(name, layout);
      b->setLayoutId(layoutId);
      if (b->objectId() == db.getPaperSpaceId()) current = layoutId;
    }
    // Making a paper layout current clears TILEMODE: the file's value decides which layout stays current.
    const bool tile = db.getTILEMODE();
    if (!current.isNull()) db.setCurrentLayout(current);
    if (!modelLayout.isNull() && (tile || current.isNull())) db.setCurrentLayout(modelLayout);
  }
  if (!nod->has(u"ACAD_MLINESTYLE")) {
    OdDbDictionaryPtr mlineStyles = OdDbDictionary::createObject();
    nod->setAt(u"ACAD_MLINESTYLE", mlineStyles);
    OdDbMlineStylePtr standard = OdDbMlineStyle::createObject();
    standard->setName(u"Standard");
    const OdDbObjectId standardId = mlineStyles->setAt(u"Standard", standard);
    standard->addElement(0.5, OdCmColor(), db.getLinetypeByLayerId());
    standard->addElement(-0.5, OdCmColor(), db.getLinetypeByLayerId());
    if (db.getCMLSTYLE().isNull()) db.setCMLSTYLE(standardId);
  }
  if (!nod->has(u"ACAD_PLOTSETTINGS")) nod->setAt(u"ACAD_PLOTSETTINGS", OdDbDictionary::createObject());
  if (!nod->has(u"ACAD_PLOTSTYLENAME")) {
    OdDbDictionaryWithDefaultPtr plotStyles = OdDbDictionaryWithDefault::createObject();
    nod->setAt(u"ACAD_PLOTSTYLENAME", plotStyles);
    plotStyles->setDefaultId(plotStyles->setAt(u"Normal", OdDbPlaceHolder::createObject()));
  }
}
