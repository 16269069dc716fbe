// KcGiSubEntityTraitsImp: setters, the commit that resolves by-layer and by-block values into an
// interned line property, the linetype commit and the draw-order key.
#include "drawing/graphics/KcGiSubEntityTraitsImp.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbLayerTableRecordImp.h"
#include "drawing/database/KcDbLinetypeTableRecord.h"
#include "drawing/database/KcDbLinetypeTableRecordImp.h"
#include "drawing/database/KcDbObjectImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/KcCmPalette.h"

#include "base/KvConstants.h"
#include "kernel/core/GraphUnitPropertyManage.h"
#include "kernel/core/KvAnimationStatus.h"
#include "kernel/core/KvKernelKv.h"

#include <cmath>
#include <map>
#include <memory>

// Turns the traits an entity draws with into the display record `m_display`. The layer, colour and
// reference setters here store their value and mark the traits dirty; commit then resolves them
// against the held layer and the enclosing reference's record, while resolveLinetype fills the
// dash lists for a given scale. The current layer record is held open, because the line property
// points into its display block instead of copying from it. A reference's record serves in turn as
// the block display of what is drawn inside it, which is how by-block values and draw order reach
// nested entities. The small scope classes at the end undo a temporary change in their
// destructors.
CDisplayParam::~CDisplayParam() = default;

namespace {

// Stand-ins the property points at when there is no layer: always on, full colour and plottable.
std::int32_t g_alwaysOn = 1;

// White reads the same in either byte order, so it needs no conversion.
constexpr std::uint32_t kWhiteKernel = 0x00FFFFFFu;

//! A colour of the drawing library (red in byte 2) as the kernel keeps it (red in byte 0).
std::uint32_t kernelRgb(const KcCmColor& c) {
  // Red 255, green 128, blue 0 gives 0x000080FF.
  return static_cast<std::uint32_t>(c.red()) | (static_cast<std::uint32_t>(c.green()) << 8) |
         (static_cast<std::uint32_t>(c.blue()) << 16);
}

// During an animation the constructor leaves the system variables unread, and commit skips both
// the light-colour draw class and the layer-zero colour rule.
bool animating() {
  KvAnimationStatus* status = KvAnimationStatus::Instance();
  return status && status->IsAnimation();
}

}  // namespace

// Each display, the null one included, gets one manager on first use. The map is static, so the
// managers, and the properties they hand out, outlive the traits objects that asked for them.
GraphUnitPropertyManage* KvGi::PropertyManagerFor(KvDisplay* display) {
  static std::map<KvDisplay*, std::unique_ptr<GraphUnitPropertyManage>> managers;
  std::unique_ptr<GraphUnitPropertyManage>& slot = managers[display];
  if (!slot) {
    slot = std::make_unique<GraphUnitPropertyManage>();
  }
  return slot.get();
}

// A view scale of 0 becomes 1, because resolveLinetype divides by it.
KcGiSubEntityTraitsImp::KcGiSubEntityTraitsImp(KcDbDatabase* database, KvDisplay* display, double viewScale,
                                               bool cachedGraphics)
    : m_pDisplayHandle(display),
      m_pProperties(KvGi::PropertyManagerFor(display)),
      m_dViewScale(viewScale == 0.0 ? 1.0 : viewScale),
      m_bCachedGraphics(cachedGraphics),
      m_pDatabase(database) {
  m_color.setRGB(255, 255, 255);
  // On this early return the point, fill and clip-frame modes keep their member defaults.
  if (!database || !database->GetImp() || animating()) {
    return;
  }
  if (const KvDabebaseSystemVariable* vars = database->GetImp()->SysVar()) {
    vars->GetSysVar(u"PDMODE", m_nPdMode);
    vars->GetSysVar(u"PDSIZE", m_dPdSize);
    vars->GetSysVar(u"FILLMODE", m_nFillMode);
    vars->GetSysVar(u"XCLIPFRAME", m_nClipFrameMode);
  }
}

KcGiSubEntityTraitsImp::~KcGiSubEntityTraitsImp() { releaseLayer(); }

// Closes the held layer and clears the three layer fields together: m_pLayerDisplay points into
// the record, so it must not stay set once the record is closed.
void KcGiSubEntityTraitsImp::releaseLayer() {
  if (m_pLayer) {
    m_pLayer->close();
  }
  m_pLayer = nullptr;
  m_pLayerDisplay = nullptr;
  m_heldLayerId = KcDbObjectId();
}

void KcGiSubEntityTraitsImp::setColor(std::uint16_t colorIndex) {
  // A palette entry has red in byte 0, so 0x000000FF is pure red. An index above 255 has no entry
  // of its own and is compared as entry 0, though the index itself is what gets stored.
  const std::uint32_t entry = KcCmPalette::entry(colorIndex > 255 ? 0 : colorIndex);
  const std::uint8_t r = static_cast<std::uint8_t>(entry);
  const std::uint8_t g = static_cast<std::uint8_t>(entry >> 8);
  const std::uint8_t b = static_cast<std::uint8_t>(entry >> 16);
  if (r != m_color.red() || g != m_color.green() || b != m_color.blue()) {
    m_bDirty = true;
    m_color.setColorIndex(colorIndex);
  }
}

void KcGiSubEntityTraitsImp::changeLayer(const KcDbObjectId& layerId) {
  if (layerId.isNull()) {
    releaseLayer();
    m_bDirty = true;
    return;
  }
  if (m_pLayer && m_heldLayerId == layerId) {
    return;  // the committed property already points into this layer
  }
  // Marked before the open, because a failed open changes the traits too: they are then left
  // without a layer.
  m_bDirty = true;
  releaseLayer();
  KcDbLayerTableRecord* layer = nullptr;
  // If the open fails, m_heldLayerId stays null, so the next call with the same id tries again
  // instead of returning early.
  if (kcdbOpenObject(layer, layerId, KcDb::kForRead, true) == Kcad::eOk && layer) {
    m_pLayer = layer;
    m_pLayerDisplay = layer->GetLayerImp()->displayBlock();
    m_heldLayerId = layerId;
  }
}

// 256 and 0 are the index values for by-layer and by-block. A true colour gives the index the
// palette lookup finds, or 7 when it finds none.
std::uint16_t KcGiSubEntityTraitsImp::color() const {
  if (m_color.isByLayer()) {
    return 256;
  }
  if (m_color.isByBlock()) {
    return 0;
  }
  const std::int32_t index = KcCmPalette::indexOf(m_color.red(), m_color.green(), m_color.blue(), true);
  return static_cast<std::uint16_t>(index < 0 ? 7 : index);
}

KcCmColor KcGiSubEntityTraitsImp::trueColor() const { return m_color; }

KcDbObjectId KcGiSubEntityTraitsImp::layerId() const { return m_heldLayerId; }

KcDbObjectId KcGiSubEntityTraitsImp::lineTypeId() const { return m_linetypeId; }

// Keeps the pointer, not a copy, so the block's record must stay alive while it is set here. Null
// means the top level, outside any reference.
void KcGiSubEntityTraitsImp::setBlockDisplay(const CDisplayParam* block) {
  m_pBlockDisplay = block;
  m_bDirty = true;
}

// Serves commit outside a reference. The key holds just what lineProperty reads when there is no
// block; animation is passed as false because it only matters inside a reference.
const Kv::stuLineGraphProperty* KcGiSubEntityTraitsImp::plainLineProperty() {
  const std::uint32_t colour = m_color.color();
  const std::int64_t layerId = m_heldLayerId.asOldId();
  // The slot of a weighted sum of the colour's bytes: the seven primary index colours, the two greys
  // and by-layer fall in ten different slots of the sixteen.
  const std::uint32_t mixed =
      (colour & 0xFFu) + 3 * ((colour >> 8) & 0xFFu) + 7 * ((colour >> 16) & 0xFFu) + 7 * (colour >> 24);
  PlainProperty& slot = m_plainProperties[mixed % m_plainProperties.size()];
  // Different keys can share a slot, so every field is compared; a collision merely overwrites the
  // slot and costs another lookup. The layer's id alone would not do: the property points into the
  // display block, so its address has to match as well.
  if (slot.prop && slot.colour == colour && slot.lineWeight == m_nLineWeight && slot.visibility == m_nVisibility &&
      slot.layerDisplay == m_pLayerDisplay && slot.layerId == layerId) {
    return slot.prop;
  }
  slot = PlainProperty{lineProperty(nullptr, false), colour, m_nLineWeight, m_nVisibility, m_pLayerDisplay, layerId};
  return slot.prop;
}

// Builds the property field by field and returns the manager's instance for it. Colour, lineweight
// and the on flag can be pointers into the layer's display block, so a change to the layer shows
// without a new commit.
const Kv::stuLineGraphProperty* KcGiSubEntityTraitsImp::lineProperty(const CDisplayParam* block, bool animation) {
  Kv::stuLineGraphProperty p;
  KcDbLayerTableRecordImp* layer = m_pLayer ? m_pLayer->GetLayerImp() : nullptr;
  const KcDbObjectId zeroLayer = m_pDatabase && m_pDatabase->GetImp() && m_pDatabase->GetImp()->SysVar()
                                     ? m_pDatabase->GetImp()->SysVar()->GetZeroLayerId()
                                     : KcDbObjectId();
  // Having no layer counts as being on layer zero, so such an entity follows the enclosing
  // reference.
  const bool onLayerZero = !layer || m_heldLayerId == zeroLayer;

  // Layer.
  p.layerId = m_heldLayerId.asOldId();
  // The two scales run opposite ways: visibility 0 is visible in the traits, while 1 is visible in
  // the property.
  p.visible = m_nVisibility == 0 ? 1 : 0;
  p.layerOnFlag = m_pLayerDisplay ? &m_pLayerDisplay->m_nOn : &g_alwaysOn;
  p.layerAttrs = nullptr;

  // The enclosing reference.
  if (block) {
    if (block->pLayerOn) {
      // With this switch on, the on flag of the reference's layer is ignored and the entity
      // follows its own layer's flag.
      const bool closedShows = ArxData::current()->switches().m_bDisplayBlockOnClosedLayer;
      if (!closedShows) {
        // The reference's layer flag takes over unless the entity has a layer of its own and the
        // reference lies on layer zero.
        if (!layer || block->layerId != zeroLayer) {
          p.layerOnFlag = block->pLayerOn;
        }
      }
    }
    if (block->pLayerAttrs) {
      p.layerAttrs = block->pLayerAttrs;
    }
    p.visible = block->visible;
  }

  // Colour.
  auto takeBlockColour = [&p, block]() {
    // A by-reference colour is handed on as the same pointer, so nested entities keep following
    // the layer it came from; that layer's id goes with it.
    if (block->pProp && block->pProp->colourByRef) {
      p.colourByRef = 1;
      p.colourPtr = block->pProp->colourPtr;
      p.layerId = block->layerId.asOldId();
    } else if (block->pProp) {
      p.colour = block->pProp->colour;
    } else {
      p.colour = kWhiteKernel;
    }
  };
  // By-block outside a reference has nothing to take its colour from and draws white.
  if (m_color.isByBlock()) {
    if (block) {
      takeBlockColour();
    } else {
      p.colour = kWhiteKernel;
    }
  } else if (m_color.isByLayer()) {
    if (!m_pLayerDisplay) {
      p.colour = kWhiteKernel;
    } else if (!animation && block && block->pLayerColour && onLayerZero) {
      // By-layer on layer zero inside a reference takes the colour of the reference; on another
      // layer it stays with that layer.
      takeBlockColour();
    } else {
      p.colourByRef = 1;
      p.colourPtr = &m_pLayerDisplay->m_nColor;
    }
  } else {
    p.colour = kernelRgb(m_color);
  }
  // Only a direct value is cut to its 24 colour bits; a by-reference colour is read through
  // colourPtr.
  if (!p.colourByRef) {
    p.colour &= 0x00FFFFFFu;
  }

  // Lineweight.
  if (m_nLineWeight == -1 && m_pLayerDisplay) {
    // -1 is by-layer: the weight is read through the pointer, as the colour is.
    p.lwByRef = 1;
    p.lwPtr = &m_pLayerDisplay->m_nLineWeight;
  } else if (m_nLineWeight == -2 && block) {
    // -2 is by-block. If the reference's own weight is by-layer, its pointer is passed on;
    // otherwise a positive weight is copied and anything else becomes 0.
    if (block->pProp && block->pProp->lwByRef && block->pProp->lwPtr) {
      p.lwByRef = 1;
      p.lwPtr = block->pProp->lwPtr;
    } else {
      p.lineweight = block->pProp && block->pProp->lineweight > 0 ? block->pProp->lineweight : 0;
    }
  } else {
    // A negative value left over here, such as -1 without a layer or -2 without a reference,
    // becomes 0; a weight of 25 stays 25.
    p.lineweight = m_nLineWeight < 0 ? 0 : m_nLineWeight;
  }

  return m_pProperties->GetLineGraphProperty(p);
}

void KcGiSubEntityTraitsImp::commit() {
  const bool animation = animating();
  m_bDirty = false;
  const CDisplayParam* block = m_pBlockDisplay;
  KcDbLayerTableRecordImp* layer = m_pLayer ? m_pLayer->GetLayerImp() : nullptr;
  // At the top level the property is a function of a few fields, looked up among the last ones made.
  m_display.pProp = block ? lineProperty(block, animation) : plainLineProperty();

  // Draw class: light colours draw in their own class unless draw order is on.
  std::int32_t drawClass = 0x20000;
  if (!animation && !Kv::IsEnableDrawOrder()) {
    const Kv::stuLineGraphProperty* prop = m_display.pProp;
    // The class needs the actual colour, so a by-reference one is looked up here.
    const std::uint32_t c = prop->colourByRef && prop->colourPtr ? *prop->colourPtr : prop->colour;
    // The brightest of the three components decides: pure red (255) gets 0x30000, while a grey of
    // 150 stays at 0x20000. The top byte of a layer colour plays no part.
    const std::uint32_t hi = std::max({c & 0xFFu, (c >> 8) & 0xFFu, (c >> 16) & 0xFFu});
    drawClass = hi > 150 ? 0x30000 : 0x20000;
  }
  m_display.drawClass = drawClass;

  // The layer part other entities read.
  if (block) {
    // Inside a reference the layer part is copied from the enclosing record, not taken from the
    // entity's own layer. A reference nested in another therefore passes on the outermost
    // reference's layer, however deep the nesting.
    m_display.pLayerOn = block->pLayerOn;
    m_display.pLayerColour = block->pLayerColour;
    m_display.layerId = block->layerId;
    m_display.visible = block->visible;
    m_display.pLayerAttrs = block->pLayerAttrs;
    m_display.layerLinetypeId = block->layerLinetypeId;
  } else {
    // Uses the linetype left by the latest resolveLinetype, and the layer's own only when that is
    // null.
    m_display.layerLinetypeId = !m_display.resolvedLinetypeId.isNull() ? m_display.resolvedLinetypeId
                                                                       : (layer ? layer->linetype() : KcDbObjectId());
    m_display.pLayerOn = m_pLayerDisplay ? &m_pLayerDisplay->m_nOn : nullptr;
    m_display.pLayerColour = m_pLayerDisplay ? &m_pLayerDisplay->m_nColor : nullptr;
    m_display.layerId = m_heldLayerId;
    m_display.pLayerAttrs = nullptr;
    m_display.visible = m_nVisibility == 0 ? 1 : 0;
  }
}

double KcGiSubEntityTraitsImp::linetypeScale() const {
  // A positive viewport scale replaces LTSCALE; zero or less means that none is set. With LTSCALE
  // 2, an entity scale of 0.5 and a view scale of 10 the result is 10.
  const double ltscale = m_dViewportLtScale > 0.0 ? m_dViewportLtScale
                         : m_pDatabase && m_pDatabase->GetImp() && m_pDatabase->GetImp()->SysVar()
                             ? m_pDatabase->GetImp()->SysVar()->GetLTSCALE()
                             : 1.0;
  return ltscale * m_dLinetypeScale * m_dViewScale;
}

void KcGiSubEntityTraitsImp::resolveLinetype(double scale) {
  // The cache key is written before any work, so a run that ends early counts as cached too and a
  // linetype that cannot be opened is not tried again for the same key.
  m_bLinetypeCached = true;
  m_cachedLinetypeId = m_linetypeId;
  m_cachedLayerId = m_heldLayerId;
  m_dCachedScale = scale;
  m_pCachedBlock = m_pBlockDisplay;

  // Cleared up front, so each early return below leaves an empty pattern and not the previous one.
  m_display.dashes.clear();
  m_display.complex.clear();
  m_display.largestGap = 0.0;
  m_display.largestLeadIn = 0.0;
  m_display.resolvedLinetypeId = m_linetypeId;

  KcDbLinetypeTableRecord* record = nullptr;
  if (m_linetypeId.isNull() || kcdbOpenObject(record, m_linetypeId, KcDb::kForRead, true) != Kcad::eOk || !record) {
    return;
  }
  CString name;
  record->getNameEx(name);
  KcDbObjectId resolved = m_linetypeId;
  if (name.CompareNoCase(u"ByLayer") == 0) {
    // Closed and set to null so that the test further down knows the resolved linetype still has
    // to be opened.
    record->close();
    record = nullptr;
    if (!m_pLayer) {
      return;
    }
    // By-layer on layer zero inside a reference takes the linetype recorded by the reference;
    // otherwise the layer's own applies.
    resolved = (m_pBlockDisplay && m_heldLayerId == (m_pDatabase && m_pDatabase->GetImp()->SysVar()
                                                         ? m_pDatabase->GetImp()->SysVar()->GetZeroLayerId()
                                                         : KcDbObjectId()))
                   ? m_pBlockDisplay->layerLinetypeId
                   : m_pLayer->GetLayerImp()->linetype();
  } else if (name.CompareNoCase(u"ByBlock") == 0) {
    record->close();
    record = nullptr;
    if (!m_pBlockDisplay) {
      return;
    }
    resolved = m_pBlockDisplay->resolvedLinetypeId;
  }
  m_display.resolvedLinetypeId = resolved;
  // A record still set here is the entity's own explicit linetype, already open.
  if (!record) {
    if (resolved.isNull() || kcdbOpenObject(record, resolved, KcDb::kForRead, true) != Kcad::eOk || !record) {
      return;
    }
  }
  bool allPlain = true;
  const KcDbLinetypeTableRecordImp::Elements* elements = record->GetLinetypeImp()->dashElements(allPlain);
  if (elements && !elements->empty()) {
    // Gaps are negative lengths, so the minimum finds the longest one, and it stays 0 when the
    // pattern has none.
    double gap = 0.0;
    if (allPlain) {
      bool first = true;
      double heldBack = 0.0;
      for (const KcDbLinetypeDashElement& e : *elements) {
        double length = e.m_dLength * scale;
        // Dashes, and dots of length 0, that are shorter than the minimum get the replacement
        // length; gaps are left alone.
        if (m_dMinDash > 0.0 && length >= 0.0 && length < m_dMinDash) {
          length = m_dMinDashReplacement;
        }
        gap = std::min(gap, length);
        // Lengths -2, 5 are stored as 5, -2. The gap was measured before this test, so the leading
        // one still counts towards largestGap.
        if (first && length < 0.0) {
          heldBack = length;  // a pattern starts with a dash: a leading gap goes to the end
        } else {
          m_display.dashes.push_back(length);
        }
        first = false;
      }
      constexpr double kNoDash = 1e-7;  // a held-back length below this is no dash
      if (std::fabs(heldBack) > kNoDash) {
        m_display.dashes.push_back(heldBack);
      }
    } else {
      double leadIn = 0.0;
      for (const KcDbLinetypeDashElement& e : *elements) {
        Kv::stuComplexLineTypeUnit unit;
        // An end element is stored as kind 1, the same kind as the plain pieces made below.
        unit.kind = e.m_nKind == KcDbLinetypeDashElement::kEnd ? 1 : e.m_nKind;
        unit.length = e.m_dLength * scale;
        unit.shapeNo = e.m_nShapeNumber;
        unit.scale = scale * e.m_dScale;
        unit.rotation = e.m_dRotation;
        gap = std::min(gap, unit.length);
        const bool placed =
            (unit.kind == KcDbLinetypeDashElement::kText || unit.kind == KcDbLinetypeDashElement::kShape);
        if (placed) {
          unit.text = e.m_text;
          unit.rotKind = e.m_nNotUcsOriented;
          unit.xOff = e.m_offset.x * scale;
          unit.yOff = e.m_offset.y * scale;
        }
        // A text element of length -3 becomes a plain piece of -3 followed by the text with length
        // 0, and largestLeadIn ends as at least 3. An element without a style keeps its length.
        if (placed && !e.m_style.isNull() && unit.length != 0.0) {
          // The element's own advance becomes a plain piece in front of it: the text or shape is
          // placed where that piece ends.
          Kv::stuComplexLineTypeUnit piece;
          piece.kind = 1;
          piece.length = unit.length;
          piece.shapeNo = -1;
          leadIn = std::min(leadIn, unit.length);
          m_display.complex.push_back(piece);
          unit.length = 0.0;
        }
        m_display.complex.push_back(unit);
      }
      m_display.largestLeadIn = std::fabs(leadIn);
      // With no gap in the pattern the first non-zero length stands in, so largestGap is 0 only if
      // every length is.
      if (gap == 0.0) {
        for (const Kv::stuComplexLineTypeUnit& unit : m_display.complex) {
          if (unit.length != 0.0) {
            gap = unit.length;
            break;
          }
        }
      }
    }
    // linetypeScale multiplies the view scale in, and this takes it out again: a gap of -6 at view
    // scale 2 is kept as 3.
    m_display.largestGap = std::fabs(gap) / m_dViewScale;
  }
  record->close();
}

// The key has a high word for the top-level order and a low word for the order inside references.
// The block display must be set before the call, because it decides which word this order goes
// into.
void KcGiSubEntityTraitsImp::setDrawOrder(std::int32_t order) {
  std::uint32_t v = static_cast<std::uint32_t>(order) + 10000u;  // modulo 2^32 at the top of the range
  if (!m_pBlockDisplay) {
    m_display.drawOrderHigh = v;
    // All ones marks an entity that lies in no reference.
    m_display.drawOrderLow = 0xFFFFFFFFu;
    return;
  }
  m_display.drawOrderHigh = m_pBlockDisplay->drawOrderHigh;
  // The mark is no order, so the first nesting level starts from an empty low word.
  std::uint32_t low = m_pBlockDisplay->drawOrderLow == 0xFFFFFFFFu ? 0u : m_pBlockDisplay->drawOrderLow;
  // Each nested order has 16 bits and a zero half means unused, so the value is kept within 1 to
  // 65535.
  if (v == 0) {
    v = 1;
  } else if (v > 65535) {
    v = 65535;
  }
  // The first nesting level fills the upper half and the second the lower; deeper levels keep the
  // reference's key unchanged. Orders 5, 2 and 3 from the outside in give a high word of 10005 and
  // a low word of 0x27122713, which is 10002 and 10003.
  if ((low >> 16) == 0) {
    low |= v << 16;
  } else if ((low & 0xFFFFu) == 0) {
    low |= v;
  }
  m_display.drawOrderLow = low;
}

// The initialisers save the old clip before the body replaces it, so scopes can be nested if they
// end in reverse order. Only the pointer is stored, so the clip must outlive the scope.
KvSetClipPoints::KvSetClipPoints(KcGiSubEntityTraitsImp* traits, KvClipPoints* clip, bool flag)
    : m_pTraits(traits), m_pSaved(traits->displayRecord().clip), m_bSaved(traits->displayRecord().clipInverted) {
  traits->displayRecord().clip = clip;
  traits->displayRecord().clipInverted = flag;
}

KvSetClipPoints::~KvSetClipPoints() {
  m_pTraits->displayRecord().clip = m_pSaved;
  m_pTraits->displayRecord().clipInverted = m_bSaved;
}

KvSubEntityIdPush::~KvSubEntityIdPush() {
  std::deque<std::int64_t>& stack = m_pTraits->displayRecord().subEntityStack;
  if (!stack.empty()) {
    stack.pop_back();
  }
  if (stack.empty()) {
    // Asks the emptied deque to give its spare memory back.
    stack.shrink_to_fit();
  }
}

// The cast gives null for null traits or traits of another class, and then both the constructor
// and the destructor do nothing.
KcGiSetJustDrawHighlight::KcGiSetJustDrawHighlight(KcGiSubEntityTraits* traits)
    : m_pTraits(dynamic_cast<KcGiSubEntityTraitsImp*>(traits)) {
  if (m_pTraits) {
    m_bSaved = m_pTraits->displayRecord().justDrawHighlight;
    m_pTraits->displayRecord().justDrawHighlight = true;
  }
}

KcGiSetJustDrawHighlight::~KcGiSetJustDrawHighlight() {
  if (m_pTraits) {
    m_pTraits->displayRecord().justDrawHighlight = m_bSaved;
  }
}

// The switch is read in the initialisers before it is turned off, so an inner scope restores "off"
// and only the outermost brings back the first value.
KcGiSubEntityTraitsImpNoTratisDatabase::KcGiSubEntityTraitsImpNoTratisDatabase(KcGiSubEntityTraitsImp* traits)
    : m_pTraits(traits), m_bSaved(traits->databaseSwitch()) {
  traits->setDatabaseSwitch(false);
}

KcGiSubEntityTraitsImpNoTratisDatabase::~KcGiSubEntityTraitsImpNoTratisDatabase() {
  m_pTraits->setDatabaseSwitch(m_bSaved);
}

// -1.0 means no viewport scale, so linetypeScale goes back to LTSCALE; an earlier viewport scale
// is not restored.
KvSetViewPortLinetypeSclae::~KvSetViewPortLinetypeSclae() { m_pTraits->setViewportLinetypeScale(-1.0); }
