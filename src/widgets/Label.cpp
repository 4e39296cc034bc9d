#include "widgets/Label.h"

namespace widgets {

void Label::Draw() {
    drawCaptionAt(x, y);
}

}  // namespace widgets
