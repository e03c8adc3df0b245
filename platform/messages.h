#pragma once
// Window message numbers shared by the libraries, the worker threads and the dialogs.

namespace platform {

constexpr unsigned WM_USER = 1024;

constexpr unsigned WM_ANLY_PROGRESS = WM_USER + 888;  // 1912: progress of a run
constexpr unsigned WM_ANLY_ERROR = WM_USER + 444;     // 1468: failure of a run
constexpr unsigned WM_ANLY_DONE = WM_USER + 100;      // end of a run
constexpr unsigned WM_TREE_DONE = WM_USER + 1112;     // closes the tree-building dialog
constexpr unsigned WM_TREE_SELECT = WM_USER + 300;    // page index and node id to the main frame
constexpr unsigned WM_PAGE_ACTIVE = WM_USER + 301;    // a result page was activated

// Titles of the windows that receive progress by title.
inline constexpr const char* kLoadInfoWindow = "LOADINFOWINDOW";
inline constexpr const char* kAnlyInfoWindow = "ANLYINFOWINDOW";
inline constexpr const char* kDisplayWindow = "DISPLAYWINDOW";

}  // namespace platform
