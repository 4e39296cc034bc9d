#pragma once
// Which saved routes the browser's four panels show, and which routes its
// pages go to.
//
// A panel keeps the title it was drawn with ("ROUTE 3"), but a deletion
// gives every later route the number one lower, so the file behind a panel
// is not always the one its title names: each panel follows its own route,
// and its buttons act on that. The pages follow the routes too: after
// deletions the next page starts with the route after the last one still
// shown, and the previous page four routes before this page's first (at
// route 1 at most), so that no route is passed over.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace routes {

inline constexpr int kPanelsPerPage = 4;

struct PanelRoute {
    bool open = false;
    uint32_t title = 0;  // the number on its title
    uint32_t route = 0;  // the number of its file now
};

class RoutePages {
  public:
    // The page from route `first`: panel i shows route first + i when that
    // route is saved, else it stays empty.
    void showPage(uint32_t first, const std::function<bool(uint32_t)>& routeSaved);

    uint32_t firstRoute() const { return first_; }
    const PanelRoute& panel(int slot) const { return panels_[slot]; }

    // The route that would come first on the next page.
    uint32_t nextRouteNumber() const { return first_ + kPanelsPerPage - deleted_; }
    // The first route of the page before, none on the first page.
    std::optional<uint32_t> previousPageStart() const;

    // The route of that panel was deleted: the panel closes, and the routes
    // after it (those of the other panels among them) move down by one.
    void routeDeleted(int slot);

  private:
    std::array<PanelRoute, kPanelsPerPage> panels_{};
    uint32_t first_ = 1;
    uint32_t deleted_ = 0;  // deletions on this page
};

}  // namespace routes
