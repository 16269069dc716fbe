// "Kv_Linetype": the command object CTarvoLinetype. After the current global and default linetype
// scales it offers: a linetype loaded from a linetype file into the working drawing and made current
// (F), the global scale LTSCALE (S), the scale of new entities CELTSCALE (R), or one scale for
// selected entities (A).
#pragma once

#include "plugins/edit/KvEdit52Export.h"

class KVEDIT52_API CTarvoLinetype {
 public:
  CTarvoLinetype() = default;
  virtual ~CTarvoLinetype();
  CTarvoLinetype(const CTarvoLinetype&) = delete;
  CTarvoLinetype& operator=(const CTarvoLinetype&) = delete;

  //! The whole command; true when a linetype was loaded, a scale entered (changed or not) or entities
  //! rescaled; false when cancelled or failed.
  bool run();
  //! F: the linetype the loading dialog chose, added (or, after Yes to the question, put into the
  //! linetype of that name, which keeps its id) and made current. A definition that gives no linetype
  //! says "文件中的线型数据不正确，加载失败" and adds nothing.
  bool loadFromFile();

 private:
  //! S and R: the number asked with the current value as default; a value that differs sets it and
  //! regenerates the drawing.
  static bool askDrawingScale(bool global);
  //! A: the selection's linetype scale, the mean of its smallest and largest as default.
  static bool scaleEntities();
};

namespace KvLinetypeCommand {

void Run();

}  // namespace KvLinetypeCommand
