#pragma once
// How the windows lie on the X display, asked over the program's own connection to it: what the program asked for
// before (a window raised) is done by then. Link: Qt5::X11Extras and xcb (pkg-config).

#include <QVector>
#include <QX11Info>

#include <xcb/xcb.h>

#include <cstdlib>

// The display's top-level windows from the bottom up.
inline QVector<xcb_window_t> Stacking() {
    xcb_connection_t* connection = QX11Info::connection();
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(connection, xcb_query_tree(connection, QX11Info::appRootWindow()), nullptr);
    QVector<xcb_window_t> order;
    if (!tree)
        return order;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree); ++i)
        order << children[i];
    std::free(tree);
    return order;
}
