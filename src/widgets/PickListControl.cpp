#include "widgets/PickListControl.h"

#include <algorithm>

#include "kit/ClickArea.h"
#include "kit/Events.h"
#include "kit/Keys.h"
#include "widgets/Dialog.h"

namespace widgets {

namespace {
// The focus marker stands this far outside the list's box and button.
constexpr int kMarkerGap = 3;
}  // namespace

PickListControl::PickListControl(Dialog& owner, const ControlStyle& style, int x, int y,
                                 OwnedPickList list, int rows, int selected)
    : DialogControl(owner, style, ControlKind::PickList, x, y, "", nullptr),
      list_(std::move(list)),
      rows_(rows),
      selected_(selected) {
    SetPickClickNotice(list_.get(),
                       [this] { this->owner.ActivateControl(*this, DialogEvent::Click); });
}

void PickListControl::Draw() {
    kit::Frame* frame = owner.GetFrame();
    ShowPickList(frame, frameX(x), frameY(y), selected_, rows_, list_.get());
    // The control's rectangle is the box with its scroll bar or button.
    kit::Rect box = PickBox(list_.get());
    if (kit::ClickArea* button = PickDropButtonArea(list_.get())) {
        box.x2 = std::max(box.x2, kit::ClickAreaRect(button).x2);
    }
    const int dx = x - frameX(x);
    const int dy = y - frameY(y);
    right = static_cast<int16_t>(box.x2 + dx);
    bottom = static_cast<int16_t>(box.y2 + dy);
    focusRect = {static_cast<int16_t>(x - kMarkerGap), static_cast<int16_t>(y - kMarkerGap),
                 static_cast<int16_t>(right + kMarkerGap),
                 static_cast<int16_t>(bottom + kMarkerGap)};
}

void PickListControl::Activate() {
    if (event() != DialogEvent::Enter) return;
    // One press picks once: the pick comes when Enter is released.
    const kit::LifeWatch live = watchDialog();
    kit::WaitForKeyRelease(kit::kScanEnter);
    if (live.Alive()) PickHighlighted(list_.get());
}

void PickListControl::Key(uint16_t keyCode) {
    PickMove move;
    if (PickMoveOfKey(keyCode, move)) MovePickHighlight(list_.get(), move);
}

}  // namespace widgets
