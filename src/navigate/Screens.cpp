#include "navigate/Screens.h"

namespace navigate {

int runScreens(int, char**) {
    return 0;
}

}  // namespace navigate
