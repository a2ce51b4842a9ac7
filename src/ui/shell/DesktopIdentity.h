#pragma once
// How the desktop knows the program: the window icon (compiled in, so it
// shows from the build tree too) and the name of the installed desktop
// entry "quorvel.desktop", which lets the desktop match windows to it.

class QGuiApplication;

// ":/quorvel.png"
inline constexpr const char* kWindowIconResource = ":/quorvel.png";

// Call once after the application object is made.
void SetDesktopIdentity(QGuiApplication& app);
