// The display part of a host's dynamic drawing: the kernel temporary display object that the view's
// display owns while the drawing is registered, and the record the copies of the hook share.
#pragma once

#include "control/api/CTarvoDynamicDrawObject.h"

#include "kernel/core/KvTempDisplayObject.h"

#include <memory>

struct CTarvoDynamicDrawObject::Part : std::enable_shared_from_this<CTarvoDynamicDrawObject::Part> {
  //! Puts a display object of the part into `display`'s temporary objects (taking it out of another
  //! display first); nothing when it is already there or the display has no such list.
  void Attach(KvDisplay* display);
  //! Deletes the part's display object from its display; the display it was in, or null.
  KvDisplay* Detach();

  //! The hook whose Draw is called; null after it was destroyed, until a copy is registered.
  CTarvoDynamicDrawObject* drawer = nullptr;
  //! The display object in a display's list (owned by that list), or null.
  KvTempDisplayObject* listed = nullptr;
};

class KvDynamicDrawDisplayPart : public KvTempDisplayObject {
 public:
  explicit KvDynamicDrawDisplayPart(std::shared_ptr<CTarvoDynamicDrawObject::Part> part);
  ~KvDynamicDrawDisplayPart() override;
  int Draw(CDC* dc) override;

 private:
  std::shared_ptr<CTarvoDynamicDrawObject::Part> m_part;
};
