#include "routes/RoutePages.h"

namespace routes {

void RoutePages::showPage(uint32_t first, const std::function<bool(uint32_t)>& routeSaved) {
    first_ = first;
    deleted_ = 0;
    for (int i = 0; i < kPanelsPerPage; ++i) {
        const uint32_t n = first + static_cast<uint32_t>(i);
        panels_[i] = {routeSaved(n), n, n};
    }
}

std::optional<uint32_t> RoutePages::previousPageStart() const {
    if (first_ <= 1) return std::nullopt;
    return first_ > kPanelsPerPage ? first_ - kPanelsPerPage : 1;
}

void RoutePages::routeDeleted(int slot) {
    PanelRoute& gone = panels_[slot];
    if (!gone.open) return;
    gone.open = false;
    for (PanelRoute& p : panels_)
        if (p.open && p.route > gone.route) --p.route;
    ++deleted_;
}

}  // namespace routes
