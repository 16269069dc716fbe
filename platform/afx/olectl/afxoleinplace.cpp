// The control as an OLE object in its container: the client site, the verbs, the extent, the advise
// sinks, and in-place activation in a child window of its own that paints through OnDraw (UI
// activation makes it the frame's active object as well).
#include "afx/olectl/afxolectl.h"

namespace {

// File-local, yet used twice: registration and CreateWindowExW must both pass this name with the
// same module handle, or the window class is not found.
constexpr wchar_t kWindowClass[] = L"KvAfxOleControl";

// Registers the class on the first call and returns the kept atom afterwards. A failed
// registration leaves the atom at 0, so the next activation tries again.
ATOM registerWindowClass(WNDPROC procedure) {
  static ATOM atom = 0;
  if (!atom) {
    WNDCLASSW windowClass{};
    // The redraw styles invalidate the whole window on a size change, which suits OnDraw because
    // it lays out over the full client rectangle.
    windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = AfxOleModule::Handle();
    windowClass.hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    windowClass.lpszClassName = kWindowClass;
    atom = ::RegisterClassW(&windowClass);
  }
  return atom;
}

// Clearing the pointer makes a second call harmless, so the teardown paths can overlap.
template <class T>
void releaseInto(T*& pointer) {
  if (pointer) {
    pointer->Release();
    pointer = nullptr;
  }
}

}  // namespace

STDMETHODIMP COleControl::SetClientSite(IOleClientSite* site) {
  // The new site is referenced before the old one is released, so setting the same site again
  // cannot drop its last reference. Null just clears the site.
  if (site) {
    site->AddRef();
  }
  releaseInto(m_site);
  m_site = site;
  return S_OK;
}

STDMETHODIMP COleControl::GetClientSite(IOleClientSite** site) {
  if (!site) {
    return E_POINTER;
  }
  *site = m_site;
  if (m_site) {
    m_site->AddRef();
  }
  return S_OK;
}

STDMETHODIMP COleControl::Close(DWORD saveOption) {
  // Saving comes before deactivation, while the control still has its state and window; the sinks
  // hear of the close last.
  if (saveOption == OLECLOSE_SAVEIFDIRTY && m_dirty && m_site) {
    m_site->SaveObject();
  }
  InPlaceDeactivate();
  if (m_advise) {
    m_advise->SendOnClose();
  }
  return S_OK;
}

STDMETHODIMP COleControl::DoVerb(LONG verb, LPMSG, IOleClientSite* site, LONG, HWND parent, LPCRECT rect) {
  switch (verb) {
    case OLEIVERB_PRIMARY:
    case OLEIVERB_SHOW:
    case OLEIVERB_UIACTIVATE:
      return InPlaceActivate(site, parent, rect, true);
    case OLEIVERB_INPLACEACTIVATE:
      return InPlaceActivate(site, parent, rect, false);
    case OLEIVERB_HIDE:
      // Hiding keeps the in-place state, so a later show verb finds m_inPlaceSite set and only
      // shows the window again.
      if (m_window) {
        ::ShowWindow(m_window, SW_HIDE);
      }
      return S_OK;
    case OLEIVERB_DISCARDUNDOSTATE:
      return S_OK;
    default:
      // OLEIVERB_PRIMARY is 0, so what arrives here is either a predefined negative verb or a
      // positive one. OLEIVERB_OPEN (-2) gives E_NOTIMPL; verb 1 gives OLEOBJ_S_INVALIDVERB, which
      // is a success code.
      return verb < 0 ? E_NOTIMPL : OLEOBJ_S_INVALIDVERB;
  }
}

STDMETHODIMP COleControl::EnumVerbs(IEnumOLEVERB** verbs) {
  if (!verbs) {
    return E_POINTER;
  }
  return ::OleRegEnumVerbs(*m_info.clsid, verbs);
}

STDMETHODIMP COleControl::GetUserType(DWORD form, LPOLESTR* type) {
  if (!type) {
    return E_POINTER;
  }
  return ::OleRegGetUserType(*m_info.clsid, form, type);
}

STDMETHODIMP COleControl::SetExtent(DWORD aspect, SIZEL* size) {
  if (aspect != DVASPECT_CONTENT) {
    return DV_E_DVASPECT;
  }
  if (!size) {
    return E_POINTER;
  }
  // Exchange refuses negative extents on loading too, so one accepted here would be saved and then
  // fail to load. Zero is allowed.
  if (size->cx < 0 || size->cy < 0) {
    return E_INVALIDARG;
  }
  // Setting the same size again does not make the control dirty. The window is not resized here;
  // SetObjectRects does that.
  if (size->cx != m_extent.cx || size->cy != m_extent.cy) {
    m_extent = *size;
    SetModifiedFlag();
  }
  return S_OK;
}

STDMETHODIMP COleControl::GetExtent(DWORD aspect, SIZEL* size) {
  if (aspect != DVASPECT_CONTENT) {
    return DV_E_DVASPECT;
  }
  if (!size) {
    return E_POINTER;
  }
  *size = m_extent;
  return S_OK;
}

STDMETHODIMP COleControl::Advise(IAdviseSink* sink, DWORD* connection) {
  // The holder is made on the first Advise; until then a null m_advise means that there are no
  // sinks.
  if (!m_advise && FAILED(::CreateOleAdviseHolder(&m_advise))) {
    return E_OUTOFMEMORY;
  }
  return m_advise->Advise(sink, connection);
}

STDMETHODIMP COleControl::Unadvise(DWORD connection) {
  return m_advise ? m_advise->Unadvise(connection) : OLE_E_NOCONNECTION;
}

STDMETHODIMP COleControl::EnumAdvise(IEnumSTATDATA** advises) {
  if (!advises) {
    return E_POINTER;
  }
  *advises = nullptr;
  return m_advise ? m_advise->EnumAdvise(advises) : S_OK;
}

STDMETHODIMP COleControl::GetMiscStatus(DWORD aspect, DWORD* status) {
  if (!status) {
    return E_POINTER;
  }
  *status = aspect == DVASPECT_CONTENT ? MiscStatus() : 0;
  return S_OK;
}

STDMETHODIMP COleControl::GetControlInfo(CONTROLINFO* info) {
  if (!info) {
    return E_POINTER;
  }
  info->hAccel = nullptr;
  info->cAccel = 0;
  info->dwFlags = 0;
  return S_OK;
}

// In-place activation ----------------------------------------------------------------------------

HRESULT COleControl::InPlaceActivate(IOleClientSite* site, HWND parent, LPCRECT rect, bool uiActivate) {
  if (!site) {
    site = m_site;
  }
  // A set m_inPlaceSite marks the control as active in place. A repeated call then skips the setup
  // and ignores site, parent and rect.
  if (!m_inPlaceSite) {
    if (!site) {
      return E_UNEXPECTED;
    }
    IOleInPlaceSite* inPlace = nullptr;
    if (FAILED(site->QueryInterface(IID_IOleInPlaceSite, reinterpret_cast<void**>(&inPlace)))) {
      return E_NOINTERFACE;
    }
    // A refusal is S_FALSE, which FAILED would let through, hence the comparison with S_OK. The
    // member does not own the reference yet, so it is released here.
    if (inPlace->CanInPlaceActivate() != S_OK) {
      inPlace->Release();
      return E_FAIL;
    }
    inPlace->OnInPlaceActivate();
    // Stored before the steps that can fail: InPlaceDeactivate does nothing without it, and the
    // failure paths below rely on it to balance OnInPlaceActivate.
    m_inPlaceSite = inPlace;
    OLEINPLACEFRAMEINFO frameInfo{};
    frameInfo.cb = sizeof frameInfo;
    RECT position{}, clip{};
    if (FAILED(m_inPlaceSite->GetWindowContext(&m_frame, &m_document, &position, &clip, &frameInfo))) {
      InPlaceDeactivate();
      return E_FAIL;
    }
    HWND siteWindow = nullptr;
    m_inPlaceSite->GetWindow(&siteWindow);
    // The site's window is preferred as parent, with the caller's as fallback; for the position
    // the caller's rectangle wins over the site's.
    if (!CreateControlWindow(siteWindow ? siteWindow : parent, rect ? *rect : position)) {
      InPlaceDeactivate();
      return E_OUTOFMEMORY;
    }
  }
  ::ShowWindow(m_window, SW_SHOW);
  if (uiActivate && !m_uiActive) {
    // Set before the calls into the container, so a nested activation does not repeat them.
    m_uiActive = true;
    m_inPlaceSite->OnUIActivate();
    ::SetFocus(m_window);
    if (m_frame) {
      m_frame->SetActiveObject(static_cast<IOleInPlaceActiveObject*>(this), nullptr);
      // Null asks for no border space, so the container can keep its own tools in place.
      m_frame->SetBorderSpace(nullptr);
    }
    if (m_document) {
      m_document->SetActiveObject(static_cast<IOleInPlaceActiveObject*>(this), nullptr);
      m_document->SetBorderSpace(nullptr);
    }
  }
  return S_OK;
}

STDMETHODIMP COleControl::UIDeactivate() {
  if (!m_uiActive) {
    return S_OK;
  }
  // Cleared first, so a nested call returns at once.
  m_uiActive = false;
  if (m_document) {
    m_document->SetActiveObject(nullptr, nullptr);
  }
  if (m_frame) {
    m_frame->SetActiveObject(nullptr, nullptr);
  }
  if (m_inPlaceSite) {
    // FALSE says that no undo state is kept, in line with ReactivateAndUndo returning E_NOTIMPL.
    m_inPlaceSite->OnUIDeactivate(FALSE);
  }
  return S_OK;
}

STDMETHODIMP COleControl::InPlaceDeactivate() {
  if (!m_inPlaceSite) {
    return S_OK;
  }
  // Must come first, as it still needs the frame, the document and the site that are released
  // below.
  UIDeactivate();
  DestroyControlWindow();
  releaseInto(m_frame);
  releaseInto(m_document);
  // The member is cleared before the site is notified, so a nested InPlaceDeactivate returns at
  // once; the local pointer holds the reference until the notification is over.
  IOleInPlaceSite* site = m_inPlaceSite;
  m_inPlaceSite = nullptr;
  site->OnInPlaceDeactivate();
  site->Release();
  return S_OK;
}

STDMETHODIMP COleControl::SetObjectRects(LPCRECT position, LPCRECT) {
  if (!position) {
    return E_POINTER;
  }
  // The rectangle becomes origin and size: (10, 20, 110, 70) gives a window of 100 by 50 at (10,
  // 20). Without a window the call succeeds and changes nothing.
  if (m_window) {
    ::MoveWindow(m_window, position->left, position->top, position->right - position->left,
                 position->bottom - position->top, TRUE);
  }
  return S_OK;
}

STDMETHODIMP COleControl::GetWindow(HWND* window) {
  if (!window) {
    return E_POINTER;
  }
  *window = m_window;
  return m_window ? S_OK : E_FAIL;
}

bool COleControl::CreateControlWindow(HWND parent, const RECT& position) {
  if (!parent || !registerWindowClass(&COleControl::WindowProcedure)) {
    return false;
  }
  // The window is created hidden and InPlaceActivate shows it. The last argument carries the
  // control to WindowProcedure.
  m_window = ::CreateWindowExW(0, kWindowClass, L"", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, position.left,
                               position.top, position.right - position.left, position.bottom - position.top, parent,
                               nullptr, AfxOleModule::Handle(), this);
  return m_window != nullptr;
}

void COleControl::DestroyControlWindow() {
  // The user data is cleared before DestroyWindow, so messages sent during destruction go to
  // DefWindowProcW and no longer reach the control.
  if (m_window) {
    ::SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
    ::DestroyWindow(m_window);
    m_window = nullptr;
  }
}

void COleControl::ReleaseContainer() {
  // The window goes first, so no message finds the control while its pointers are being released.
  DestroyControlWindow();
  releaseInto(m_frame);
  releaseInto(m_document);
  releaseInto(m_inPlaceSite);
  releaseInto(m_site);
  releaseInto(m_advise);
}

LRESULT CALLBACK COleControl::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    // WM_NCCREATE brings the pointer given to CreateWindowExW; it is kept in the user data for
    // later messages.
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  // Null before WM_NCCREATE and once DestroyControlWindow has cleared it; both branches below
  // check for that.
  auto* control = reinterpret_cast<COleControl*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  if (control && message == WM_PAINT) {
    PAINTSTRUCT paint;
    // BeginPaint validates the update region; without it Windows would keep sending WM_PAINT.
    HDC dc = ::BeginPaint(window, &paint);
    RECT client{};
    ::GetClientRect(window, &client);
    control->OnDraw(dc, client);
    ::EndPaint(window, &paint);
    return 0;
  }
  // A click UI-activates a control that is only active in place. The null arguments suffice
  // because m_inPlaceSite is already set while the window exists.
  if (control && message == WM_LBUTTONDOWN && !control->m_uiActive) {
    control->InPlaceActivate(nullptr, nullptr, nullptr, true);
  }
  return ::DefWindowProcW(window, message, wParam, lParam);
}
