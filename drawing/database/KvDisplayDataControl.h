// KvDisplayDataControl: the hook through which an object's cached display data follows its changes.
// Every object implementation owns one; the base, attached to every non-entity object, does nothing.
// The base also holds the finder through which the document layer tells which display shows a
// database, so the database's own objects can reach that display without the document's headers.
#pragma once

#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KvArx52Export.h"

#include <cstdint>

class KcDbDatabase;
class KvDisplay;
class KvDocBase;
class KvEntityDisplayDataControl;

//! The display of the document that shows a database and the block record of its current layout.
struct KvDocumentDisplay {
  KvDisplay* display = nullptr;
  //! The kernel document (for its status bar and painting); may be null.
  KvDocBase* document = nullptr;
  KcDbObjectId currentSpace;
};

//! Fills `out` for the document showing `database`; false when no document shows it.
using KvDocumentDisplayFinder = bool (*)(KcDbDatabase* database, KvDocumentDisplay& out);

class KVARX52_API KvDisplayDataControl {
 public:
  KvDisplayDataControl() = default;
  virtual ~KvDisplayDataControl();

  //! Receives the code of every write check.
  virtual void onModify(std::uint32_t code);
  //! Called when the object closes after a write open while the close-time work is on (a read
  //! close has nothing to hand on and does not call it).
  virtual void onClose();
  //! The control as an entity's control, or null: the regeneration asks it of every entity it draws,
  //! where a dynamic cast would cost more than the rest of the control's work.
  virtual KvEntityDisplayDataControl* entityControl() { return nullptr; }

  //! Installed by the document layer (null removes it).
  static void SetDocumentDisplayFinder(KvDocumentDisplayFinder finder);
  //! The document display of `database`; false without a finder or a document.
  static bool FindDocumentDisplay(KcDbDatabase* database, KvDocumentDisplay& out);
};
