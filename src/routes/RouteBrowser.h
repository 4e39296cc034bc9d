#pragma once
// The saved route browser ("PREVIOUS ROUTE"): the routes that the navigation
// program saved, four to a page in a window over the route menu. Each panel
// shows a route's number, origin, destination and VIA point, with "DEL"
// (after a question; the later routes move down a number), "VIEW" (its
// points, closed with "OK") and "RECALL" (the route handed back to the
// navigation program as "Route.DAT", with "Temp.dat" in mode 1). Under the
// panels: "NEXT PAGE", "PREV PAGE" and "CANCEL", back to the route menu.
//
// The keys: Tab, Shift+Tab and the arrows choose a panel (marked with a
// dotted outline), D or Del, V or Enter and R act on it, PgDn and PgUp turn
// the pages, Esc cancels; in the point list Enter or Esc is "OK".
//
// Every panel action acts on the route its panel shows, also after
// deletions have renumbered the files; a route file that is gone meanwhile
// is said so in a timed box, and the browser stays as it is.

namespace routes {

// Opens the browser on the first page, over the route menu (level 1). The
// caller has made sure that "Route.001" exists.
void openRouteBrowser();
bool routeBrowserOpen();

}  // namespace routes
