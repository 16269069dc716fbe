// Displays: one per layout of a document (or off-screen). A display owns its view data, the spatial
// index of the graph units filed into it, the property manager, the clip store, the coordinate object
// and its settings. The statics take the display handle as the Parts call them; queries answer new
// SpaceDataForGet objects (owned by the caller) of header copies linked through m_pNext.
#pragma once

#include "kernel/core/GraphUnitPropertyManage.h"
#include "kernel/core/KvGraphRecords.h"
#include "kernel/core/KvKernelExport.h"
#include "kernel/core/KvViewData.h"
#include "kernel/core/SpaceData.h"

#include "afx/core/afxwintypes.h"
#include "base/KvUnsetAllocator.h"
#include "geometry/KcGePoint2d.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class KvViewBase;
class KvDisplay;
class KvSpaceIndex;
class KvTempDisplayObjectControl;
class KvTempDisplayObjectControlNoBuffer;
class KvBmpDC;
class KvCursorDrawManager;
class KvDocBase;
class CDC;

using KvDisplayHandle = KvDisplay*;

namespace SpaceData {

//! How a rectangle query matches a unit.
enum GetFlag : int {
  kCrossing = 1,  //!< the unit touches or lies in the box
  kWindow = 2,    //!< the unit lies wholly inside the box
  kExtents = 3,   //!< the unit's extents overlap the box
};

//! Gives the chain starting at `units` (the units after it with the same ids) the lowest draw-order
//! key of its display (position 0: drawn beneath everything) or the highest (position 1).
KVKERNEL52_API void ModifyDisplayOrder(stuGraphUnit* units, int position);

}  // namespace SpaceData

//! A query's answer: header copies of the matching units (no payload), linked through m_pNext from
//! Data. The copies point at the units' shared contexts, valid while the units stay filed.
class KVKERNEL52_API SpaceDataForGet {
 public:
  explicit SpaceDataForGet(std::vector<SpaceData::stuGraphUnit>&& nodes);
  ~SpaceDataForGet();
  SpaceDataForGet(const SpaceDataForGet&) = delete;
  SpaceDataForGet& operator=(const SpaceDataForGet&) = delete;

  int GetCount() const { return static_cast<int>(m_nodes.size()); }

  //! The first result node.
  SpaceData::stuGraphUnit* Data = nullptr;

 private:
  std::vector<SpaceData::stuGraphUnit> m_nodes;
};

//! While one lives, queries also report virtual units and units of layers that are off.
class KVKERNEL52_API SpaceDataGetHideObject {
 public:
  SpaceDataGetHideObject();
  ~SpaceDataGetHideObject();
  SpaceDataGetHideObject(const SpaceDataGetHideObject&) = delete;
  SpaceDataGetHideObject& operator=(const SpaceDataGetHideObject&) = delete;

  static bool IsActive();
};

//! The coordinate-system icon and scale bar of a display; defaults from the process switches.
class KVKERNEL52_API KvDrawCoordObject {
 public:
  KvDrawCoordObject();

  //! Returns the previous value.
  bool SetIsDrawCoord(bool on);
  bool IsDrawCoord() const { return m_bDrawCoord; }
  void SetIsDrawOriginPoint(bool on) { m_bDrawOrigin = on; }
  bool IsDrawOriginPoint() const { return m_bDrawOrigin; }
  void SetIsReverseDrawXY(bool on) { m_bReverseXY = on; }
  bool IsReverseDrawXY() const { return m_bReverseXY; }
  void SetIsDrawScaleBar(bool on) { m_bDrawScaleBar = on; }
  bool IsDrawScaleBar() const { return m_bDrawScaleBar; }

 private:
  bool m_bDrawCoord;
  bool m_bDrawOrigin;
  bool m_bReverseXY;
  bool m_bDrawScaleBar;
};

using TarvoCoordObject = KvDrawCoordObject;

class KVKERNEL52_API KvDisplay {
 public:
  //! Space types.
  enum SpaceType { kModelSpace = 0, kPaperSpace = 1, kOffScreen = 2 };

  // --- Life.
  //! A new display; an off-screen one has no view and a 1 x 1 view until its size is set.
  static KvDisplay* InitDisplay(KvViewBase* view, int spaceType);
  //! Drops one hold on the display; the last one fires BeginDestoryDispalyHandle, then frees the units,
  //! clip store and properties. Null is ignored.
  static void Release(KvDisplay* display);
  //! Holds the display for one more Release (a new display is held once). A viewport unit holds the
  //! display of the model window it shows, so that display outlives the drawing that made it.
  static void AddRef(KvDisplay* display);

  // --- Per-display objects.
  static KvViewData* GetViewData(KvDisplay* display);
  //! The view the display belongs to, or null (off-screen).
  static KvViewBase* TraitsView(KvDisplay* display);
  static int GetSpaceType(KvDisplay* display);
  static GraphUnitPropertyManage* GetPropertyManage(KvDisplay* display);
  static KvDrawCoordObject* GetCoordObject(KvDisplay* display);
  //! The drawn cursor of the display (null for a null display).
  static KvCursorDrawManager* GetCursorDrawManager(KvDisplay* display);
  //! The buffered temporary objects (painted over the entities into the temporary buffer).
  static KvTempDisplayObjectControl* GetTempDisplayObjectControl(KvDisplay* display);
  //! The direct temporary objects (painted on the window after the buffer).
  static KvTempDisplayObjectControlNoBuffer* GetTempDisplayObjectControlNoBuffer(KvDisplay* display);
  //! Pick-box width in pixels of the view's document (the process value without one).
  static int GetCursorRectWidth(KvViewBase* view);
  static int GripRectWdith(KvViewBase* view);
  //! A clip boundary owned by the display's clip store (freed when the space is reset).
  static KvClipPoints* NewClipPoints(KvDisplay* display);

  // --- The filed units.
  //! Files one unit (the display owns it from now on). Used by the search-space builder.
  static bool FileGraphUnit(KvDisplay* display, SpaceData::stuGraphUnit* unit);
  //! `unit` is filed in the display at `slot` (a unit last seen there may have gone since).
  static bool IsFiledAt(KvDisplay* display, const SpaceData::stuGraphUnit* unit, uint32_t slot);
  //! Takes one filed unit out of the index without freeing it (the unit's chain is not touched).
  static void UnfileGraphUnit(SpaceData::stuGraphUnit* unit);
  //! Frees every filed unit and the clip store; buffers become stale.
  static void ReSetSpaceData(KvDisplay* display);
  //! Unlinks and frees the chain from `head`: the units after it while both ids stay the head's.
  static void RemoveSpaceData(KvDisplay* display, SpaceData::stuGraphUnit* head);
  //! Sets or clears the virtual flag on the chain from `head`.
  static void SetEntityDisplayDataVirtualFalg(SpaceData::stuGraphUnit* head, bool on);
  //! A filed unit's visibility or property changed behind the display's back: the index stops
  //! answering selections from its entries until its next build.
  static void NoteFindabilityChanged(KvDisplay* display);
  //! Builds the spatial index now (it is otherwise built at the first query after enough change).
  static void RebuildSpaceIndex(KvDisplay* display);
  //! Live filed units.
  static int64_t GetFiledCount(KvDisplay* display);
  //! Live filed owner-drawn units without a stroke phase of their own (SpaceData::IsOwnerFill), whatever
  //! their flags: while none is filed a normal paint of the display has no fill phase to look for.
  static int64_t GetOwnerFillCount(KvDisplay* display);
  //! The heads of the non-virtual filed chains in draw order (sorted) or filing order; virtualChain the
  //! head of the first virtual chain in filing order, or null. False when no unit is filed.
  static bool GetDisplayDataAndVirtual(std::vector<SpaceData::stuGraphUnit*>& list,
                                       SpaceData::stuGraphUnit*& virtualChain, KvDisplay* display, bool sorted);
  //! The sorted heads of GetDisplayDataAndVirtual, kept by the display until its units, their draw
  //! order or their visibility change (the painter's list); null when no unit is filed.
  static const std::vector<SpaceData::stuGraphUnit*>* GetPaintList(KvDisplay* display);
  //! Every live filed unit in filing order (dumps, brute-force checks).
  static void GetAllFiledUnits(KvDisplay* display, std::vector<SpaceData::stuGraphUnit*>& units);

  // --- Buffers and settings.
  //! Marks the buffers stale; true when they were valid.
  static bool InvalidateAllBufer(KvDisplay* display);
  static void InvalidateTempObjectBufer(KvDisplay* display);
  //! Marks the buffers stale after a change of the view alone (a zoom or pan): what is filed stays, so
  //! a repaint after a pan by whole pixels may shift the picture and paint only what it uncovers.
  static void InvalidateViewBufer(KvDisplay* display);
  //! True while the main buffer is stale (after any change of units, view or settings).
  static bool IsBufferStale(KvDisplay* display);
  //! True while the temporary-object buffer is stale (after any change of the buffered objects).
  static bool IsTempBufferStale(KvDisplay* display);
  //! The painter marks the buffers valid after drawing.
  static void MarkBuffersValid(KvDisplay* display);
  static COLORREF SetBkColor(KvDisplay* display, COLORREF color);
  static COLORREF GetBkColor(KvDisplay* display);
  //! The background runs from the background colour to `color`: mode 1 top to bottom, 2 left to right,
  //! any other value a plain background.
  static void SetBkGradientColor(KvDisplay* display, COLORREF color, int mode);
  //! False without a display; mode 0 when the background is plain.
  static bool GetBkGradientColor(KvDisplay* display, COLORREF& color, int& mode);
  static bool SetIsShowWidth(KvDisplay* display, bool on);
  static bool GetIsShowWidth(KvDisplay* display);
  static double SetShowWidthScale(KvDisplay* display, double scale);
  static double GetShowWidthScale(KvDisplay* display);
  static void SetHighQualityDraw(KvDisplay* display, bool on);
  static bool GetHighQualityDraw(KvDisplay* display);

  // --- Painting.
  //! Paints the display: (1) a stale main buffer is filled with the background, the background hook and
  //! the filed units in draw order, copied to the animation buffer and handed to the document's
  //! animation; (2) a stale temporary buffer is the main buffer plus the buffered temporary objects;
  //! (3) the result goes to the view window (drawMode 0), to `dc` (drawMode 1) or into `bmp`; then
  //! (4) the direct temporary objects (unless noTempObjects), (5) the coordinate icon and scale bar
  //! (unless noOverlays), (6) the blink callback for the document's current display; (8) every display
  //! update reactor is told (updateNow, tempOnly). updateNow false only invalidates the window.
  static void UpdateDisplay(KvDocBase* doc, KvDisplay* display, CDC* dc, int drawMode, int reserved, KvBmpDC* bmp,
                            int reserved2, bool updateNow, bool tempOnly, bool noTempObjects, bool noOverlays);
  //! After a change of the buffered temporary objects that only touched `rect` (view pixels): the
  //! temporary buffer is recomposed inside the rectangle from the main buffer, and only that rectangle
  //! goes to the view window, with the direct objects, overlays and cursor clipped to it. The whole
  //! UpdateDisplay(..., tempOnly) runs instead when the temporary buffer was stale before the change
  //! (`wasFresh` false) or the main buffer is not current.
  static void UpdateTempObjectsInRect(KvDocBase* doc, KvDisplay* display, const RECT& rect, bool wasFresh);
  //! A copy of the last main buffer before animation drawing (owned by the caller), or null before a paint.
  static KvBmpDC* GetAnimationBuffer(KvDisplay* display);
  //! Renders the window (x1, y1)-(x2, y2) of the display's drawing into `dc` at w x h pixels (aspect
  //! kept, centred); bk overrides the background. False when the sizes or the window are degenerate.
  static bool CoustomViewParamForDisplay(KvDisplay* display, int w, int h, double x1, double y1, double x2, double y2,
                                         CDC* dc, const COLORREF* bk, bool useSourceSettings, bool drawBackgroundHook,
                                         void* reserved1, void* reserved2);

  // --- Queries.
  static SpaceDataForGet* GetFastSelectData(double x1, double y1, double x2, double y2, KvDisplay* display, int flag,
                                            bool exact);
  static SpaceDataForGet* GetFastSelectDataForCrossPolyline(const std::vector<KcGePoint2d>& polygon,
                                                            KvDisplay* display);
  static SpaceDataForGet* GetFastSelectDataForWindowPolyline(const std::vector<KcGePoint2d>& polygon,
                                                             KvDisplay* display);
  //! How a box selection finds a unit (see GetSelectIds).
  enum SelectState : uint8_t {
    kSelectIn = 0,   //!< taken
    kSelectOut = 1,  //!< its entity is not taken
    kSelectAsk = 2,  //!< the unit lies in the box, its chain could not be followed: the caller decides
  };
  struct SelectId {
    SelectId() {}  // left unset: an answer's room is written over as it is made
    SelectId(int64_t i, SelectState s) : id(i), state(s) {}
    int64_t id;  //!< the unit's file id
    SelectState state;
  };
  //! The file ids of the findable units a box selection meets, without copying a unit: an id as often
  //! as its units are met, units filed under id 0 left out; the units the index answers for by its
  //! entries first (cell by cell), then the others in filing order. kCrossing: the units
  //! that meet the box exactly, each kSelectIn. kWindow: each unit whose extents meet the box;
  //! kSelectIn when it and every unit of its chain (the units the entity drew one after another)
  //! lie in the box, kSelectOut when one of them does not, kSelectAsk when the chain cannot be
  //! followed through the filed units. `out` is emptied first.
  static void GetSelectIds(double x1, double y1, double x2, double y2, KvDisplay* display, int flag,
                           std::vector<SelectId>& out);
  //! GetSelectIds' answer by entity: each id once, in ascending order, its state merged from its
  //! units' (kSelectOut when one of them is out, else kSelectAsk when one is asked, else kSelectIn).
  //! `out` is emptied first.
  static void GetSelectEntities(double x1, double y1, double x2, double y2, KvDisplay* display, int flag,
                                std::vector<SelectId>& out);
  //! Entity ids whose room is left unset as it is made (an answer writes it over).
  using EntityIds = std::vector<int64_t, KvUnsetAllocator<int64_t>>;
  //! GetSelectEntities' answer split by state: the ids taken into `taken`, those asked into `asked`
  //! (both ascending, each emptied first); the entities out are left out.
  static void GetSelectEntities(double x1, double y1, double x2, double y2, KvDisplay* display, int flag,
                                EntityIds& taken, std::vector<int64_t>& asked);
  //! One node per (entity, path): m_nEntityId the nested entity and the path of its context.
  static SpaceDataForGet* GetFastSelectDataSubEntity(double x1, double y1, double x2, double y2, KvDisplay* display,
                                                     int flag, bool exact);
  //! Units within `aperture` drawing units of (x, y), nearest first; -1: half the pick box in pixels.
  //! The entity pick's query: highlighted (virtual) units are found too, so an entity that a command
  //! keeps highlighted can be picked again; units of layers that are off are not.
  static SpaceDataForGet* GetDataFromPoint(double x, double y, KvDisplay* display, double aperture);
  //! As GetDataFromPoint, but highlighted units stay hidden as in every other query; with `stop` the
  //! search answers what it found once input waits.
  static SpaceDataForGet* GetDataFromPointForFastExitWhenMessage(double x, double y, KvDisplay* display,
                                                                 double aperture, bool stop);

  //! Replaces the answer to "does mouse or key input wait?" (null: the platform's: Windows looks at
  //! the thread's queue, natively nothing waits). The scripted input of tests installs one.
  using PendingInputProbe = bool (*)();
  static void SetPendingInputProbe(PendingInputProbe probe);

  ~KvDisplay();
  KvDisplay(const KvDisplay&) = delete;
  KvDisplay& operator=(const KvDisplay&) = delete;

 private:
  KvDisplay(KvViewBase* view, int spaceType);
  void FreeUnits();
  SpaceDataForGet* PointQuery(double x, double y, double aperture, bool stop, bool withHighlighted);
  //! Steps (3)-(7) of UpdateDisplay on `target`, clipped to `clip` when given.
  static void PaintOnTarget(KvDocBase* doc, KvDisplay* display, CDC* target, bool onView, bool noTempObjects,
                            bool noOverlays, const RECT* clip);
  //! The buffers exist at the view's size and the main buffer shows the view as it is now.
  bool BuffersCurrent() const;
  //! What is filed or how it shows changed: the buffers are stale and the paint list goes.
  void ContentChanged();
  //! Paints the main buffer again for the view after a pan by (dx, dy) whole pixels, when the picture
  //! it holds can be shifted: only the strips it uncovers are painted. False when it cannot.
  bool ShiftMainBuffer(KvDocBase* doc, int dx, int dy, CDC* compatible);

  KvViewBase* m_pView = nullptr;
  int m_nRefs = 1;
  int m_nSpaceType = kModelSpace;
  KvViewData m_view;
  std::unique_ptr<GraphUnitPropertyManage> m_pProps;
  std::vector<std::unique_ptr<KvClipPoints>> m_clips;
  std::unique_ptr<KvSpaceIndex> m_pIndex;
  KvDrawCoordObject m_coord;
  std::unique_ptr<KvTempDisplayObjectControl> m_pTempObjects;
  std::unique_ptr<KvTempDisplayObjectControlNoBuffer> m_pTempObjectsNoBuffer;
  std::unique_ptr<KvCursorDrawManager> m_pCursor;
  std::unique_ptr<KvBmpDC> m_pMainBuffer;
  //! The view's pixel map and size when the main buffer was painted: a zoom or pan since makes it stale.
  double m_paintedView[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  std::unique_ptr<KvBmpDC> m_pTempBuffer;
  bool m_bBufferStale = true;
  bool m_bTempBufferStale = true;
  //! The main buffer is stale only because the view changed since it was painted.
  bool m_bViewOnlyStale = false;
  //! Counts changes of the filed units, their draw order and visibility; the paint list was made at
  //! m_nPaintListStamp.
  uint64_t m_nContentStamp = 1;
  uint64_t m_nPaintListStamp = 0;
  std::vector<SpaceData::stuGraphUnit*> m_paintList;
  //! GetSelectIds' and GetSelectEntities' scratch.
  struct SelectScratch;
  std::unique_ptr<SelectScratch> m_pSelectScratch;
  //! GetSelectEntities' first step: the units met by box q (normalised) marked by their ranks in the
  //! scratch, or kept loose; answers whether the ranks were used. Without `allOuts` the ranks may
  //! leave out units out of a window whose entity no other unit could have taken.
  bool MarkSelectEntities(const double q[4], int flag, bool allOuts);
  //! Its second: the marked and loose units' ids by entity, appended to `out`.
  void TakeSelectEntities(bool ranked, std::vector<SelectId>& out);
  COLORREF m_bkColor;
  COLORREF m_bkGradientColor = 0;
  int m_nBkGradientMode = 0;
  bool m_bShowWidth;
  double m_dShowWidthScale;
  bool m_bHighQuality;

  friend class KvSpaceIndex;
};

//! The displays of one document: one per layout, and the current one.
class KVKERNEL52_API KvDispalyTable {
 public:
  KvDispalyTable() = default;
  //! Releases every display left.
  ~KvDispalyTable();
  KvDispalyTable(const KvDispalyTable&) = delete;
  KvDispalyTable& operator=(const KvDispalyTable&) = delete;

  KvDisplay* CreateRecord(KvViewBase* view, int spaceType);
  //! Releases the display (it leaves the table; the current display becomes null when it was that).
  void RemoveRcord(KvDisplay* display);
  void SetCurDisplayData(KvDisplay* display);
  KvDisplay* GetCurDisplayData() const { return m_pCurrent; }
  void GetAllDisplayHandle(std::vector<KvDisplay*>& out) const;
  bool Contains(const KvDisplay* display) const;
  //! Releases every display.
  void RemoveAll();
  //! Frees the images of all image units; the units stay (and paint their frame).
  void FreeAllImageData();
  //! Frees the OLE documents and items of all OLE units; the units stay (and paint their frame).
  void FreeAllOleData();

 private:
  std::vector<KvDisplay*> m_displays;
  KvDisplay* m_pCurrent = nullptr;
};
