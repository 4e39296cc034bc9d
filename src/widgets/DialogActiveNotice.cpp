#include "widgets/DialogActiveNotice.h"

#include "kit/Font.h"
#include "widgets/Dialog.h"

namespace widgets {

namespace {

constexpr const char* kNoticeText = "Dialog Active, please finish.";

class DialogActiveNotice : public Dialog {
  public:
    DialogActiveNotice() : Dialog(10, 10, 100, 100) {}
    void HandleEvent() override { Close(); }
};

}  // namespace

void ShowDialogActiveNotice() {
    auto* notice = new DialogActiveNotice;
    kit::SelectFont(notice->DialogFont());
    notice->CentreWindow(kit::TextWidth(kNoticeText) + 30, 90);
    notice->SetBorderColours(12, 4);
    notice->AddCentredLabel(10, "ERROR");
    notice->AddCentredLabel(30, kNoticeText);
    notice->AddCentredButton(55, "OK");
    notice->Show();
}

}  // namespace widgets
