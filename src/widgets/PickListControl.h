#pragma once
// A pick list as a control of a dialog, in its focus order: Tab reaches it;
// while it has the focus Up, Down, PgUp, PgDn, Home and End move the
// highlight (and the result), and Enter picks the highlighted entry when
// the key is released: the entry's action, then the control's (onActivate)
// and HandleEvent with Enter. The mouse works as on any pick list; a pick
// by a click on a row then moves the focus to the list and runs them with
// Click. The control owns its list.
//
//   widgets::OwnedPickList list = widgets::CreatePickList(kit::LargeFont());
//   for (...) widgets::AddPickEntry(list.get(), text, kit::NullAction, chosen);
//   widgets::SetPickWidth(list.get(), 30 * kit::TextWidth("S"));
//   auto& aircraft = add<widgets::PickListControl>(10, 30, std::move(list), 8);

#include "widgets/DialogControl.h"
#include "widgets/PickList.h"

namespace widgets {

class PickListControl : public DialogControl {
  public:
    // The list's box at (x, y) of the client area, of `rows` rows (1: a
    // drop-down), with entry `selected` highlighted at the start (0: none).
    PickListControl(Dialog& owner, const ControlStyle& style, int x, int y, OwnedPickList list,
                    int rows, int selected = 0);
    PickList* List() const { return list_.get(); }

    void Activate() override;
    void Draw() override;
    void Key(uint16_t keyCode) override;

  private:
    OwnedPickList list_;
    int rows_;
    int selected_;
};

}  // namespace widgets
