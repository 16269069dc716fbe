// Plot settings and layouts: names, blocks and tab order.
#include "kit/OdDbLayout.h"
#include "kit/OdFaultPoint.h"

#include "OdDbLayout_p.h"

#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbDatabase.h"
#include "kit/OdDbDictionary.h"
#include "kit/OdError.h"
#include "kit/OdRxClass.h"
#include "kit/db/OdDbRx_p.h"

#include <algorithm>
#include <cmath>

// Keeps layouts and their plot settings consistent with the drawing that owns them. The
// validator's setters check the settings pointer and the value before they store anything, while
// setData copies a whole set of fields unchecked. A layout's name lives both in the layout and as
// its key in the drawing's layout dictionary, and setLayoutName updates the two together. The
// layout manager finds layouts by name through the database and opens them for writing. Its
// deletion moves the current layout and the paper-space role to another layout before it erases
// the block.
KIT_DB_DEFINE_CREATE(OdDbPlotSettings, OdDbObject, u"PLOTSETTINGS")
KIT_DB_DEFINE_CREATE(OdDbLayout, OdDbPlotSettings, u"LAYOUT")

OdDbPlotSettings::OdDbPlotSettings() = default;
OdDbPlotSettings::~OdDbPlotSettings() = default;
OdDbLayout::OdDbLayout() = default;
OdDbLayout::~OdDbLayout() = default;

// Checks the text alone: 1 to 255 characters and none from the list below, so "Plan*1" is refused
// and "Plan 1" passes. Uniqueness and the special name "Model" are left to setLayoutName.
bool odDbIsValidLayoutNameText(const OdString& name) {
  if (name.isEmpty() || name.getLength() > 255) {
    return false;
  }
  for (OdChar ch : name.view()) {
    switch (ch) {
      case u'<':
      case u'>':
      case u'/':
      case u'\\':
      case u'"':
      case u':':
      case u';':
      case u'?':
      case u'*':
      case u'|':
      case u'=':
      case u'`':
        return false;
      default:
        break;
    }
  }
  return true;
}

void OdDbLayout::setLayoutName(const OdString& name) {
  KIT_FAULT_POINT("OdDbLayout::setLayoutName", name);
  bool valid = odDbIsValidLayoutNameText(name);
  OdDbDatabase* db = database();
  // "Model", in any letter case, is kept for the layout whose block is model space. A layout
  // without a database or a block cannot take it.
  if (valid && name.iCompare(u"Model") == 0) {
    valid = db && !m_blockId.isNull() && m_blockId == db->getModelSpaceId();
  }
  if (valid && db) {
    const OdDbObjectId other = db->findLayoutNamed(name);
    // Finding this layout itself under the name is no conflict, so setting the present name again
    // is accepted.
    valid = other.isNull() || other == objectId();
  }
  if (!valid) {
    throw OdError(eInvalidLayoutName, u"Invalid Layout name");
  }
  // Keep the entry of the layout dictionary in step with the name.
  if (db) {
    if (OdDbDictionaryPtr layouts = OdDbDictionary::cast(db->getLayoutDictionaryId().openObject(OdDb::kForWrite))) {
      const OdString key = layouts->nameAt(objectId());
      // A layout that is not in the dictionary yet has no key to change; it just takes the name
      // below.
      if (!key.isEmpty()) {
        layouts->setName(key, name);
      }
    }
  }
  // Stored last, so that an exception from the checks or the dictionary leaves the old name in the
  // layout.
  m_name = name;
}

// ---- plot settings ----

void OdDbPlotSettings::getPlotPaperSize(double& width, double& height) const noexcept {
  // The validator stores the paper size in millimetres whatever the paper units say: a portrait
  // ANSI_A sheet reads 215.9 by 279.4 even with inches set.
  width = m_paperWidth;
  height = m_paperHeight;
}

void OdDbPlotSettings::getPlotPaperMargins(double& left, double& bottom, double& right, double& top) const noexcept {
  left = m_marginLeft;
  bottom = m_marginBottom;
  right = m_marginRight;
  top = m_marginTop;
}

void OdDbPlotSettings::getPlotOrigin(double& x, double& y) const noexcept {
  x = m_originX;
  y = m_originY;
}

void OdDbPlotSettings::getPlotWindowArea(double& xmin, double& ymin, double& xmax, double& ymax) const noexcept {
  xmin = m_windowXMin;
  ymin = m_windowYMin;
  xmax = m_windowXMax;
  ymax = m_windowYMax;
}

void OdDbPlotSettings::getCustomPrintScale(double& numerator, double& denominator) const noexcept {
  // These stay at the last custom values while a standard scale is in use, because setStdScaleType
  // does not touch them. The kUseStandardScale flag tells which of the two applies.
  numerator = m_scaleNumerator;
  denominator = m_scaleDenominator;
}

// clang-format off
#define KIT_PLOT_SETTINGS_FIELDS(X) \
  X(cfgName, m_cfgName) \
  X(mediaName, m_mediaName) \
  X(viewName, m_viewName) \
  X(styleSheet, m_styleSheet) \
  X(paperWidth, m_paperWidth) \
  X(paperHeight, m_paperHeight) \
  X(marginLeft, m_marginLeft) \
  X(marginBottom, m_marginBottom) \
  X(marginRight, m_marginRight) \
  X(marginTop, m_marginTop) \
  X(originX, m_originX) \
  X(originY, m_originY) \
  X(windowXMin, m_windowXMin) \
  X(windowYMin, m_windowYMin) \
  X(windowXMax, m_windowXMax) \
  X(windowYMax, m_windowYMax) \
  X(scaleNumerator, m_scaleNumerator) \
  X(scaleDenominator, m_scaleDenominator) \
  X(stdScaleType, m_stdScaleType) \
  X(stdScale, m_stdScale) \
  X(paperUnits, m_paperUnits) \
  X(rotation, m_rotation) \
  X(plotType, m_plotType) \
  X(flags, m_flags)
// clang-format on

OdDbPlotSettings::Data OdDbPlotSettings::data() const {
  Data result;
// The field list expands to one assignment per line, and setData uses the same list in the other
// direction. A new field must be added there to be carried both ways.
#define KIT_GET_FIELD(field, member) result.field = member;
  KIT_PLOT_SETTINGS_FIELDS(KIT_GET_FIELD)
#undef KIT_GET_FIELD
  return result;
}

void OdDbPlotSettings::setData(const Data& data) {
#define KIT_SET_FIELD(field, member) member = data.field;
  // Values go in as given, without the validator's range checks or its sorting of window corners,
  // and the flags are replaced as a whole.
  KIT_PLOT_SETTINGS_FIELDS(KIT_SET_FIELD)
#undef KIT_SET_FIELD
}

// ---- layout viewports ----

namespace {

bool isViewportEntity(const OdDbObjectPtr& object) {
  // Compares the DXF name of the object's runtime class, so an object whose class has another DXF
  // name does not count. An id that opened to nothing gives false.
  return object && object->isA()->dxfName() == OdString(u"VIEWPORT");
}

}  // namespace

OdDbObjectId OdDbLayout::overallVportId() const {
  OdDbObjectIdArray ids;
  getViewports(ids);
  // The overall viewport is by position the first viewport entity in the block. A layout with no
  // block or no viewports gives a null id.
  return ids.isEmpty() ? OdDbObjectId() : ids[0];
}

void OdDbLayout::getViewports(OdDbObjectIdArray& ids) const {
  // Cleared before the block is opened, so a layout without a usable block returns an empty list
  // and not the caller's old contents.
  ids.clear();
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(m_blockId.openObject());
  if (!block) {
    return;
  }
  for (const OdDbObjectId& id : block->entityIds()) {
    if (!id.isErased() && isViewportEntity(id.openObject())) {
      ids.append(id);
    }
  }
}

// ---- validator ----

KIT_DB_DEFINE_CREATE(OdDbPlotSettingsValidator, OdRxObject, OdString())
OdDbPlotSettingsValidator::OdDbPlotSettingsValidator() = default;
OdDbPlotSettingsValidator::~OdDbPlotSettingsValidator() = default;

namespace {

// Width and height are in millimetres for the inch sheets too; the inches flag changes just the
// text of the name. ANSI_A is 8.5 * 25.4 = 215.9 wide.
struct BuiltInMedia {
  const char16_t* sheet;  // "ISO_A4", "ANSI_A"
  double width;           // portrait, millimetres
  double height;
  bool inches;
};

constexpr BuiltInMedia kBuiltInMedia[] = {
    {u"ISO_A4", 210.0, 297.0, false}, {u"ISO_A3", 297.0, 420.0, false},  {u"ISO_A2", 420.0, 594.0, false},
    {u"ISO_A1", 594.0, 841.0, false}, {u"ISO_A0", 841.0, 1189.0, false}, {u"ANSI_A", 215.9, 279.4, true},
    {u"ANSI_B", 279.4, 431.8, true},  {u"ANSI_C", 431.8, 558.8, true},   {u"ANSI_D", 558.8, 863.6, true},
    {u"ANSI_E", 863.6, 1117.6, true},
};

//! "ISO_A4_(210.00_x_297.00_MM)", "ANSI_A_(11.00_x_8.50_Inches)".
OdString builtInName(const BuiltInMedia& media, bool landscape) {
  double w = landscape ? media.height : media.width;
  double h = landscape ? media.width : media.height;
  if (media.inches) {
    return OdString().format(u"%ls_(%.2f_x_%.2f_Inches)", media.sheet, w / 25.4, h / 25.4);
  }
  return OdString().format(u"%ls_(%.2f_x_%.2f_MM)", media.sheet, w, h);
}

// Pixels are taken at 96 to the inch, so 960 pixels are 254 mm. Millimetres fall to the default
// and pass unchanged.
double toMillimetres(double value, OdDbPlotSettings::PlotPaperUnits units) {
  switch (units) {
    case OdDbPlotSettings::kInches:
      return value * 25.4;
    case OdDbPlotSettings::kPixels:
      return value * 25.4 / 96.0;
    default:
      return value;
  }
}

void checkSettings(const OdDbPlotSettings* settings) {
  if (!settings) {
    throw OdError(eNullObjectPointer);
  }
}

}  // namespace

// Builds the name of each built-in sheet in both orientations and compares the full text, so the
// orientation follows from the name: "ISO_A4_(297.00_x_210.00_MM)" gives 297 by 210. Custom media
// come after the built-in ones. On false the outputs are left as they were.
bool OdDbPlotSettingsValidator::mediaSize(const OdString& name, double& width, double& height) const {
  for (const BuiltInMedia& media : kBuiltInMedia) {
    for (bool landscape : {false, true}) {
      if (builtInName(media, landscape) == name) {
        width = landscape ? media.height : media.width;
        height = landscape ? media.width : media.height;
        return true;
      }
    }
  }
  for (const Media& media : m_custom) {
    if (media.name == name) {
      width = media.width;
      height = media.height;
      return true;
    }
  }
  return false;
}

// The list does not depend on the settings passed in. Built-in sheets come first, portrait before
// landscape, then custom media in the order they were added. setClosestMediaName relies on
// mediaSize knowing each name listed here.
void OdDbPlotSettingsValidator::canonicalMediaNameList(OdDbPlotSettings*, OdArray<OdString>& names) const {
  names.clear();
  for (const BuiltInMedia& media : kBuiltInMedia) {
    names.append(builtInName(media, false));
    names.append(builtInName(media, true));
  }
  for (const Media& media : m_custom) {
    names.append(media.name);
  }
}

void OdDbPlotSettingsValidator::setPlotCfgName(OdDbPlotSettings* settings, const OdString& device,
                                               const OdString& media) {
  KIT_FAULT_POINT("OdDbPlotSettingsValidator::setPlotCfgName");
  checkSettings(settings);
  // An empty media name changes the device alone and keeps the present paper.
  if (!media.isEmpty()) {
    setCanonicalMediaName(settings, media);  // refuses before the device is stored
  }
  settings->m_cfgName = device;
}

void OdDbPlotSettingsValidator::setCanonicalMediaName(OdDbPlotSettings* settings, const OdString& name) {
  KIT_FAULT_POINT("OdDbPlotSettingsValidator::setCanonicalMediaName");
  checkSettings(settings);
  double width = 0.0;
  double height = 0.0;
  // The lookup comes before the first assignment, so an unknown name leaves the settings
  // untouched.
  if (!mediaSize(name, width, height)) {
    throw OdError(eInvalidInput, OdString().format(u"Unknown media \"%ls\"", name.c_str()));
  }
  settings->m_mediaName = name;
  settings->m_paperWidth = width;
  settings->m_paperHeight = height;
  // Margins belong to the sheet they were set for, so a change of media resets them to zero.
  settings->m_marginLeft = settings->m_marginBottom = settings->m_marginRight = settings->m_marginTop = 0.0;
}

void OdDbPlotSettingsValidator::setPlotViewName(OdDbPlotSettings* settings, const OdString& name) {
  KIT_FAULT_POINT("OdDbPlotSettingsValidator::setPlotViewName");
  checkSettings(settings);
  settings->m_viewName = name;
}

void OdDbPlotSettingsValidator::setCurrentStyleSheet(OdDbPlotSettings* settings, const OdString& name) {
  KIT_FAULT_POINT("OdDbPlotSettingsValidator::setCurrentStyleSheet");
  checkSettings(settings);
  settings->m_styleSheet = name;
}

void OdDbPlotSettingsValidator::setPlotOrigin(OdDbPlotSettings* settings, double x, double y) {
  KIT_FAULT_POINT("OdDbPlotSettingsValidator::setPlotOrigin");
  checkSettings(settings);
  settings->m_originX = x;
  settings->m_originY = y;
}

void OdDbPlotSettingsValidator::setPlotWindowArea(OdDbPlotSettings* settings, double xmin, double ymin, double xmax,
                                                  double ymax) {
  KIT_FAULT_POINT("OdDbPlotSettingsValidator::setPlotWindowArea");
  checkSettings(settings);
  // The two corners may come in any order: (10, 5) and (2, 8) are stored as minimum (2, 5) and
  // maximum (10, 8).
  settings->m_windowXMin = std::min(xmin, xmax);
  settings->m_windowYMin = std::min(ymin, ymax);
  settings->m_windowXMax = std::max(xmin, xmax);
  settings->m_windowYMax = std::max(ymin, ymax);
}

void OdDbPlotSettingsValidator::setPlotRotation(OdDbPlotSettings* settings, OdDbPlotSettings::PlotRotation rotation) {
  KIT_FAULT_POINT("OdDbPlotSettingsValidator::setPlotRotation");
  checkSettings(settings);
  // An enum can carry a number cast from outside its list, so the range is tested. This relies on
  // the enumerators running in order from k0degrees to k270degrees.
  if (rotation < OdDbPlotSettings::k0degrees || rotation > OdDbPlotSettings::k270degrees) {
    throw OdError(eInvalidInput, u"Invalid plot rotation");
  }
  settings->m_rotation = rotation;
}

void OdDbPlotSettingsValidator::setPlotType(OdDbPlotSettings* settings, OdDbPlotSettings::PlotType type) {
  KIT_FAULT_POINT("OdDbPlotSettingsValidator::setPlotType");
  checkSettings(settings);
  if (type < OdDbPlotSettings::kDisplay || type > OdDbPlotSettings::kLayout) {
    throw OdError(eInvalidInput, u"Invalid plot type");
  }
  settings->m_plotType = type;
}

void OdDbPlotSettingsValidator::setPlotPaperUnits(OdDbPlotSettings* settings, OdDbPlotSettings::PlotPaperUnits units) {
  KIT_FAULT_POINT("OdDbPlotSettingsValidator::setPlotPaperUnits");
  checkSettings(settings);
  if (units < OdDbPlotSettings::kInches || units > OdDbPlotSettings::kPixels) {
    throw OdError(eInvalidInput, u"Invalid plot paper units");
  }
  settings->m_paperUnits = units;
}

void OdDbPlotSettingsValidator::setClosestMediaName(OdDbPlotSettings* settings, double width, double height,
                                                    OdDbPlotSettings::PlotPaperUnits units, bool) {
  KIT_FAULT_POINT("OdDbPlotSettingsValidator::setClosestMediaName");
  checkSettings(settings);
  if (units < OdDbPlotSettings::kInches || units > OdDbPlotSettings::kPixels) {
    throw OdError(eInvalidInput, u"Invalid plot paper units");
  }
  // The negated comparisons also catch NaN, which is neither above nor below zero; isfinite then
  // turns away infinity.
  if (!(width > 0.0) || !(height > 0.0) || !std::isfinite(width) || !std::isfinite(height)) {
    throw OdError(eInvalidInput, u"Invalid paper size");
  }
  // From here on both sides are in millimetres, the unit mediaSize answers in.
  const double w = toMillimetres(width, units);
  const double h = toMillimetres(height, units);
  OdArray<OdString> names;
  canonicalMediaNameList(settings, names);
  OdString best;
  double bestDistance = 0.0;
  for (const OdString& name : names) {
    double mw = 0.0;
    double mh = 0.0;
    mediaSize(name, mw, mh);
    const double dw = std::fabs(mw - w);
    const double dh = std::fabs(mh - h);
    // A sheet fits when each side is within 1 mm, and the smallest summed difference wins; on a
    // tie the earlier name stays. A request for 210.4 by 296.8 mm differs from portrait ISO_A4 by
    // 0.4 + 0.2 = 0.6 and takes it. Orientation counts, since the sides are not swapped for the
    // comparison.
    if (dw <= 1.0 && dh <= 1.0 && (best.isEmpty() || dw + dh < bestDistance)) {
      best = name;
      bestDistance = dw + dh;
    }
  }
  if (best.isEmpty()) {
    // With no sheet near enough, the requested size becomes a custom one: 100 by 200 mm as the
    // first gives "User1_(100.00_x_200.00_MM)". It must be in m_custom before
    // setCanonicalMediaName looks it up, and it stays there for later requests.
    best.format(u"User%d_(%.2f_x_%.2f_MM)", static_cast<int>(m_custom.size()) + 1, w, h);
    m_custom.push_back({best, w, h});
  }
  setCanonicalMediaName(settings, best);
  // Records the units of the request; the paper size itself remains in millimetres.
  settings->m_paperUnits = units;
}

void OdDbPlotSettingsValidator::setStdScaleType(OdDbPlotSettings* settings, int scaleType) {
  KIT_FAULT_POINT("OdDbPlotSettingsValidator::setStdScaleType");
  checkSettings(settings);
  if (scaleType < 0 || scaleType > 34) {
    throw OdError(eInvalidInput, u"Invalid standard scale type");
  }
  settings->m_stdScaleType = scaleType;
  // The flag puts the standard scale in force and setCustomPrintScale clears it, so the later of
  // the two calls decides. setStdScale stores a factor without touching the flag.
  settings->setFlag(OdDbPlotSettings::kUseStandardScale, true);
}

void OdDbPlotSettingsValidator::setStdScale(OdDbPlotSettings* settings, double scale) {
  KIT_FAULT_POINT("OdDbPlotSettingsValidator::setStdScale");
  checkSettings(settings);
  if (!(scale > 0.0) || !std::isfinite(scale)) {
    throw OdError(eInvalidInput, u"Invalid standard scale");
  }
  settings->m_stdScale = scale;
}

void OdDbPlotSettingsValidator::setCustomPrintScale(OdDbPlotSettings* settings, double numerator, double denominator) {
  KIT_FAULT_POINT("OdDbPlotSettingsValidator::setCustomPrintScale");
  checkSettings(settings);
  // A numerator of 0 is accepted but a denominator of 0 is not, as it divides. Written as
  // negations, the tests refuse NaN as well.
  if (!(numerator >= 0.0) || !(denominator > 0.0) || !std::isfinite(numerator) || !std::isfinite(denominator)) {
    throw OdError(eInvalidInput, u"Invalid custom print scale");
  }
  settings->m_scaleNumerator = numerator;
  settings->m_scaleDenominator = denominator;
  settings->setFlag(OdDbPlotSettings::kUseStandardScale, false);
}

void OdDbPlotSettingsValidator::setPlotCentered(OdDbPlotSettings* settings, bool centered) {
  KIT_FAULT_POINT("OdDbPlotSettingsValidator::setPlotCentered");
  checkSettings(settings);
  settings->setFlag(OdDbPlotSettings::kPlotCentered, centered);
}

// Nothing to refresh: canonicalMediaNameList builds its list anew on each call.
void OdDbPlotSettingsValidator::refreshLists(OdDbPlotSettings*) {}

// ---- layout manager ----

KIT_DB_DEFINE_CREATE(OdDbLayoutManager, OdRxObject, OdString())
OdDbLayoutManager::OdDbLayoutManager() = default;
OdDbLayoutManager::~OdDbLayoutManager() = default;

namespace {

OdDbDatabase* checkDatabase(OdDbDatabase* db) {
  if (!db) {
    throw OdError(eNullObjectPointer);
  }
  return db;
}

OdDbLayoutPtr openLayout(OdDbDatabase* db, const OdString& name) {
  // Opened for writing because renameLayout and deleteLayout change the layout they get. A name
  // that leads to no layout ends in eKeyNotFound, so callers need no null check.
  OdDbLayoutPtr layout = OdDbLayout::cast(checkDatabase(db)->findLayoutNamed(name).openObject(OdDb::kForWrite));
  if (!layout) {
    throw OdError(eKeyNotFound, OdString().format(u"Layout \"%ls\" not found", name.c_str()));
  }
  return layout;
}

}  // namespace

OdDbObjectId OdDbLayoutManager::createLayout(OdDbDatabase* db, const OdString& name, OdDbObjectId* pBlockId) {
  KIT_FAULT_POINT("OdDbLayoutManager::createLayout", name);
  return checkDatabase(db)->createLayout(name, pBlockId);
}

OdDbObjectId OdDbLayoutManager::findLayoutNamed(OdDbDatabase* db, const OdString& name) const {
  return checkDatabase(db)->findLayoutNamed(name);
}

void OdDbLayoutManager::renameLayout(OdDbDatabase* db, const OdString& oldName, const OdString& newName) {
  openLayout(db, oldName)->setLayoutName(newName);
}

void OdDbLayoutManager::deleteLayout(OdDbDatabase* db, const OdString& name) {
  OdDbLayoutPtr layout = openLayout(db, name);
  // Tests the block as well as the name, so the model layout is recognised even if it carries
  // another name.
  if (layout->getBlockTableRecordId() == db->getModelSpaceId() || name.iCompare(u"Model") == 0) {
    throw OdError(eInvalidInput, u"The model layout cannot be deleted");
  }
  OdDbDictionaryPtr layouts = OdDbDictionary::cast(db->getLayoutDictionaryId().safeOpenObject(OdDb::kForWrite));
  // The paper layout that takes over: the next one by tab order, else the previous one.
  OdDbLayoutPtr successor;
  for (OdDbDictionaryIteratorPtr it = layouts->newIterator(); !it->done(); it->next()) {
    OdDbLayoutPtr other = OdDbLayout::cast(it->getObject());
    // The layout being deleted and model layouts cannot take over; dictionary entries that are not
    // layouts are passed by.
    if (!other || other->objectId() == layout->objectId() || other->modelType() ||
        other->getBlockTableRecordId() == db->getModelSpaceId()) {
      continue;
    }
    const bool after = other->getTabOrder() > layout->getTabOrder();
    if (!successor) {
      successor = other;
      continue;
    }
    const bool successorAfter = successor->getTabOrder() > layout->getTabOrder();
    // Dictionary order need not be tab order, so the whole dictionary is scanned. Deleting tab 2
    // of 1, 2, 3, 4 takes 1 first, replaces it with 3 because that lies after, and keeps 3 when 4
    // comes. Deleting tab 4 ends with 3, the highest below it.
    if (after && (!successorAfter || other->getTabOrder() < successor->getTabOrder())) {
      successor = other;
    } else if (!after && !successorAfter && other->getTabOrder() > successor->getTabOrder()) {
      successor = other;
    }
  }
  // This is the last refusal before the first change, so a drawing with a single paper layout is
  // left as it was.
  if (!successor) {
    throw OdError(eInvalidInput, u"The last paper layout cannot be deleted");
  }
  const bool wasCurrent = db->currentLayoutId() == layout->objectId();
  if (wasCurrent || db->getActiveLayoutBTRId() == layout->getBlockTableRecordId()) {
    db->setCurrentLayout(successor->objectId());
    // Here the deleted layout was not current but its block was the active one. After the switch
    // to the successor, the drawing is put back on Model.
    if (!wasCurrent) {
      db->setCurrentLayout(u"Model");
    }
  }
  // The paper-space block of the drawing passes to the layout that takes over, so that the block of the
  // deleted layout can go.
  if (layout->getBlockTableRecordId() == db->getPaperSpaceId()) {
    db->setStandardObjectId(OdDbDatabase::kPaperSpace, successor->getBlockTableRecordId());
  }
  if (OdDbBlockTableRecordPtr block =
          OdDbBlockTableRecord::cast(layout->getBlockTableRecordId().openObject(OdDb::kForWrite))) {
    // The contents go first, then the block's link to the layout, then the block itself.
    for (const OdDbObjectId& id : block->entityIds()) {
      if (OdDbObjectPtr entity = id.openObject(OdDb::kForWrite)) {
        entity->erase();
      }
    }
    block->setLayoutId(OdDbObjectId());
    block->erase();
  }
  // Once removed from the dictionary, the deleted layout is not met by the loop below.
  layouts->remove(layout->objectId());
  layout->erase();
  // Tab orders stay dense.
  for (OdDbDictionaryIteratorPtr it = layouts->newIterator(); !it->done(); it->next()) {
    OdDbLayoutPtr other = OdDbLayout::cast(it->getObject(OdDb::kForWrite));
    // With tabs 1, 2, 3, 4 and 2 deleted, 3 becomes 2 and 4 becomes 3; tab 1 is left alone.
    if (other && other->getTabOrder() > layout->getTabOrder()) {
      other->setTabOrder(other->getTabOrder() - 1);
    }
  }
}

void OdDbLayoutManager::setCurrentLayout(OdDbDatabase* db, const OdString& name) {
  checkDatabase(db)->setCurrentLayout(name);
}

OdString OdDbLayoutManager::findActiveLayout(OdDbDatabase* db) const {
  OdDbLayoutPtr layout = OdDbLayout::cast(checkDatabase(db)->currentLayoutId().openObject());
  // An empty string means that the current layout id did not open as a layout.
  return layout ? layout->getLayoutName() : OdString();
}

int OdDbLayoutManager::countLayouts(OdDbDatabase* db) const {
  OdDbDictionaryPtr layouts = OdDbDictionary::cast(checkDatabase(db)->getLayoutDictionaryId().openObject());
  int count = 0;
  if (layouts) {
    for (OdDbDictionaryIteratorPtr it = layouts->newIterator(); !it->done(); it->next()) {
      // Counts the model layout along with the paper ones and skips entries of other types. A
      // missing dictionary gives 0.
      count += OdDbLayout::cast(it->getObject()).isNull() ? 0 : 1;
    }
  }
  return count;
}

void odDbInitLayoutDefaults(OdDbLayout& layout, const OdDbDatabase& db, bool model) {
  layout.setModelType(model);
  layout.setLIMMIN(model ? db.getLIMMIN() : db.getPLIMMIN());
  layout.setLIMMAX(model ? db.getLIMMAX() : db.getPLIMMAX());
  // Set directly on the member, without the validator. The paper size is not touched here.
  layout.m_paperUnits =
      db.getMEASUREMENT() == OdDb::kMetric ? OdDbPlotSettings::kMillimeters : OdDbPlotSettings::kInches;
}
