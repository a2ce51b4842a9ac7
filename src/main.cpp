/*
 * Entry point that answers --help and --version straight from the arguments, and otherwise creates
 * the application and runs its window.
 */
#include "app/CPellucorApp.h"

#include <cstdio>
#include <cstring>

namespace {

const char kHelp[] =
    "usage: quorvel [FOLDER | FILE...]\n"
    "\n"
    "Quorvel, a tag editor for MP3 files. Opens the window and lists FOLDER,\n"
    "or the MP3 FILEs given; without an argument the window starts empty, or\n"
    "lists the folder of last time when the preference \"Automatically load the\n"
    "last used directory when the program starts\" is on.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "  -v, --version  print the version and exit\n"
    "\n"
    "The user guide is installed as share/doc/quorvel/user-guide.html (F1 in\n"
    "the window opens it).\n";

}  // namespace

int main(int argc, char** argv)
{
    // Answered before the window system is touched, so they work without a display.
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kHelp, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0 || std::strcmp(argv[i], "-v") == 0) {
            // QUORVEL_VERSION has to be a string-literal macro, since it is joined to "quorvel "
            // at compile time.
            std::puts("quorvel " QUORVEL_VERSION);
            return 0;
        }
    }
    CPellucorApp app(argc, argv);
    return app.Run();
}
