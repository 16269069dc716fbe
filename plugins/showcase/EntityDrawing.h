// Drawing through explode: the entity's own explode into a temporary list, each piece drawn with the
// same context and deleted. The answer is true also when explode gave nothing.
#pragma once

class KcDbEntity;
class KcGiWorldDraw;

namespace Showcase {

bool DrawExploded(const KcDbEntity& entity, KcGiWorldDraw* worldDraw);

}  // namespace Showcase
