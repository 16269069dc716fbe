// The layout and group handlers of the named-objects dictionary pass, both directions.
#include "dwgbridge/KvOptObjectsDictionary.h"

#include "dwgbridge/KvOptDatabase.h"
#include "dwgbridge/KvOptLastReplaceId.h"

#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDictionary.h"
#include "drawing/database/KcDbDictionaryIterator.h"
#include "drawing/database/KcDbGroup.h"
#include "drawing/database/KcDbLayout.h"
#include "drawing/database/KcDbObjectPointer.h"

#include "afx/core/afxhost.h"
#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbEntGet.h"
#include "kit/OdDbGroup.h"
#include "kit/OdDbHostAppServices.h"
#include "kit/OdDbLayout.h"
#include "kit/OdError.h"

#include <memory>

namespace {

//! The application whose extended data on a kit layout holds the paper margins (left, bottom, right, top).
const XCHAR* const kMarginApp = u"Kv5A347595-AE13-47C0-A5CD-458388691E2F";

// A name shorter than the head never matches. With `ignoreCase`, "layout1" begins with "Layout";
// without it, it does not.
bool beginsWith(const CString& name, const XCHAR* head, bool ignoreCase) {
  const CString prefix(head);
  if (name.GetLength() < prefix.GetLength()) {
    return false;
  }
  const CString start = name.Left(prefix.GetLength());
  return ignoreCase ? start.CompareNoCase(prefix) == 0 : start == prefix;
}

//! The kit margins, replaced in order by the reals of the margin record when the layout has one.
void readMargins(const OdDbLayout& layout, double margins[4]) {
  // The kit's values go in first, so a short record replaces only as many as it holds: two reals
  // change left and bottom and leave right and top.
  layout.getPlotPaperMargins(margins[0], margins[1], margins[2], margins[3]);
  OdResBufPtr record;
  try {
    record = layout.xData(kMarginApp);
  } catch (const OdError&) {
    return;  // a record the kit does not give leaves the kit margins
  }
  if (record.isNull()) {
    return;
  }
  int index = 0;
  // The walk starts at the second node because the first one holds the application name (1001),
  // not a margin. The index test stops a longer chain from writing past the array.
  for (OdResBufPtr item = record->next(); !item.isNull() && index < 4; item = item->next()) {
    margins[index++] = item->getDouble();
  }
}

void copyPlotSettingsOd2Kc(const OdDbLayout& source, KcDbLayout* target) {
  target->setPlotCfgName(source.getPlotCfgName().c_str());
  target->setCanonicalMediaName(source.getCanonicalMediaName().c_str());
  target->setPlotViewName(source.getPlotViewName().c_str());
  target->setCurrentStyleSheet(source.getCurrentStyleSheet().c_str());
  // The start values here and below stand in for a getter that leaves its arguments alone.
  double width = 100.0;
  double height = 100.0;
  source.getPlotPaperSize(width, height);
  target->setPlotPaperSize(width, height);
  double margins[4] = {};
  // The margin record wins over the kit's own margins, so the values writeMarginRecord stored come
  // back as they were.
  readMargins(source, margins);
  target->setPlotPaperMargins(margins[0], margins[1], margins[2], margins[3]);
  double x = 0.0;
  double y = 0.0;
  source.getPlotOrigin(x, y);
  target->setPlotOrigin(x, y);
  double window[4] = {};
  source.getPlotWindowArea(window[0], window[1], window[2], window[3]);
  target->setPlotWindowArea(window[0], window[1], window[2], window[3]);
  double numerator = 1.0;
  double denominator = 1.0;
  source.getCustomPrintScale(numerator, denominator);
  target->setCustomPrintScale(numerator, denominator);
  // Both the custom ratio and the standard scale are carried over, and this flag tells which one
  // is in use. Writing differs: writeScale sends only the scale in use.
  target->setUseStandardScale(source.useStandardScale());
  // This cast and the ones below carry the plain number across, so they hold only while both enums
  // give the same number to the same meaning.
  target->setStdScaleType(static_cast<KcDbPlotSettings::StdScaleType>(source.stdScaleType()));
  double scale = 1.0;
  source.getStdScale(scale);
  target->setStdScale(scale);
  target->setPlotPaperUnits(static_cast<KcDbPlotSettings::PlotPaperUnits>(source.plotPaperUnits()));
  target->setPlotRotation(static_cast<KcDbPlotSettings::PlotRotation>(source.plotRotation()));
  target->setPlotType(static_cast<KcDbPlotSettings::PlotType>(source.plotType()));
  target->setPlotCentered(source.plotCentered());
}

// Plot settings first, then the layout's own flags, limits and extents. Points are rebuilt
// coordinate by coordinate because the two libraries have separate geometry types.
void copyLayoutOd2Kc(const OdDbLayout& source, KcDbLayout* target) {
  copyPlotSettingsOd2Kc(source, target);
  target->setPlotViewportBorders(source.plotViewportBorders());
  target->setShowPlotStyles(source.showPlotStyles());
  target->setPlotHidden(source.plotHidden());
  target->setPlotPlotStyles(source.plotPlotStyles());
  target->setDrawViewportsFirst(source.drawViewportsFirst());
  target->setModelType(source.modelType());
  target->setScaleLineweights(source.scaleLineweights());
  target->setPrintLineweights(source.printLineweights());
  target->setPSLTSCALE(source.getPSLTSCALE());
  target->setLIMCHECK(source.getLIMCHECK());
  target->setTabOrder(source.getTabOrder());
  target->setLIMMIN(KcGePoint2d(source.getLIMMIN().x, source.getLIMMIN().y));
  target->setLIMMAX(KcGePoint2d(source.getLIMMAX().x, source.getLIMMAX().y));
  const auto point3 = [](const OdGePoint3d& p) { return KcGePoint3d(p.x, p.y, p.z); };
  target->setINSBASE(point3(source.getINSBASE()));
  target->setEXTMIN(point3(source.getEXTMIN()));
  target->setEXTMAX(point3(source.getEXTMAX()));
}

// Turns a null text into an empty one, so that strings can be built from what the program's
// getters return.
const XCHAR* textOf(const XCHAR* text) { return text ? text : u""; }

//! The settings the validator sets, the margin record, the scale and the centring.
void validatePlotSettings(OdDbPlotSettingsValidator& validator, KcDbLayout* source, OdDbLayout* target) {
  const XCHAR* text = nullptr;
  source->getPlotCfgName(text);
  // The device goes before the media, since media names belong to a device. The empty third
  // argument leaves the media to the calls further down.
  validator.setPlotCfgName(target, textOf(text), OdString());
  source->getPlotViewName(text);
  validator.setPlotViewName(target, textOf(text));
  source->getCurrentStyleSheet(text);
  validator.setCurrentStyleSheet(target, textOf(text));
  source->getCanonicalMediaName(text);
  if (text && *text) {
    // No media name: the closest media of the paper size below names one.
    validator.setCanonicalMediaName(target, text);
  }
  double x = 0.0;
  double y = 0.0;
  source->getPlotOrigin(x, y);
  validator.setPlotOrigin(target, x, y);
  double window[4] = {};
  // The window area and the view name are given before the plot type, because plotting by window
  // or by view relies on them.
  source->getPlotWindowArea(window[0], window[1], window[2], window[3]);
  validator.setPlotWindowArea(target, window[0], window[1], window[2], window[3]);
  validator.setPlotRotation(target, static_cast<OdDbPlotSettings::PlotRotation>(source->plotRotation()));
  validator.setPlotType(target, static_cast<OdDbPlotSettings::PlotType>(source->plotType()));
  const auto units = static_cast<OdDbPlotSettings::PlotPaperUnits>(source->plotPaperUnits());
  validator.setPlotPaperUnits(target, units);
  // The size is matched after the units are set, and also when a media name was given above. A
  // size of 0 by 297 fails the test below, so the match is left out and the media stays as it was
  // set.
  double width = 100.0;
  double height = 100.0;
  source->getPlotPaperSize(width, height);
  if (width > 0.0 && height > 0.0) {
    // A layout without a paper size has no media to match; the settings after it still go.
    validator.setClosestMediaName(target, width, height, units, false);
  }
}

// The counterpart of readMargins. Margins of 5, 6, 7 and 8 become the chain 1001 application name,
// 1040 5, 1040 6, 1040 7, 1040 8, and reading depends on that order.
void writeMarginRecord(KcDbLayout* source, OdDbLayout* target) {
  double margins[4] = {5.0, 5.0, 5.0, 5.0};
  source->getPlotPaperMargins(margins[0], margins[1], margins[2], margins[3]);
  // The application must be registered in the target's database before extended data under its
  // name can be attached.
  target->database()->newRegApp(kMarginApp);
  OdResBufPtr record = OdResBuf::newRb(1001, OdString(kMarginApp));
  OdResBufPtr tail = record;
  for (double margin : margins) {
    // The appended node becomes the new tail, so the margins keep their order while `record` stays
    // at the head for setXData.
    tail = tail->setNext(OdResBuf::newRb(1040, margin).get());
  }
  target->setXData(record.get());
}

// Sends either the standard scale or the custom ratio, never both, so the one not in use cannot
// replace the other in the validator. For the standard scale the factor follows the type and has
// the last word.
void writeScale(OdDbPlotSettingsValidator& validator, KcDbLayout* source, OdDbLayout* target) {
  if (source->useStandardScale()) {
    validator.setStdScaleType(target, static_cast<int>(source->stdScaleType()));
    double scale = 1.0;
    source->getStdScale(scale);
    validator.setStdScale(target, scale);
  } else {
    double numerator = 1.0;
    double denominator = 1.0;
    source->getCustomPrintScale(numerator, denominator);
    validator.setCustomPrintScale(target, numerator, denominator);
  }
  validator.setPlotCentered(target, source->plotCentered());
}

// What the name of a layout's block says about it: the model space, exactly "*Paper_Space",
// another name with one of the two heads (such as "*Paper_Space0"), or no layout block at all.
// writeLayout picks its way of finding the kit layout by this.
enum class LayoutBlock { kModel, kPaper, kOther, kNone };

LayoutBlock layoutBlockKind(const CString& name) {
  // Both heads are six characters long, so the length test turns away a bare "*MODEL" or "*PAPER".
  // "*paper_space" gives kPaper, "*Paper_Space0" gives kOther, and "*U12" gives kNone.
  if (name.GetLength() <= 6 || !(beginsWith(name, u"*MODEL", true) || beginsWith(name, u"*PAPER", true))) {
    return LayoutBlock::kNone;
  }
  if (name.CompareNoCase(u"*Model_Space") == 0) {
    return LayoutBlock::kModel;
  }
  return name.CompareNoCase(u"*Paper_Space") == 0 ? LayoutBlock::kPaper : LayoutBlock::kOther;
}

//! A name the layout's setter refuses, put in through the layout's group chain: after the marker
//! "AcDbLayout" the first group 1 that holds the name set before ("dummyLayoutName") takes `name`.
//! Errors leave the layout as it is.
void putLayoutNameThroughGroups(const OdDbObjectId& layout, const OdString& name) {
  OdResBufPtr chain = oddbEntGet(layout, OdString());
  bool inLayout = false;
  for (OdResBuf* rb = chain.get(); rb; rb = rb->next().get()) {
    if (rb->restype() == 100) {
      // Worked out again at every class marker, so it goes back to false when another class's
      // section starts. A group 1 outside the layout's own section is therefore left alone, even
      // if its text is the same.
      inLayout = rb->getString() == OdString(u"AcDbLayout");
    } else if (inLayout && rb->restype() == 1 && rb->getString() == OdString(u"dummyLayoutName")) {
      rb->setString(name);
      (void)oddbEntMod(layout, chain.get());
      // Only the first match is changed; the chain is sent back once and the walk ends.
      return;
    }
  }
}

//! A layout the kit creates comes with a fresh paper-space block of its own; once the layout takes the
//! drawing's block instead, that empty block would be written as a paper space without a layout, and
//! readers make a layout for it: every save would add one. It is erased while nothing else uses it.
void dropOrphanedLayoutBlock(const OdDbObjectId& block, const OdDbObjectId& layout) {
  if (block.isNull()) {
    return;
  }
  // The block goes only if it opens as a block record, its layout id still names this layout and
  // it holds no entity. A single entity, or a link to another layout, keeps it.
  OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::cast(block.openObject(OdDb::kForWrite));
  if (record.isNull() || record->getLayoutId() != layout || !record->newIterator()->done()) {
    return;
  }
  record->erase(true);
}

}  // namespace

// ---- layout names -----------------------------------------------------------------------------------------

bool KvOptObjectsDictionary::IsLayoutNameMappable(const std::vector<CString>& names) {
  // Mapping is allowed unless the drawing has names of both kinds. With "布局1" and "Layout1" side
  // by side, mapping the first would give the name of the second, so no name is mapped then. One
  // kind alone, or neither, is mappable.
  bool chinese = false;
  bool english = false;
  for (const CString& name : names) {
    chinese = chinese || beginsWith(name, u"布局", false);
    english = english || beginsWith(name, u"Layout", true);
  }
  return !(chinese && english);
}

CString KvOptObjectsDictionary::MapLayoutName(const CString& name) {
  // Only the whole name counts here; a longer name that begins with it falls through to the tests
  // below.
  if (name == u"模型") {
    return u"Model";
  }
  if (beginsWith(name, u"布局", false)) {
    CString mapped;
    // Mid(2) drops the two characters of the head and keeps the rest: "布局12" becomes "Layout12",
    // and "布局" alone becomes "Layout".
    mapped.Format(u"Layout%s", name.Mid(2).GetString());
    return mapped;
  }
  return name;
}

// ---- groups -------------------------------------------------------------------------------------------------

bool KvOptObjectsDictionary::Od2Kc_GroupDict(OdDbDictionary* source, KcDbDictionary* target) {
  // Creates the groups without their members. The member ids are kit ids at this point, so they
  // are handed to lastReplaceId() with the new group's id instead of being put into the group
  // here.
  for (OdDbDictionaryIteratorPtr it = source->newIterator(); !it->done(); it->next()) {
    const OdString name = it->name();
    if (name.isEmpty()) {
      continue;
    }
    OdDbGroupPtr kitGroup = it->objectId().safeOpenObject();  // another class raises the kit's error
    auto* group = new KcDbGroup;
    group->setName(name.c_str());
    // On false the group is not used again, and the walk goes on with the next entry.
    if (!addProgramEntry(target, name.c_str(), group, kitGroup->getDbHandle())) {
      continue;
    }
    group->setDescription(kitGroup->description().c_str());
    group->setAnonymous(kitGroup->isAnonymous());
    group->setSelectable(kitGroup->isSelectable());
    OdDbObjectIdArray members;
    kitGroup->allEntityIds(members);
    // A group without members is still created on reading, though the writing direction leaves
    // such groups out.
    if (!members.isEmpty()) {
      m_pOwner->lastReplaceId()->AddGroupOd2Kc(group->objectId(),
                                               std::vector<OdDbObjectId>(members.begin(), members.end()));
    }
    // The group is held by a plain pointer, so it has to be closed by hand, after its object id
    // has been read above.
    group->close();
  }
  return true;
}

bool KvOptObjectsDictionary::Kc2Od_GroupDict(KcDbDictionary* source, OdDbDictionary* target) {
  // A dictionary that gives no iterator is treated as empty, and the result is still true.
  std::unique_ptr<KcDbDictionaryIterator> it(source->newIterator());
  for (; it && !it->done(); it->next()) {
    KcDbObjectPointer<KcDbGroup> group(it->objectId(), KcDb::kForRead);
    const CString name = it->name() ? it->name() : u"";
    if (group.openStatus() != Kcad::eOk || name.IsEmpty()) {
      continue;
    }
    KcArray<KcDbObjectId> members;
    // The call fills `members` and returns how many there are.
    if (group->allEntityIds(members) == 0) {
      continue;  // a group without members is not written
    }
    OdDbGroupPtr kitGroup = OdDbGroup::createObject();
    if (group->isAnonymous()) {
      kitGroup->setAnonymous();
    }
    kitGroup->setDescription(OdString(textOf(group->description())));
    kitGroup->setSelectable(group->isSelectable());
    // The group joins the database before the dictionary entry is made and before its object id is
    // read for lastReplaceId(). Without that step it would have no id to record.
    m_pOwner->AddOdObjectWithHandle(target->objectId(), group.object(), kitGroup.get());
    target->setAt(OdString(name.GetString()), kitGroup.get());
    // As in reading, the members are passed on untranslated, here as program ids.
    m_pOwner->lastReplaceId()->AddGroupKc2Od(kitGroup->objectId(), members);
  }
  return true;
}

// ---- layouts, reading ---------------------------------------------------------------------------------------

void KvOptObjectsDictionary::readLayout(KcDbDictionary* target, const OdString& name, OdDbLayout* source) {
  // Noted before anything can return early, so the overall viewport is recorded even when the
  // layout itself is turned away.
  m_pOwner->AddOverallViewport(source->overallVportId());
  KcDbLayout* layout = nullptr;
  KcDbObject* existing = nullptr;
  // An entry already under this name is overwritten in place. One that is not a layout is closed
  // and left as it is, and this kit layout is not read.
  if (target->getAt(name.c_str(), existing, KcDb::kForWrite) == Kcad::eOk && existing) {
    layout = KcDbLayout::cast(existing);
    if (!layout) {
      existing->close();
      return;
    }
  } else {
    layout = new KcDbLayout;
    if (!addProgramEntry(target, name.c_str(), layout, source->getDbHandle())) {
      return;
    }
  }
  KcDbObjectPointer<KcDbLayout> held;
  // From here the holder closes the layout on every way out, for a found one as well as for a new
  // one.
  held.acquire(layout);
  // A kit block without a counterpart comes back null. The layout then keeps the block it has, and
  // its name and settings are still copied.
  const KcDbObjectId block = m_pOwner->BlockIdOd2Kc(source->getBlockTableRecordId());
  m_pOwner->AddKeptBlock(block);
  if (!block.isNull()) {
    held->setBlockTableRecordId(block);
  }
  held->setLayoutName(name.c_str());
  copyLayoutOd2Kc(*source, held.object());
}

bool KvOptObjectsDictionary::Od2Kc_LayoutDict(KcDbDictionary* target, OdDbDictionary* source) {
  // The dictionary is walked twice, because whether names may be mapped depends on all of them
  // together and has to be settled before the first layout is read.
  std::vector<CString> names;
  for (OdDbDictionaryIteratorPtr it = source->newIterator(); !it->done(); it->next()) {
    names.emplace_back(it->name().c_str());
  }
  const bool mappable = IsLayoutNameMappable(names);
  int counter = 0;
  for (OdDbDictionaryIteratorPtr it = source->newIterator(); !it->done(); it->next()) {
    CString name(it->name().c_str());
    // Makes a name for a nameless entry. If the source already has "DefaultLayout0", the next turn
    // tries "DefaultLayout1". The counter runs on over the whole walk, so two nameless layouts get
    // different names.
    while (name.IsEmpty()) {
      CString made;
      made.Format(u"DefaultLayout%d", counter++);
      if (!source->has(OdString(made.GetString()))) {
        name = made;
      }
    }
    // Made-up names pass through here unchanged, since "DefaultLayout0" begins with neither "布局"
    // nor "模型".
    if (mappable) {
      name = MapLayoutName(name);
    }
    OdDbLayoutPtr layout = it->objectId().safeOpenObject();  // another class raises the kit's error
    readLayout(target, OdString(name.GetString()), layout.get());
  }
  return true;
}

// ---- layouts, writing -----------------------------------------------------------------------------------------

bool KvOptObjectsDictionary::Kc2Od_Layout(KcDbLayout* source, OdDbLayout* target) {
  // A kit error ends the copying but not the writing of the layout: what was set before it stays,
  // and the result is true either way.
  try {
    target->setPSLTSCALE(source->getPSLTSCALE());
    target->setLIMCHECK(source->getLIMCHECK());
    target->setTabOrder(source->getTabOrder());
    target->setLIMMIN(OdGePoint2d(source->getLIMMIN().x, source->getLIMMIN().y));
    target->setLIMMAX(OdGePoint2d(source->getLIMMAX().x, source->getLIMMAX().y));
    const auto point3 = [](const KcGePoint3d& p) { return OdGePoint3d(p.x, p.y, p.z); };
    target->setINSBASE(point3(source->getINSBASE()));
    target->setEXTMIN(point3(source->getEXTMIN()));
    target->setEXTMAX(point3(source->getEXTMAX()));
    target->setPlotViewportBorders(source->plotViewportBorders());
    target->setShowPlotStyles(source->showPlotStyles());
    target->setPlotHidden(source->plotHidden());
    target->setPlotPlotStyles(source->plotPlotStyles());
    target->setDrawViewportsFirst(source->drawViewportsFirst());
    target->setModelType(source->modelType());
    // The settings above need no validator and are already in place if the host has none. In that
    // case the plot device, margins, scale and the two lineweight flags below are not written.
    OdDbHostAppServices* services = m_pOwner->kitDatabase()->appServices();
    OdDbPlotSettingsValidator* validator = services ? services->plotSettingsValidator() : nullptr;
    if (!validator) {
      return true;
    }
    validatePlotSettings(*validator, source, target);
    writeMarginRecord(source, target);
    writeScale(*validator, source, target);
    target->setScaleLineweights(source->scaleLineweights());
    target->setPrintLineweights(source->printLineweights());
  } catch (const OdError&) {
    AfxOutputDebugString(u"Error Kc2Od_Layout ");
  }
  return true;
}

// Lets the kit create the layout first, through the database or the layout manager depending on
// the save strategy. If that gives no id, a plain layout object is built instead. Only the plain
// one takes the source's handle here, and writeLayout adds the dictionary entry if it is still
// absent.
OdSmartPtr<OdDbLayout> KvOptObjectsDictionary::Kc2Od_CreateLayout(OdDbDictionary* layouts, KcDbLayout* source,
                                                                  const CString& name) {
  OdDbDatabase* kit = m_pOwner->kitDatabase();
  const OdString kitName(name.GetString());
  OdDbObjectId created;
  if (m_pOwner->newLayoutSaveStrategy()) {
    try {
      created = kit->createLayout(kitName);
    } catch (const OdError&) {
      created = OdDbObjectId::kNull;
    }
  } else {
    try {
      OdDbHostAppServices* services = kit->appServices();
      OdDbLayoutManager* manager = services ? services->layoutManager() : nullptr;
      if (manager) {
        created = manager->createLayout(kit, kitName);
      }
    } catch (const OdError&) {
      AfxOutputDebugString(u"m_pData->m_pOdDatabase->appServices()->layoutManager()->createLayout Error");
    }
  }
  if (!created.isNull()) {
    // A layout the kit made is returned open for writing, and its name needs no further work.
    return created.safeOpenObject(OdDb::kForWrite);
  }
  // A plain layout object; a name the kit refuses is put in past its check.
  OdDbLayoutPtr layout = OdDbLayout::createObject();
  // Has to come before the naming, because putLayoutNameThroughGroups reaches the layout by its
  // object id.
  m_pOwner->AddOdObjectWithHandle(layouts->objectId(), source, layout.get());
  try {
    layout->setLayoutName(kitName);
  } catch (const OdError& error) {
    // Only a refused name is worked around. After any other error code the layout goes on with the
    // name it has.
    if (error.code() == eInvalidLayoutName) {
      try {
        // This text must stay the same as the one putLayoutNameThroughGroups looks for; otherwise
        // it finds no group to change and the placeholder remains as the name.
        layout->setLayoutName(u"dummyLayoutName");
        putLayoutNameThroughGroups(layout->objectId(), kitName);
      } catch (const OdError&) {
        // The layout keeps the name it has.
      }
    }
  }
  return layout;
}

// Ties a written layout to its block. Under the new save strategy only the pair of block ids is
// recorded; otherwise the layout is moved onto the drawing's block at once.
void KvOptObjectsDictionary::linkLayout(OdDbLayout* layout, const KcDbObjectId& programBlock, bool paper) {
  if (m_pOwner->newLayoutSaveStrategy()) {
    m_pOwner->AddLayoutBlockId(programBlock, layout->getBlockTableRecordId());
    return;
  }
  const OdDbObjectId kitBlock = m_pOwner->BlockIdKc2Od(programBlock);
  // Without a kit block there is nothing to link, and a paper layout without an id could not be
  // named by its block.
  if (kitBlock.isNull() || (paper && layout->objectId().isNull())) {
    return;
  }
  // Read before the next line replaces it; afterwards the layout no longer knows which block it
  // came with.
  const OdDbObjectId ownBlock = layout->getBlockTableRecordId();
  layout->setBlockTableRecordId(kitBlock);
  OdDbBlockTableRecordPtr record = kitBlock.safeOpenObject(OdDb::kForWrite);
  // The link is kept on both sides: the layout names the block and the block names the layout.
  record->setLayoutId(layout->objectId());
  // When the layout was already on the drawing's block, the two ids are equal and the block must
  // stay.
  if (ownBlock != kitBlock) {
    dropOrphanedLayoutBlock(ownBlock, layout->objectId());
  }
}

// Sorts the layout by its block's name, finds or creates the kit layout for it, copies the
// settings and links the block last. A layout without a name or a block, or on a block that is no
// layout block, is not written.
void KvOptObjectsDictionary::writeLayout(OdDbDictionary* target, KcDbDictionary* source, const CString& key,
                                         KcDbLayout* layout, bool mappable) {
  const CString name = writtenLayoutName(key, layout, mappable);
  const KcDbObjectId blockId = layout->getBlockTableRecordId();
  if (name.IsEmpty() || blockId.isNull()) {
    return;
  }
  // Recorded before the block is opened, so it also covers a block that cannot be opened or whose
  // name is turned away below.
  m_pOwner->AddLayoutBlock(blockId);
  KcDbObjectPointer<KcDbBlockTableRecord> block(blockId, KcDb::kForRead);
  if (block.openStatus() != Kcad::eOk) {
    return;
  }
  CString blockName;
  block->getNameEx(blockName);
  const LayoutBlock kind = layoutBlockKind(blockName);
  if (kind == LayoutBlock::kNone) {
    return;
  }
  const OdString kitName(name.GetString());
  OdDbLayoutPtr kitLayout;
  bool created = false;
  if (kind == LayoutBlock::kModel) {
    // Looked up under the fixed key "Model", whatever the program calls its model layout.
    kitLayout = OdDbLayout::cast(target->getAt(u"Model", OdDb::kForWrite));
    if (kitLayout.isNull()) {
      return;  // the model layout is written only onto the kit's own
    }
  } else {
    OdDbObjectId found =
        kind == LayoutBlock::kPaper ? m_pOwner->kitDatabase()->findLayoutNamed(kitName) : target->getAt(kitName);
    // The default layout is taken over only when no kit layout has the wanted name yet.
    if (found.isNull() && kind == LayoutBlock::kPaper) {
      found = takeDefaultPaperLayout(target, source, kitName, mappable);
    }
    if (!found.isNull()) {
      kitLayout = found.safeOpenObject(OdDb::kForWrite);  // another class raises the kit's error
    } else {
      kitLayout = Kc2Od_CreateLayout(target, layout, name);
      created = true;
    }
  }
  Kc2Od_Layout(layout, kitLayout.get());
  // A layout the kit created may already be in the dictionary, so it is looked up by id first and
  // not entered a second time.
  if (created && !kitLayout->objectId().isNull() && !target->has(kitLayout->objectId())) {
    target->setAt(kitName, kitLayout.get());
  }
  linkLayout(kitLayout.get(), blockId, kind != LayoutBlock::kModel);
}

// The layout's own name comes before its dictionary key. With an empty own name, the key "布局1" and
// mapping on, the result is "Layout1". takeDefaultPaperLayout uses the same function, so it
// compares names as they will be written.
CString KvOptObjectsDictionary::writtenLayoutName(const CString& key, KcDbLayout* layout, bool mappable) {
  CString name = textOf(layout->getLayoutConstName());
  if (name.IsEmpty()) {
    name = key;
  }
  return mappable ? MapLayoutName(name) : name;
}

OdDbObjectId KvOptObjectsDictionary::takeDefaultPaperLayout(OdDbDictionary* target, KcDbDictionary* source,
                                                            const OdString& name, bool mappable) {
  // The kit's default contents hold a paper layout on "*Paper_Space"; the drawing's own layout of that
  // block takes it over under its name, unless the drawing has a layout of the default's name as well.
  OdDbBlockTableRecordPtr paper = OdDbBlockTableRecord::cast(m_pOwner->kitDatabase()->getPaperSpaceId().openObject());
  OdDbLayoutPtr standard =
      paper.isNull() ? OdDbLayoutPtr() : OdDbLayout::cast(paper->getLayoutId().openObject(OdDb::kForWrite));
  // The default must also be an entry of the target dictionary; one that is not cannot stand in
  // for the drawing's layout.
  if (standard.isNull() || !target->has(standard->objectId())) {
    return OdDbObjectId::kNull;
  }
  const OdString standardName = standard->getLayoutName();
  std::unique_ptr<KcDbDictionaryIterator> it(source->newIterator());
  // If the default is "Layout1" and the drawing has "布局1" with mapping on, that layout will be
  // written as "Layout1" and needs the default itself. The search then returns null and
  // writeLayout creates a new layout for `name`.
  for (; it && !it->done(); it->next()) {
    KcDbObjectPointer<KcDbLayout> other(it->objectId(), KcDb::kForRead);
    if (other.openStatus() == Kcad::eOk &&
        standardName.iCompare(
            OdString(writtenLayoutName(it->name() ? it->name() : u"", other.object(), mappable).GetString())) == 0) {
      return OdDbObjectId::kNull;
    }
  }
  try {
    // A refused name returns null, which sends writeLayout on to creating a layout.
    standard->setLayoutName(name);
    standard->setPlotSettingsName(name);
  } catch (const OdError&) {
    return OdDbObjectId::kNull;
  }
  return standard->objectId();
}

bool KvOptObjectsDictionary::Kc2Od_LayoutDict(KcDbDictionary* source, OdDbDictionary* target) {
  // The names are judged by the dictionary keys, gathered in a walk of their own before any layout
  // is written.
  std::vector<CString> keys;
  {
    std::unique_ptr<KcDbDictionaryIterator> it(source->newIterator());
    for (; it && !it->done(); it->next()) {
      keys.emplace_back(it->name() ? it->name() : u"");
    }
  }
  const bool mappable = IsLayoutNameMappable(keys);
  // A second iterator, because the first has run to the end and is gone with its scope.
  std::unique_ptr<KcDbDictionaryIterator> it(source->newIterator());
  for (; it && !it->done(); it->next()) {
    KcDbObjectPointer<KcDbLayout> layout(it->objectId(), KcDb::kForRead);
    // An entry that does not open as a layout is passed over, and the others are still written.
    if (layout.openStatus() == Kcad::eOk) {
      writeLayout(target, source, it->name() ? it->name() : u"", layout.object(), mappable);
    }
  }
  return true;
}
