// The PDF printer's driver data natively: there is no registry, so the three keys are a table in
// memory (absent until a test makes them), and hidden files are those whose names begin with a point.
#include "control/export/TarvoConvertPdf.h"

namespace {

struct Key {
  bool exists = false;
  bool refusesWrites = false;
  KvPrinterDriverData data;
};

Key& keyAt(int key) {
  static Key keys[3];
  return keys[key < 0 ? 0 : (key > 2 ? 2 : key)];
}

}  // namespace

namespace KvPrinterDriverRegistry {

CString KeyPath(int key) {
  static const XCHAR* const paths[3] = {
      u"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Print\\Printers\\Foxit PDF Printer\\PrinterDriverData",
      u"SYSTEM\\ControlSet001\\Control\\Print\\Printers\\Foxit PDF Printer\\PrinterDriverData",
      u"SYSTEM\\CurrentControlSet\\Control\\Print\\Printers\\Foxit PDF Printer\\PrinterDriverData"};
  return key >= 0 && key < 3 ? CString(paths[key]) : CString();
}

bool Read(int key, KvPrinterDriverData& data) {
  if (key < 0 || key > 2 || !keyAt(key).exists) {
    return false;
  }
  data = keyAt(key).data;
  return true;
}

bool Write(int key, const KvPrinterDriverData& data) {
  if (key < 0 || key > 2 || !keyAt(key).exists || keyAt(key).refusesWrites) {
    return false;
  }
  keyAt(key).data = data;
  return true;
}

void SetForTest(int key, bool exists, bool refusesWrites) {
  if (key < 0 || key > 2) {
    return;
  }
  keyAt(key).exists = exists;
  keyAt(key).refusesWrites = refusesWrites;
  if (!exists) {
    keyAt(key).data = KvPrinterDriverData();
  }
}

bool IsHidden(const std::filesystem::path& path) {
  const std::u16string name = path.filename().u16string();
  return !name.empty() && name[0] == u'.';
}

}  // namespace KvPrinterDriverRegistry
