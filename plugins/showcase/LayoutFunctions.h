// Paper layouts and the user coordinate system (group "SampleShowcase"):
//
// - Showcase_ExportLayoutToDWG (path): the entities of the current paper layout, its viewports
//   included, copied into a new drawing saved as DWG. False on the model layout, an empty layout, or a
//   failed copy or save; the drawing is not changed.
// - Showcase_SelectEntityForVierport (paper point): the model-space entities under the point, seen
//   through the viewport whose extents (borders included) hold it and whose centre is nearest.
// - Showcase_RotatePaper: turns every model-space entity by the world-to-user matrix, so that the user
//   system becomes the world system, resets the user system and the view twist and zooms to the
//   extents. False when the control does not show model space.
#pragma once

class KvResbuf;

namespace Showcase {

bool ExportLayoutToDWG(KvResbuf* arguments, KvResbuf* result);
bool SelectEntityForVierport(KvResbuf* arguments, KvResbuf* result);
bool RotatePaper(KvResbuf* arguments, KvResbuf* result);

}  // namespace Showcase
