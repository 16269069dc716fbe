// The colour command: an exact palette match becomes its index colour.
#include "plugins/edit/KvColorCommand.h"

#include "plugins/edit/KvEditDialogs.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbHostApplicationServices.h"
#include "drawing/document/KvColorServices.h"

namespace KvColorCommand {

// Turns the colour chosen in the dialog into the working drawing's current entity colour. Run asks
// for the RGB value, ColorOf builds the colour from it, and without a working database the choice
// is dropped.
KcCmColor ColorOf(std::uint32_t rgb) {
  KcCmColor color;
  color.setRGB(static_cast<std::uint8_t>(rgb), static_cast<std::uint8_t>(rgb >> 8),
               static_cast<std::uint8_t>(rgb >> 16));
  // With -1 no palette entry matches, and the true colour set above stays.
  const int index = Kv::kcedRGB2Index(rgb, false);
  if (index != -1) {
    color.setColorIndex(static_cast<std::uint16_t>(index));
  }
  return color;
}

void Run() {
  std::uint32_t rgb = 0;
  if (!KvEditDialogs::AskColor(rgb)) {
    return;
  }
  KcDbHostApplicationServices* services = Kv::kcdbHostApplicationServices();
  if (KcDbDatabase* database = services != nullptr ? services->workingDatabase() : nullptr) {
    database->setCecolor(ColorOf(rgb));
  }
}

}  // namespace KvColorCommand
