// The two commands that insert a comment the user types and places. Each asks for the text in the
// comment text dialog (anything but OK ends the command; an empty text is refused with the message
// box "注释的文字内容为空"), then places the comment with the two-stage comment jig and adds it to the
// current space, or deletes it when a pick is cancelled. The module's resources are pushed for the
// whole command.
//
// - KvET_DrawComment: a comment of the drawing's typical text height (15.0 when the drawing has no
//   text) with a circle frame of the default radius.
// - KvET_DrawCircleComment: a circle comment of height 15.0 in colour index 1, whatever the current
//   colour: only its circle (centre the first pick, the second on its rim) is drawn.
#pragma once

namespace ExpressTools {

void DrawCommentCommand();
void DrawCircleCommentCommand();

}  // namespace ExpressTools
