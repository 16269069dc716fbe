// The command-bars side of the toolbar manager: the kit's toolbars, buttons, combo boxes and icons
// (win/), or nothing at all in the headless build (native/), where the manager keeps its records and
// ids without windows.
#pragma once

#include "control/window/KvBarFiles.h"
#include "control/window/KvBarsSite.h"

#include <memory>
#include <set>

class KvToolBarKit {
 public:
  KvToolBarKit();
  ~KvToolBarKit();
  KvToolBarKit(const KvToolBarKit&) = delete;
  KvToolBarKit& operator=(const KvToolBarKit&) = delete;

  void Attach(const KvBarsSite& site);
  //! The command bars' options (expand button, large icons, context menu).
  void ApplyOptions(bool largeIcons, bool contextMenu);
  //! A new, empty image list for icons of `size` pixels.
  void CreateImageList(int size);
  //! Loads the icons of every button into the image list (image indexes set).
  void LoadIcons(const KvBarFileHeader& header, const CString& filePath, const CString& webFolder, ToolBarInfo& info);
  //! Creates the kit toolbar of `info` (captioned `name`), hidden unless `show`.
  bool CreateBar(const CString& name, ToolBarInfo& info, int show, bool exTips);
  //! Creates and adds the combo box of `kind`; false when the window already has it.
  bool AddCombo(ToolBarInfo& info, int kind, bool beginGroup);
  void AddButton(ToolBarInfo& info, int id, const ToolBarButtonInfo& button, bool beginGroup);
  //! The initial control set, docking flags and place (beside `neighbour` when given).
  void FinishBar(ToolBarInfo& info, const ToolBarInfo* neighbour, bool insideBrowser);
  void RemoveBar(ToolBarInfo& info);
  void ShowBar(ToolBarInfo& info, int show);
  void RemoveAllBars();
  void RemoveIcon(int id);
  //! WM_IDLEUPDATECMDUI to every descendant of the control window.
  void RefreshBars();
  //! Every control whose caption is in `captions` (all when empty): `group` marks beginning a group,
  //! else hides (value != 0) or shows.
  void MarkControls(ToolBarInfo& info, const std::set<CString>& captions, bool group, int value);
  void DestroyCombos();
  void RecalcLayout();

 private:
  struct Data;
  std::unique_ptr<Data> m_data;
};
