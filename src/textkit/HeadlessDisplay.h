#pragma once
// The headless screen: nothing is shown anywhere; the screen lives in the
// toolkit and is read through the script's dump and screenshot commands.

#include "textkit/Display.h"

namespace textkit {

class HeadlessDisplay : public Display {
  public:
    void present(const Screen&, const Pointer&, const TextCursor&) override {}
    void restore() override {}
};

}  // namespace textkit
