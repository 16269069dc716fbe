// KvDimStylePage: what every page of the dimension-style sheet shares. A page edits one style record
// and holds no copy of it: each control event opens the record for write, sets the variable and
// closes it again (a record that does not open makes the event do nothing). Activation remembers the
// page in the profile section "KVDIMSET" under "PAGE" and draws the style's preview, which every write
// draws again unless the page says otherwise. Edit fields write when they lose the focus and only a
// wholly numeric text; spin buttons step the field by 0.0005 and never write.
#pragma once

#include "plugins/edit/KvEdit52Export.h"

#include "drawing/database/KcDbDimStyleTableRecord.h"
#include "drawing/runtime/KcDbObjectId.h"

#include "afx/win/afxctl.h"
#include "afx/win/afxgdi.h"
#include "afx/win/afxsheet.h"

#include <functional>
#include <optional>

class KVEDIT52_API KvDimStylePage : public CPropertyPage {
 public:
  static constexpr PCXSTR kSection = u"KVDIMSET";
  static constexpr PCXSTR kPageEntry = u"PAGE";

  //! `picture` shows the preview at the size of the hidden group box `frame`.
  KvDimStylePage(UINT idTemplate, int pageNumber, const KcDbObjectId& style, int picture, int frame);
  ~KvDimStylePage() override;

  BOOL OnSetActive() override;
  int PageNumber() const { return m_pageNumber; }

 protected:
  //! Opens the record for write and runs `write`, then draws the preview again unless `redraw` is
  //! false; false (nothing done) when the record does not open.
  bool Write(const std::function<void(KcDbDimStyleTableRecord&)>& write, bool redraw = true);
  //! The style's preview, drawn anew from the record.
  void DrawPreview();
  //! Runs `read` on the record opened for read; false when it does not open.
  bool Read(const std::function<void(const KcDbDimStyleTableRecord&)>& read) const;
  //! The number in field `id`, when its whole text is one.
  std::optional<double> FieldNumber(int id) const;
  //! One spin step of field `id` from its number or `fallback`, shown with "%.4lf", caret at the end.
  void StepField(int id, double fallback, int delta);
  //! The control texts by key (no defaults, so the template's stay) and the page title key.
  void ApplyTexts(std::initializer_list<std::pair<int, const char*>> captions, PCXSTR titleKey);
  void Enable(int id, bool enabled);
  bool Checked(int id) const;
  void Check(int id, bool on);
  //! Checks radio `first + index` of the group `first` to `last`; an index outside it checks none.
  void CheckRadio(int first, int last, int index);

  KcDbObjectId m_style;

 private:
  int m_pageNumber;
  int m_picture;
  int m_frame;
  CBitmap m_preview;
};
