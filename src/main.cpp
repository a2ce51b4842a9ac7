#include "app/CPellucorApp.h"

int main(int argc, char** argv)
{
    CPellucorApp app(argc, argv);
    return app.Run();
}
