// KvBarsSite: what the toolbar, menu-bar and popup-menu managers need of their control window. The
// control window fills it in when it creates its command bars and hands it to the managers' Init.
#pragma once

#include <functional>

class CWnd;
class KvCommandBars;
class KvDocArx;

struct KvBarsSite {
  //! The control window: owner of the bars and receiver of their command ids (Windows).
  CWnd* window = nullptr;
  //! The window's command bars (Windows; null natively).
  KvCommandBars* commandBars = nullptr;
  //! The document commands run in.
  KvDocArx* document = nullptr;
  //! Whether the control runs in browser mode; null: never.
  std::function<bool()> isBrowser;
  //! Creates the property toolbar's combo box of `kind` (-2 layer, -3 colour, -4 linetype) as a child
  //! of `parent`; null when the window already has that combo box (or offers none).
  std::function<CWnd*(int kind, CWnd* parent)> createCombo;
  //! Destroys the three combo boxes, so the next toolbar with a combo row creates them again.
  std::function<void()> destroyCombos;
  //! Sets the property toolbar's layer, linetype and colour combo boxes to the drawing's values.
  std::function<void()> refreshCombos;
  //! Closes, through their timers, the context menus other control windows still show.
  std::function<void()> closeOtherPopups;
};
