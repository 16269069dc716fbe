// The control's persistence: its property exchange in the three directions, and IPersistStreamInit
// and IPersistPropertyBag over it. A stream holds the values in exchange order, each a 32-bit
// little-endian number; a property bag holds them by name as 32-bit integers. A load that cannot
// read every value fails and leaves the control as it was.
#include "afx/olectl/afxolectl.h"

#include <cstdint>
#include <vector>

bool CPropExchange::ExchangeVersion(DWORD& version, DWORD current, bool convert) {
  LONG value = static_cast<LONG>(current);
  if (!IsLoading()) {
    value = static_cast<LONG>(version = current);
  }
  if (!ExchangeLong(L"_Version", value, static_cast<LONG>(current))) {
    return false;
  }
  if (IsLoading()) {
    m_loadedVersion = static_cast<DWORD>(value);
    version = convert ? current : m_loadedVersion;
  }
  return true;
}

namespace {

//! Resetting: every value takes its default.
class ResetExchange : public CPropExchange {
 public:
  bool IsLoading() const override { return true; }
  bool ExchangeLong(const wchar_t*, LONG& value, LONG defaultValue) override {
    value = defaultValue;
    return true;
  }
};

//! Saving into a stream, or counting the bytes a save writes (no stream).
class StreamWriter : public CPropExchange {
 public:
  explicit StreamWriter(IStream* stream) : m_stream(stream) {}
  bool IsLoading() const override { return false; }
  bool ExchangeLong(const wchar_t*, LONG& value, LONG) override {
    m_size += sizeof(std::uint32_t);
    if (!m_stream) {
      return true;
    }
    const std::uint32_t bits = static_cast<std::uint32_t>(value);
    const unsigned char bytes[4] = {static_cast<unsigned char>(bits), static_cast<unsigned char>(bits >> 8),
                                    static_cast<unsigned char>(bits >> 16), static_cast<unsigned char>(bits >> 24)};
    ULONG written = 0;
    return SUCCEEDED(m_stream->Write(bytes, sizeof bytes, &written)) && written == sizeof bytes;
  }
  ULONG size() const { return m_size; }

 private:
  IStream* m_stream;
  ULONG m_size = 0;
};

//! Loading from a stream: each value must be there whole.
class StreamReader : public CPropExchange {
 public:
  explicit StreamReader(IStream* stream) : m_stream(stream) {}
  bool IsLoading() const override { return true; }
  bool ExchangeLong(const wchar_t*, LONG& value, LONG) override {
    unsigned char bytes[4] = {};
    ULONG read = 0;
    if (FAILED(m_stream->Read(bytes, sizeof bytes, &read)) || read != sizeof bytes) {
      return false;
    }
    value = static_cast<LONG>(std::uint32_t(bytes[0]) | (std::uint32_t(bytes[1]) << 8) |
                              (std::uint32_t(bytes[2]) << 16) | (std::uint32_t(bytes[3]) << 24));
    return true;
  }

 private:
  IStream* m_stream;
};

//! A property bag in either direction: a missing value loads its default, one that does not convert
//! to a 32-bit integer fails the load.
class BagExchange : public CPropExchange {
 public:
  BagExchange(IPropertyBag* bag, IErrorLog* log, bool loading) : m_bag(bag), m_log(log), m_loading(loading) {}
  bool IsLoading() const override { return m_loading; }
  bool ExchangeLong(const wchar_t* name, LONG& value, LONG defaultValue) override {
    VARIANT variant;
    ::VariantInit(&variant);
    if (!m_loading) {
      variant.vt = VT_I4;
      variant.lVal = value;
      return SUCCEEDED(m_bag->Write(name, &variant));
    }
    variant.vt = VT_I4;
    if (FAILED(m_bag->Read(name, &variant, m_log))) {
      value = defaultValue;
      return true;
    }
    const bool converted = SUCCEEDED(::VariantChangeType(&variant, &variant, 0, VT_I4));
    if (converted) {
      value = variant.lVal;
    }
    ::VariantClear(&variant);
    return converted;
  }

 private:
  IPropertyBag* m_bag;
  IErrorLog* m_log;
  bool m_loading;
};

}  // namespace

bool COleControl::DoPropExchange(CPropExchange* exchange) {
  return exchange->ExchangeLong(L"_ExtentX", m_extent.cx, kDefaultExtent.cx) &&
         exchange->ExchangeLong(L"_ExtentY", m_extent.cy, kDefaultExtent.cy);
}

bool COleControl::Exchange(CPropExchange& exchange) {
  if (!exchange.IsLoading()) {
    return DoPropExchange(&exchange);
  }
  // The loaded values go live only when all of them could be read.
  const SIZEL kept = m_extent;
  if (!DoPropExchange(&exchange) || m_extent.cx < 0 || m_extent.cy < 0) {
    m_extent = kept;
    return false;
  }
  m_initialised = true;
  m_dirty = false;
  return true;
}

void COleControl::OnResetState() {
  ResetExchange reset;
  Exchange(reset);
}

STDMETHODIMP COleControl::InitNew() {
  if (m_initialised) {
    return E_UNEXPECTED;
  }
  OnResetState();
  return S_OK;
}

STDMETHODIMP COleControl::Load(LPSTREAM stream) {
  if (!stream) {
    return E_POINTER;
  }
  if (m_initialised) {
    return E_UNEXPECTED;
  }
  StreamReader reader(stream);
  return Exchange(reader) ? S_OK : E_FAIL;
}

STDMETHODIMP COleControl::Save(LPSTREAM stream, BOOL clearDirty) {
  if (!stream) {
    return E_POINTER;
  }
  StreamWriter writer(stream);
  if (!Exchange(writer)) {
    return STG_E_CANTSAVE;
  }
  if (clearDirty) {
    m_dirty = false;
  }
  return S_OK;
}

STDMETHODIMP COleControl::GetSizeMax(ULARGE_INTEGER* size) {
  if (!size) {
    return E_POINTER;
  }
  StreamWriter counter(nullptr);
  Exchange(counter);
  size->QuadPart = counter.size();
  return S_OK;
}

STDMETHODIMP COleControl::Load(IPropertyBag* bag, IErrorLog* log) {
  if (!bag) {
    return E_POINTER;
  }
  if (m_initialised) {
    return E_UNEXPECTED;
  }
  BagExchange exchange(bag, log, true);
  return Exchange(exchange) ? S_OK : E_FAIL;
}

STDMETHODIMP COleControl::Save(IPropertyBag* bag, BOOL clearDirty, BOOL) {
  if (!bag) {
    return E_POINTER;
  }
  BagExchange exchange(bag, nullptr, false);
  if (!Exchange(exchange)) {
    return E_FAIL;
  }
  if (clearDirty) {
    m_dirty = false;
  }
  return S_OK;
}
