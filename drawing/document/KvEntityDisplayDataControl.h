// KvEntityDisplayDataControl: keeps one entity's graph units in the display of the document that
// shows it in step with the entity's edits between regenerations. The entity's implementation
// installs one in place of the base control. The document layer tells the control which display
// shows a database (and which block record is the current layout's) through the base's finder;
// without one no document shows any database and the control only keeps what a drawing pass gives
// it. A display must outlive the records of the units filed in it (a document's display lives as long
// as the document); a regeneration that empties it is noticed.
#pragma once

#include "drawing/database/KvDisplayDataControl.h"
#include "drawing/runtime/KcDbObjectId.h"

#include "kernel/core/SpaceData.h"

#include <cstdint>

class KcDbDatabase;
class KcDbEntity;
class KcDbObject;
class KvDisplay;

class KVARX52_API KvEntityDisplayDataControl : public KvDisplayDataControl {
 public:
  explicit KvEntityDisplayDataControl(KcDbEntity* owner);
  ~KvEntityDisplayDataControl() override;
  KvEntityDisplayDataControl(const KvEntityDisplayDataControl&) = delete;
  KvEntityDisplayDataControl& operator=(const KvEntityDisplayDataControl&) = delete;

  //! In the current layout of a document: a graphics change (code bit 2) takes the units out of the
  //! display and forgets them; an attribute change alone (bit 1) marks the units dirty.
  void onModify(std::uint32_t code) override;
  //! In the current layout of a document, for an entity closed after a write: takes an erased
  //! entity's units out, draws an entity that has no units into the display, gives dirty units the
  //! entity's current line property, and carries a highlight change over to the units.
  void onClose() override;
  KvEntityDisplayDataControl* entityControl() override { return this; }

  KcDbEntity* owner() const { return m_pOwner; }
  //! The head of the entity's units while they are still filed where they were recorded, else null
  //! (units that their display freed since are forgotten).
  SpaceData::stuGraphUnit* graphUnits();
  bool isDirty() const { return m_bDirty; }
  //! Records the head of the units a drawing pass has just made (null forgets them). Only units
  //! filed in a display are kept: units a builder keeps for itself go with the builder.
  void setGraphUnits(SpaceData::stuGraphUnit* head);
  //! For an entity that is in no database: frees its units, first to last, and forgets them.
  //! Nothing for an entity with an id.
  void freeGraphUnits();
  //! Takes the units out of their display, frees them and forgets them.
  void removeGraphUnits();

 private:
  //! The document display, when the entity's owner is its current layout's block record.
  bool inCurrentLayout(KvDocumentDisplay& out) const;
  //! Gives every unit of the entity the line property of the entity's current properties.
  void refreshProperty(KvDisplay* display);

  KcDbEntity* m_pOwner;
  SpaceData::stuGraphUnit* m_pHead = nullptr;
  bool m_bDirty = false;
  //! Where the head was filed when it was recorded.
  KvDisplay* m_pDisplay = nullptr;
  std::uint32_t m_nSlot = 0;
};

namespace Kv {
//! Draws an entity into the display of the document showing its database (a background entity
//! beneath everything else), keeping the units as the entity's display data. False for a null
//! object, an object that is not an entity, or a database no document shows.
KVARX52_API bool DrawObjectToSearchSpace(KcDbObject* object);
//! Frees the display data of an entity that is in no database (nothing for one with an id).
KVARX52_API void FreeEntityDisplayData(KcDbEntity* entity);
}  // namespace Kv
