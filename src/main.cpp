#include "app/CPellucorApp.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    // Answered before the window system is touched, so it works without a display.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::puts("quorvel " QUORVEL_VERSION);
        return 0;
    }
    CPellucorApp app(argc, argv);
    return app.Run();
}
