// KcGiSubEntityTraitsImp: the drawing properties in force while an entity draws (colour, layer,
// linetype, lineweight, linetype scale, visibility, draw order). Committing resolves by-layer and
// by-block values, interns a line property with the display kernel and leaves it, with the dash
// pattern and draw-order key, in the display record the graph-unit builder reads. By-layer colour,
// lineweight and on/off are committed as pointers into the layer record, so units already built
// follow later layer edits.
#pragma once

#include "drawing/graphics/KcGiWorldDraw.h"

#include "base/KvConstants.h"
#include "kernel/core/KvGraphRecords.h"

#include <array>
#include <cmath>
#include <cstdint>

class GraphUnitPropertyManage;
class KcDbLayerTableRecord;
class KvDisplay;
struct KvLayerDisplayBlock;

//! The display record of the traits: what the builder reads, then the layer and linetype in force,
//! which a nested block's entities read from their reference.
class KVARX52_API CDisplayParam : public KvGraphDisplayRecord {
 public:
  CDisplayParam() = default;
  CDisplayParam(const CDisplayParam&) = default;
  CDisplayParam& operator=(const CDisplayParam&) = default;
  virtual ~CDisplayParam();

  std::int32_t* pLayerOn = nullptr;
  std::uint32_t* pLayerColour = nullptr;
  std::int32_t visible = 1;
  KcDbObjectId layerId;
  const unsigned char* pLayerAttrs = nullptr;
  KcDbObjectId layerLinetypeId;
  KcDbObjectId resolvedLinetypeId;
};

namespace KvGi {
//! The property store of a display (one per display for the process's life; null display: one
//! shared store), so that interned properties outlive every graph unit that points at them.
KVARX52_API GraphUnitPropertyManage* PropertyManagerFor(KvDisplay* display);
}  // namespace KvGi

//! Final, so that its own calls of its setters (every entity's draw makes several) need no virtual call.
class KVARX52_API KcGiSubEntityTraitsImp final : public KcGiSubEntityTraits {
 public:
  KcGiSubEntityTraitsImp(KcDbDatabase* database, KvDisplay* display, double viewScale, bool cachedGraphics);
  ~KcGiSubEntityTraitsImp() override;
  KcGiSubEntityTraitsImp(const KcGiSubEntityTraitsImp&) = delete;
  KcGiSubEntityTraitsImp& operator=(const KcGiSubEntityTraitsImp&) = delete;

  // The setters every entity's drawing calls several times are defined here, so that the traits' own
  // calls of them (setFromEntity) are inlined.
  void setColor(std::uint16_t colorIndex) override;
  void setTrueColor(const KcCmColor& color) override {
    if (color.color() != m_color.color()) {
      m_bDirty = true;
      m_color = color;
    }
  }
  void setLayer(const KcDbObjectId& layerId) override {
    // The common case first: the committed property already points into this layer.
    if (!m_bDatabaseSwitch || (m_pLayer && m_heldLayerId == layerId && !layerId.isNull())) {
      return;
    }
    changeLayer(layerId);
  }
  void setLineType(const KcDbObjectId& linetypeId) override {
    if (m_bDatabaseSwitch) {
      m_linetypeId = linetypeId;
    }
  }
  void setLineWeight(std::int32_t weight) override {
    if (weight != m_nLineWeight) {
      m_nLineWeight = weight;
      m_bDirty = true;
    }
  }
  void setLineTypeScale(double scale) override {
    if (std::fabs(scale - m_dLinetypeScale) > kLinetypeScaleTol) {
      m_dLinetypeScale = scale;
    }
  }
  void setVisibility(std::int32_t visibility) override {
    if (visibility != m_nVisibility) {
      m_nVisibility = visibility;
      m_bDirty = true;
    }
  }
  std::uint16_t color() const override;
  KcCmColor trueColor() const override;
  KcDbObjectId layerId() const override;
  KcDbObjectId lineTypeId() const override;
  std::int32_t lineWeight() const override { return m_nLineWeight; }
  double lineTypeScale() const override { return m_dLinetypeScale; }
  std::int32_t visibility() const override { return m_nVisibility; }
  //! Layer, linetype, lineweight, colour, linetype scale, visibility, always-show-lineweight, the
  //! linetype commit and (when asked) the draw order, all from the entity.
  void setFromEntity(KcDbEntity* entity, bool withDrawOrder) override;
  //! Resolves the linetype (by layer, by block) and scales its pattern into the display record; nothing
  //! when the last commit was of the same linetype, layer, scale and enclosing reference.
  void commitLinetype() override {
    const double scale = linetypeScale();
    if (m_bLinetypeCached && m_cachedLinetypeId == m_linetypeId && m_cachedLayerId == m_heldLayerId &&
        m_dCachedScale == scale && m_pCachedBlock == m_pBlockDisplay) {
      return;
    }
    resolveLinetype(scale);
  }
  std::int32_t pointDisplayMode() const override { return m_nPdMode; }
  double pointDisplaySize() const override { return m_dPdSize; }
  //! Replaces the point display mode and size (PDMODE, PDSIZE) taken from the database.
  void setPointDisplay(std::int32_t mode, double size) {
    m_nPdMode = mode;
    m_dPdSize = size;
  }
  void setDrawOrder(std::int32_t order) override;
  void setShowLineWeight(bool on) override { m_display.alwaysShowLineweight = on; }
  void setSkipImageFrame(bool on) override { m_bSkipImageFrame = on; }
  bool isSkipImageFrame() const override { return m_bSkipImageFrame; }
  bool isMarkerWhite() const override { return m_nMarker == 0xFFFFFF; }
  //! The background colour of the view drawn into (a COLORREF); isMarkerWhite tells a white one.
  void setBackgroundColor(std::uint32_t color) { m_nMarker = static_cast<std::int32_t>(color & 0xFFFFFF); }
  std::int32_t clipFrameMode() const override { return m_nClipFrameMode; }

  //! The commit: nothing unless a setter changed something or no property is chosen yet.
  void applyToGraph() {
    if (m_bDirty || !m_display.pProp) {
      commit();
    }
  }
  const CDisplayParam& displayRecord() const { return m_display; }
  CDisplayParam& displayRecord() { return m_display; }
  //! The enclosing block reference's record while its block's entities draw (not owned; null at
  //! the top level). Setting it marks the traits dirty.
  void setBlockDisplay(const CDisplayParam* block);
  const CDisplayParam* blockDisplay() const { return m_pBlockDisplay; }
  bool isDirty() const { return m_bDirty; }
  //! While false, setLayer and setLineType do nothing.
  bool databaseSwitch() const { return m_bDatabaseSwitch; }
  void setDatabaseSwitch(bool on) { m_bDatabaseSwitch = on; }
  //! When positive, replaces LTSCALE in the linetype commit (a viewport's own scale).
  double viewportLinetypeScale() const { return m_dViewportLtScale; }
  void setViewportLinetypeScale(double scale) { m_dViewportLtScale = scale; }
  //! A plot regeneration that keeps the layers that do not plot (inside blocks, viewport frames): its
  //! caller chose the entities itself.
  bool plotsEveryLayer() const { return m_bPlotsEveryLayer; }
  void setPlotsEveryLayer(bool on) { m_bPlotsEveryLayer = on; }
  //! When `minimum` is above 0, the linetype commit draws dashes and dots of a simple pattern that
  //! are shorter than it (after scaling) with the length `replacement`; 0 turns that off.
  void setMinDashLength(double minimum, double replacement) {
    m_dMinDash = minimum;
    m_dMinDashReplacement = replacement;
    m_bLinetypeCached = false;
  }
  std::int32_t fillMode() const { return m_nFillMode; }
  //! Fill mode (FILLMODE at construction): 0 draws filled areas as their outlines.
  void setFillMode(std::int32_t mode) { m_nFillMode = mode; }
  //! Whether drawings may use cached graphics (copied from the builder at construction).
  bool canUseCachedGraphics() const override { return m_bCachedGraphics; }
  KvDisplay* displayHandle() const { return m_pDisplayHandle; }

 private:
  //! Scale changes of at most this keep the linetype scale.
  static constexpr double kLinetypeScaleTol = KvConst::kZeroTol;

  void commit();
  //! setLayer past its common case: a null id lets the layer go, another id opens and holds its record.
  void changeLayer(const KcDbObjectId& layerId);
  //! LTSCALE (or the viewport's scale in its place) times the entity's scale and the view's.
  double linetypeScale() const;
  //! commitLinetype's work when its last commit does not hold: the pattern at `scale`, remembered.
  void resolveLinetype(double scale);
  //! The interned line property of the current fields under `block` (null: at the top level).
  const Kv::stuLineGraphProperty* lineProperty(const CDisplayParam* block, bool animation);
  //! lineProperty at the top level, through m_plainProperties.
  const Kv::stuLineGraphProperty* plainLineProperty();
  void releaseLayer();

  //! A top-level line property and the fields it was made from, the only ones it depends on there.
  struct PlainProperty {
    const Kv::stuLineGraphProperty* prop = nullptr;
    std::uint32_t colour = 0;
    std::int32_t lineWeight = 0;
    std::int32_t visibility = 0;
    const KvLayerDisplayBlock* layerDisplay = nullptr;
    std::int64_t layerId = 0;
  };

  double m_dLinetypeScale = 1.0;
  KcDbObjectId m_linetypeId;
  KcCmColor m_color;
  std::int32_t m_nLineWeight = 0;
  std::int32_t m_nVisibility = 0;
  KcDbLayerTableRecord* m_pLayer = nullptr;
  KvLayerDisplayBlock* m_pLayerDisplay = nullptr;
  KcDbObjectId m_heldLayerId;
  KvDisplay* m_pDisplayHandle;
  GraphUnitPropertyManage* m_pProperties;
  CDisplayParam m_display;
  bool m_bDirty = true;
  const CDisplayParam* m_pBlockDisplay = nullptr;
  double m_dViewScale;
  std::int32_t m_nPdMode = 0;
  double m_dPdSize = 0.0;
  bool m_bCachedGraphics;
  KcDbDatabase* m_pDatabase;
  std::int32_t m_nFillMode = 1;
  bool m_bDatabaseSwitch = true;
  double m_dViewportLtScale = -1.0;
  bool m_bPlotsEveryLayer = false;
  double m_dMinDash = 0.0;
  double m_dMinDashReplacement = 0.0;
  bool m_bSkipImageFrame = false;
  std::int32_t m_nMarker = 0;
  std::int32_t m_nClipFrameMode = 0;
  // The last linetype commit, so that a run of entities with the same linetype, layer and scale
  // resolves the pattern once.
  bool m_bLinetypeCached = false;
  KcDbObjectId m_cachedLinetypeId;
  KcDbObjectId m_cachedLayerId;
  double m_dCachedScale = 0.0;
  const CDisplayParam* m_pCachedBlock = nullptr;
  // The last top-level line properties, slotted by colour: entities of a handful of colours on one
  // layer intern their property once each, not once per entity (the store interns for good, so the
  // pointers stay valid as long as the traits).
  std::array<PlainProperty, 16> m_plainProperties{};
};

//! Made by the block reference drawing right after it pushed the reference's id on the display
//! record's sub-entity stack; pops it again.
class KVARX52_API KvSubEntityIdPush {
 public:
  explicit KvSubEntityIdPush(KcGiSubEntityTraitsImp* traits) : m_pTraits(traits) {}
  virtual ~KvSubEntityIdPush();
  KvSubEntityIdPush(const KvSubEntityIdPush&) = delete;
  KvSubEntityIdPush& operator=(const KvSubEntityIdPush&) = delete;

 private:
  KcGiSubEntityTraitsImp* m_pTraits;
};

//! Sets the display record's clip points and clip flag for its lifetime.
class KVARX52_API KvSetClipPoints {
 public:
  KvSetClipPoints(KcGiSubEntityTraitsImp* traits, KvClipPoints* clip, bool flag);
  virtual ~KvSetClipPoints();
  KvSetClipPoints(const KvSetClipPoints&) = delete;
  KvSetClipPoints& operator=(const KvSetClipPoints&) = delete;

 private:
  KcGiSubEntityTraitsImp* m_pTraits;
  KvClipPoints* m_pSaved;
  bool m_bSaved;
};

//! Marks the units made during its lifetime as drawn only for highlighting.
class KVARX52_API KcGiSetJustDrawHighlight {
 public:
  explicit KcGiSetJustDrawHighlight(KcGiSubEntityTraits* traits);
  virtual ~KcGiSetJustDrawHighlight();
  KcGiSetJustDrawHighlight(const KcGiSetJustDrawHighlight&) = delete;
  KcGiSetJustDrawHighlight& operator=(const KcGiSetJustDrawHighlight&) = delete;

 private:
  KcGiSubEntityTraitsImp* m_pTraits;
  bool m_bSaved = false;
};

//! Keeps the traits from following layer and linetype ids for its lifetime.
class KVARX52_API KcGiSubEntityTraitsImpNoTratisDatabase {
 public:
  explicit KcGiSubEntityTraitsImpNoTratisDatabase(KcGiSubEntityTraitsImp* traits);
  virtual ~KcGiSubEntityTraitsImpNoTratisDatabase();
  KcGiSubEntityTraitsImpNoTratisDatabase(const KcGiSubEntityTraitsImpNoTratisDatabase&) = delete;
  KcGiSubEntityTraitsImpNoTratisDatabase& operator=(const KcGiSubEntityTraitsImpNoTratisDatabase&) = delete;

 private:
  KcGiSubEntityTraitsImp* m_pTraits;
  bool m_bSaved;
};

//! Made right after a viewport's linetype scale was set on the traits; resets it to -1 at the end.
class KVARX52_API KvSetViewPortLinetypeSclae {
 public:
  explicit KvSetViewPortLinetypeSclae(KcGiSubEntityTraitsImp* traits) : m_pTraits(traits) {}
  virtual ~KvSetViewPortLinetypeSclae();
  KvSetViewPortLinetypeSclae(const KvSetViewPortLinetypeSclae&) = delete;
  KvSetViewPortLinetypeSclae& operator=(const KvSetViewPortLinetypeSclae&) = delete;

 private:
  KcGiSubEntityTraitsImp* m_pTraits;
};
